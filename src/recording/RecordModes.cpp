// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/RecordModes.h"

namespace {

// Sends the record-mode switches to the recorder and shows what is echoed back. Each send passes
// on the button's state and then releases the button, and ShowEcho presses it again when the
// echoed value says the mode is on. A pressed button therefore stands for an echo, not for a
// request.
void SendSwitch(RecordMode mode, SpeedButton& button, Recorder& recorder) {
    recorder.SetRecordMode(mode, button.Down());
    button.SetDown(false);
}

}  // namespace

void RecordModes::OnAllInput() {
    SendSwitch(RecordMode::AllInput, switches_.allInput, recorder_);
}

void RecordModes::OnAutoInput() {
    SendSwitch(RecordMode::AutoInput, switches_.autoInput, recorder_);
}

void RecordModes::OnRehearse() {
    SendSwitch(RecordMode::Rehearse, switches_.rehearse, recorder_);
}

void RecordModes::Flip(RecordMode mode) {
    SpeedButton& button = mode == RecordMode::AllInput    ? switches_.allInput
                          : mode == RecordMode::AutoInput ? switches_.autoInput
                                                          : switches_.rehearse;
    // Flipped first because SendSwitch reads the button: one that is up sends true, one that is
    // down sends false.
    button.SetDown(!button.Down());
    SendSwitch(mode, button, recorder_);
}

void RecordModes::ShowEcho(MmcField field, Byte value) {
    switch (field) {
        case MmcField::RecordMode:
            // Any value other than rehearse releases the button.
            switches_.rehearse.SetDown(value == RecordModeRehearse);
            break;
        case MmcField::GlobalMonitor:
            switches_.allInput.SetDown(value == MonitorOn);
            break;
        case MmcField::RecordMonitor:
            switches_.autoInput.SetDown(value == MonitorOn);
            break;
        case MmcField::TrackRecordReady:
            break;
    }
}
