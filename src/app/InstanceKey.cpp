// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/InstanceKey.h"

#include <cstdint>
#include <cstdio>

std::string InstanceKey(const std::filesystem::path& settingsFile) {
    // FNV-1a over the path's UTF-8 bytes.
    std::uint64_t hash = 14695981039346656037ULL;
    // The path is hashed as spelt, with forward slashes but not made absolute, so two spellings of
    // one file give two different keys.
    for (const char8_t byte : settingsFile.generic_u8string()) {
        hash = (hash ^ static_cast<std::uint8_t>(byte)) * 1099511628211ULL;
    }
    // Sixteen digits and the terminating zero. The format pads with leading zeros, so a small hash
    // still yields a key of 25 characters.
    char digits[17];
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(hash));
    return std::string("kestrune-") + digits;
}
