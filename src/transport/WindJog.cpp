#include "transport/WindJog.h"

#include "app/Unit1.h"
#include "transport/Position.h"

std::int8_t JogStep = -1;

namespace {

constexpr std::int8_t RewindStep = -5;
constexpr std::int8_t ForwardStep = 5;

bool AtZero() {
    return Position.Hours == 0 && Position.Minutes == 0 && Position.Seconds == 0;
}

}  // namespace

// The jog runs only in "HD24". The button is set down here; a left press's
// own toggle follows and sets it up again.
void TForm1::RWMouseDown(Uncopyable* /*sender*/, MouseButton /*button*/, TShiftState /*shift*/,
                         int /*x*/, int /*y*/) {
    if (CONFIG.ItemIndex() != 0) {
        return;
    }
    RW.SetDown(true);
    Timer1.SetInterval(JogInterval);
    JogStep = RewindStep;
    Timer1.SetEnabled(true);
}

void TForm1::FFMouseDown(Uncopyable* /*sender*/, MouseButton /*button*/, TShiftState /*shift*/,
                         int /*x*/, int /*y*/) {
    if (CONFIG.ItemIndex() != 0) {
        return;
    }
    FF.SetDown(true);
    Timer1.SetInterval(JogInterval);
    JogStep = ForwardStep;
    Timer1.SetEnabled(true);
}

void TForm1::Timer1Timer(Uncopyable* /*sender*/) {
    Position.Seconds = AddWrapped(Position.Seconds, JogStep);
    NormalizeAndShowPosition();
    LocateToPosition();
    if (AtZero()) {
        Position.Frames = 0;
        Timer1.SetEnabled(false);
        LocateToPosition();
        ReleaseTransportButtons();
    }
}

// Every release over a wind button in "HD24" makes one last step, even when
// no jog was running.
void TForm1::RWMouseUp(Uncopyable* /*sender*/, MouseButton /*button*/, TShiftState /*shift*/,
                       int /*x*/, int /*y*/) {
    if (Timer1.Enabled()) {
        Timer1.SetEnabled(false);
    }
    if (CONFIG.ItemIndex() != 0) {
        return;
    }
    Position.Seconds = AddWrapped(Position.Seconds, JogStep);
    NormalizeAndShowPosition();
    LocateToPosition();
}

void TForm1::FFMouseUp(Uncopyable* sender, MouseButton button, TShiftState shift, int x, int y) {
    RWMouseUp(sender, button, shift, x, y);
}

void TForm1::StopJogByButton() {
    Timer1.SetEnabled(false);
    LocateToPosition();
}

void TForm1::StopJogByKeyboard() {
    LocateToPosition();
}
