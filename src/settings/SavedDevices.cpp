// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SavedDevices.h"

#include <cstdint>

namespace {

const char* const CommandsMember = "DeviceId";
const char* const FirstArmingMember = "ArmingDeviceId";

}  // namespace

MmcDevices ReadDevices(SettingsFile& file) {
    MmcDevices devices;
    if (const auto number = file.ReadAs<std::int32_t>(CommandsMember)) {
        // A number out of range gives no device, and the default that MmcDevices starts with
        // stays.
        devices.commands = CommandsDeviceOf(*number).value_or(devices.commands);
    }
    if (const auto number = file.ReadAs<std::int32_t>(FirstArmingMember)) {
        devices.firstArming = FirstArmingDeviceOf(*number).value_or(devices.firstArming);
    }
    return devices;
}

SavedDevices::SavedDevices(Recorder& recorder) : recorder_(recorder) {
    // The callback holds this object's address, so the object must stay in place for as long as
    // the recorder can call it.
    recorder_.OnDevicesChange = [this] { Changed(); };
}

void SavedDevices::Restore(SettingsFile& file) {
    recorder_.SetDevices(ReadDevices(file));
}

void SavedDevices::Save(SettingsFile& file) {
    const MmcDevices& devices = recorder_.Devices();
    const MmcDevices kept = ReadDevices(file);
    // Compared with what the file reads as, defaults included: with DeviceId missing, a device of
    // 127 equals the default and no member is added.
    if (devices.commands != kept.commands) {
        file.Write(CommandsMember, std::int32_t{devices.commands});
    }
    if (devices.firstArming != kept.firstArming) {
        file.Write(FirstArmingMember, std::int32_t{devices.firstArming});
    }
}
