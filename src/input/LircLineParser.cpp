// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/LircLineParser.h"

#include <string_view>

namespace {

// Turns one event line into a key in a single pass over its spaces, and decides which repeats of a
// key count. A field is taken only once the space after it is found, so a cut-off field is never
// used.
constexpr char FieldSeparator = ' ';
constexpr std::uint64_t LargestCount = 0xFFFFFFFF;

// One or more hex digits, upper or lower case, with a value of at most
// FFFFFFFF. Leading zeros do not count towards the limit.
std::optional<std::uint32_t> HexValue(std::string_view digits) {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (const char c : digits) {
        unsigned digit = 0;
        if (c >= '0' && c <= '9') {
            digit = static_cast<unsigned>(c - '0');
        } else if (c >= 'A' && c <= 'F') {
            digit = static_cast<unsigned>(c - 'A' + 10);
        } else if (c >= 'a' && c <= 'f') {
            digit = static_cast<unsigned>(c - 'a' + 10);
        } else {
            return std::nullopt;
        }
        value = value * 16 + digit;
        // Testing after each digit keeps value within 32 bits before the next multiplication, so
        // the 64-bit sum cannot overflow however long the field is.
        if (value > LargestCount) {
            return std::nullopt;
        }
    }
    return static_cast<std::uint32_t>(value);
}

}  // namespace

char ParseRemoteLine(const std::string& line, std::optional<std::uint16_t>& repeatCount) {
    if (line.empty()) {
        return 0;
    }
    const std::string_view text(line);
    int spaces = 0;
    std::size_t fieldStart = 0;
    std::optional<std::uint16_t> count;
    std::optional<std::string_view> name;
    for (std::size_t p = 0; p + 1 < text.size(); ++p) {
        if (text[p] != FieldSeparator) {
            continue;
        }
        // For "5a 01 KEY r" the second space closes "01", giving count 1, and the third closes
        // "KEY", giving 'K'.
        ++spaces;
        const std::string_view field = text.substr(fieldStart, p - fieldStart);
        if (spaces == 2) {
            const std::optional<std::uint32_t> value = HexValue(field);
            if (!value) {
                return 0;
            }
            // Hex 10000 becomes 0 here, which the repeat filter takes as a first press.
            count = static_cast<std::uint16_t>(*value & 0xFFFF);
        } else if (spaces == 3) {
            name = field;
        }
        fieldStart = p + 1;
    }
    if (!count || (name && name->empty())) {
        // An empty button name gives no key at all, not character 0.
        return 0;
    }
    // Written only past the checks above, so a rejected line leaves the caller's value as it was.
    repeatCount = count;
    return name ? name->front() : char{0};
}

bool PassesRepeatFilter(char key, std::uint16_t count) {
    if (count == 0) {
        return true;
    }
    const bool wind = key == '/' || key == '-';
    return wind && count % 2 == 1;
}
