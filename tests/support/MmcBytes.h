// SPDX-License-Identifier: GPL-3.0-or-later
// Expected MMC messages for tests, written out byte by byte.
#pragma once

#include <cstdint>

#include "support/FakeMidiSystem.h"

using Byte = std::uint8_t;

// A one-byte MMC command to all devices: F0 7F 7F 06 cc F7.
inline Bytes Mmc(Byte command) {
    return {0xF0, 0x7F, 0x7F, 0x06, command, 0xF7};
}

// MMC LOCATE TARGET to all devices, 30 fps (type bits 60 in the hour byte).
inline Bytes Locate(Byte h, Byte m, Byte s, Byte f) {
    return {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01, static_cast<Byte>(0x60 | h),
            m,    s,    f,    0x00, 0xF7};
}
