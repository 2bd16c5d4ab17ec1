#include "app/Unit1.h"
#include "midi/Commands.h"

void TForm1::ReleaseTransportButtons() {
    RW.SetDown(false);
    STOP.SetDown(false);
    FF.SetDown(false);
    PLAY.SetDown(false);
    REC.SetDown(false);
}

void TForm1::PlayClick(TObject* /*sender*/) {
    ReleaseTransportButtons();
    MmcDeferredPlay(DeviceAll);
}

// In "HD24" the wind buttons jog instead of winding.
void TForm1::RWClick(TObject* /*sender*/) {
    ReleaseTransportButtons();
    if (CONFIG.ItemIndex() != 0) {
        MmcRewind(DeviceAll);
    }
}

void TForm1::FFClick(TObject* /*sender*/) {
    ReleaseTransportButtons();
    if (CONFIG.ItemIndex() != 0) {
        MmcFastForward(DeviceAll);
    }
}

// Recording needs a double click: a single click only releases the lamps.
void TForm1::RecClick(TObject* /*sender*/) {
    ReleaseTransportButtons();
}

void TForm1::RecdblClick(TObject* /*sender*/) {
    ReleaseTransportButtons();
    MmcRecordStrobe(DeviceAll);
}

void TForm1::EJCTClick(TObject* /*sender*/) {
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

void TForm1::STOPMouseDown(TObject* /*sender*/, TMouseButton button, TShiftState /*shift*/,
                           int /*x*/, int /*y*/) {
    switch (button) {
        case TMouseButton::mbLeft:
            if (Timer1.Enabled()) {
                StopJogByButton();
            } else {
                MmcPause(DeviceAll);
            }
            ReleaseTransportButtons();
            break;
        case TMouseButton::mbRight:
            STOP.SetDown(true);
            SendSysEx(MakerUnthread);
            break;
        case TMouseButton::mbMiddle:
            break;
    }
}

void TForm1::STOPMouseUp(TObject* /*sender*/, TMouseButton /*button*/, TShiftState /*shift*/,
                         int /*x*/, int /*y*/) {
    ReleaseTransportButtons();
}
