// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/Position.h"

std::string PadTwoDigits(const std::string& text) {
    if (text.size() < 2) {
        return "0" + text;
    }
    return text;
}

std::string FieldText(std::int8_t field) {
    return PadTwoDigits(std::to_string(field));
}

std::int8_t AddWrapped(std::int8_t field, int delta) {
    // Unsigned arithmetic wraps without overflow; the conversion back to the
    // signed view keeps the bits.
    const auto raw = static_cast<std::uint8_t>(static_cast<std::uint8_t>(field) +
                                               static_cast<std::uint8_t>(delta));
    return static_cast<std::int8_t>(raw);
}
