// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder's device IDs in the settings file: "DeviceId", the device of
// the transport, locate and record mode messages (0 to 127, 127 for every
// machine), and "ArmingDeviceId", the first machine that track arming
// addresses (0 to 124; three machines take it and the next two). A member
// missing or out of range reads as its default, 127 and 0. A change of the
// recorder's devices is a change of the members.
#pragma once

#include "midi/MmcDevices.h"
#include "midi/Recorder.h"
#include "settings/SettingsMembers.h"

MmcDevices ReadDevices(SettingsFile& file);

class SavedDevices : public SettingsMembers {
  public:
    explicit SavedDevices(Recorder& recorder);

    void Restore(SettingsFile& file) override;
    void Save(SettingsFile& file) override;

  private:
    Recorder& recorder_;
};
