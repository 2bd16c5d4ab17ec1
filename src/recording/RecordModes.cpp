// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/RecordModes.h"

#include "midi/MmcMessages.h"

namespace {

struct RecordSwitch {
    MmcField field;
    Byte onValue;   // sent when the click turned the switch on
    Byte offValue;  // sent when the click turned the switch off
};

constexpr RecordSwitch AllInput{MmcField::GlobalMonitor, MonitorOn, MonitorOff};
constexpr RecordSwitch AutoInput{MmcField::RecordMonitor, MonitorOn, MonitorAuto};
constexpr RecordSwitch Rehearse{MmcField::RecordMode, RecordModeRehearse, RecordModeRecord};

void SendSwitch(const RecordSwitch& row, SpeedButton& button, MmcSender& sender) {
    sender.Send(RecordSettingMessage(row.field, button.Down() ? row.onValue : row.offValue));
    button.SetDown(false);
}

}  // namespace

void RecordModes::OnAllInput() {
    SendSwitch(AllInput, switches_.allInput, sender_);
}

void RecordModes::OnAutoInput() {
    SendSwitch(AutoInput, switches_.autoInput, sender_);
}

void RecordModes::OnRehearse() {
    SendSwitch(Rehearse, switches_.rehearse, sender_);
}

void RecordModes::ShowEcho(MmcField field, Byte value) {
    switch (field) {
        case MmcField::RecordMode:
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
