// SPDX-License-Identifier: GPL-3.0-or-later
// The device IDs the messages go to. Transport, locate and the record modes
// go to the commands' device; track arming goes to the first machine, and in
// three-machine setups to the two after it as well.
#pragma once

#include <optional>

#include "midi/MmcProtocol.h"

struct MmcDevices {
    Byte commands = DeviceAll;
    Byte firstArming = FirstMachine;

    bool operator==(const MmcDevices&) const = default;
};

// The largest first arming device: its two followers are still single
// machines below DeviceAll.
constexpr Byte LargestFirstArmingDevice = LargestMachineDevice - 2;

// The device as a number: nullopt unless it is a valid one (0 to 127 for
// the commands, 0 to LargestFirstArmingDevice for the first arming device).
std::optional<Byte> CommandsDeviceOf(long long number);
std::optional<Byte> FirstArmingDeviceOf(long long number);

// Devices chosen for one run, over those of the settings file.
struct MmcDevicesChosen {
    std::optional<Byte> commands;
    std::optional<Byte> firstArming;

    MmcDevices Over(MmcDevices devices) const {
        devices.commands = commands.value_or(devices.commands);
        devices.firstArming = firstArming.value_or(devices.firstArming);
        return devices;
    }
};
