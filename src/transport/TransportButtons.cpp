#include "app/Unit1.h"
#include "midi/Commands.h"

void TForm1::ReleaseTransportButtons() {
    RW.SetDown(false);
    STOP.SetDown(false);
    FF.SetDown(false);
    PLAY.SetDown(false);
    REC.SetDown(false);
}

void TForm1::PlayClick(Uncopyable* /*sender*/) {
    ReleaseTransportButtons();
    MmcDeferredPlay(DeviceAll);
}

// In "HD24" the wind buttons jog instead of winding.
void TForm1::RWClick(Uncopyable* /*sender*/) {
    ReleaseTransportButtons();
    if (CONFIG.ItemIndex() != 0) {
        MmcRewind(DeviceAll);
    }
}

void TForm1::FFClick(Uncopyable* /*sender*/) {
    ReleaseTransportButtons();
    if (CONFIG.ItemIndex() != 0) {
        MmcFastForward(DeviceAll);
    }
}

// Recording needs a double click: a single click only releases the lamps.
void TForm1::RecClick(Uncopyable* /*sender*/) {
    ReleaseTransportButtons();
}

void TForm1::RecdblClick(Uncopyable* /*sender*/) {
    ReleaseTransportButtons();
    MmcRecordStrobe(DeviceAll);
}

void TForm1::EJCTClick(Uncopyable* /*sender*/) {
    ReleaseTransportButtons();
    MmcEject(DeviceAll);
    EJCT.SetDown(false);
}

void TForm1::StopClick() {
    if (Timer1.Enabled()) {
        StopJogByKeyboard();
    } else {
        MmcPause(DeviceAll);
    }
    ReleaseTransportButtons();
}

void TForm1::STOPMouseDown(Uncopyable* /*sender*/, MouseButton button, TShiftState /*shift*/,
                           int /*x*/, int /*y*/) {
    switch (button) {
        case MouseButton::Left:
            if (Timer1.Enabled()) {
                StopJogByButton();
            } else {
                MmcPause(DeviceAll);
            }
            ReleaseTransportButtons();
            break;
        case MouseButton::Right:
            STOP.SetDown(true);
            SendSysEx(MakerUnthread);
            break;
        case MouseButton::Middle:
            break;
    }
}

void TForm1::STOPMouseUp(Uncopyable* /*sender*/, MouseButton /*button*/, TShiftState /*shift*/,
                         int /*x*/, int /*y*/) {
    ReleaseTransportButtons();
}
