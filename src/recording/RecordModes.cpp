// The record mode switches. A click asks for the opposite of what the lamp
// showed and sets the switch up again; only the recorder's echo lights it.
#include "app/Unit1.h"
#include "midi/Commands.h"

namespace {

struct RecordSwitch {
    Byte field;
    Byte onValue;   // sent when the click turned the switch on
    Byte offValue;  // sent when the click turned the switch off
};

constexpr RecordSwitch AllInput{FieldGlobalMonitor, 0x01, 0x00};
constexpr RecordSwitch AutoInput{FieldRecordMonitor, 0x01, 0x02};
constexpr RecordSwitch Rehearse{FieldRecordMode, 0x04, 0x01};

void SendSwitch(const RecordSwitch& row, Uncopyable* sender) {
    auto* button = dynamic_cast<SpeedButton*>(sender);
    if (button == nullptr) {
        return;
    }
    MmcWriteRecordSetting(row.field, button->Down() ? row.onValue : row.offValue);
    button->SetDown(false);
}

}  // namespace

void TForm1::AllinClick(Uncopyable* sender) {
    SendSwitch(AllInput, sender);
}
void TForm1::AutoinClick(Uncopyable* sender) {
    SendSwitch(AutoInput, sender);
}
void TForm1::rehearseClick(Uncopyable* sender) {
    SendSwitch(Rehearse, sender);
}
