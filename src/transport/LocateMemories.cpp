// The seven locate memories: ">" copies the current position into its
// memory, a double click on a memory locates the recorder there.
#include "app/Unit1.h"
#include "midi/Commands.h"
#include "transport/Position.h"

namespace {

void Capture(TimecodeSpinEdit& memory, Uncopyable* sender) {
    memory.SetTimecode(
        static_cast<std::uint8_t>(Position.Hours), static_cast<std::uint8_t>(Position.Minutes),
        static_cast<std::uint8_t>(Position.Seconds), static_cast<std::uint8_t>(Position.Frames));
    if (auto* button = dynamic_cast<SpeedButton*>(sender)) {
        button->SetDown(false);
    }
}

}  // namespace

void TForm1::LbSpeedButton1Click(Uncopyable* sender) {
    Capture(TC1, sender);
}
void TForm1::LbSpeedButton2Click(Uncopyable* sender) {
    Capture(tc2, sender);
}
void TForm1::LbSpeedButton3Click(Uncopyable* sender) {
    Capture(tc3, sender);
}
void TForm1::LbSpeedButton4Click(Uncopyable* sender) {
    Capture(tc4, sender);
}
void TForm1::LbSpeedButton5Click(Uncopyable* sender) {
    Capture(tc5, sender);
}
void TForm1::LbSpeedButton6Click(Uncopyable* sender) {
    Capture(tc6, sender);
}
void TForm1::LbSpeedButton7Click(Uncopyable* sender) {
    Capture(tc7, sender);
}

void TForm1::TC1DblClick(Uncopyable* sender) {
    const auto* memory = dynamic_cast<const TimecodeSpinEdit*>(sender);
    if (memory == nullptr) {
        return;
    }
    const TimecodeBytes at = memory->GetTimecode();
    MmcLocate(DeviceAll, at.Hours, at.Minutes, at.Seconds, at.Frames);
}
