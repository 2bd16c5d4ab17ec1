// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SavedDevices.h"

namespace {

const char* const CommandsMember = "DeviceId";
const char* const FirstArmingMember = "ArmingDeviceId";

}  // namespace

MmcDevices ReadDevices(SettingsFile& file) {
    MmcDevices devices;
    // A missing member skips the assignment and an unusable number falls back through value_or, so
    // both leave the default in place. A DeviceId of 200, for example, leaves commands at 127.
    if (const auto number = IntegerMember(file, CommandsMember)) {
        devices.commands = CommandsDeviceOf(*number).value_or(devices.commands);
    }
    if (const auto number = IntegerMember(file, FirstArmingMember)) {
        devices.firstArming = FirstArmingDeviceOf(*number).value_or(devices.firstArming);
    }
    return devices;
}

void SavedDevices::Restore(SettingsFile& file) {
    // This copy is what Save compares with, so it holds the values after defaults were filled in,
    // not the raw file content.
    restored_ = ReadDevices(file);
    recorder_.SetDevices(restored_);
}

void SavedDevices::Save(SettingsFile& file) {
    const MmcDevices& devices = recorder_.Devices();
    if (devices.commands != restored_.commands) {
        file.Write(CommandsMember, std::int32_t{devices.commands});
    }
    if (devices.firstArming != restored_.firstArming) {
        file.Write(FirstArmingMember, std::int32_t{devices.firstArming});
    }
}
