// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MmcDevices.h"

namespace {

std::optional<Byte> Within(long long number, Byte largest) {
    // The check runs on the wide type, before the cast. A number such as 256 is refused here; cast
    // first, it would wrap to device 0.
    if (number < 0 || number > largest) {
        return std::nullopt;
    }
    return static_cast<Byte>(number);
}

}  // namespace

std::optional<Byte> CommandsDeviceOf(long long number) {
    return Within(number, midi::LargestDataByte);
}

std::optional<Byte> FirstArmingDeviceOf(long long number) {
    return Within(number, LargestFirstArmingDevice);
}
