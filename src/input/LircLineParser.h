// SPDX-License-Identifier: GPL-3.0-or-later
// The event line a LIRC server sends for each received code: "code count
// name remote", fields separated by single spaces, the count in hexadecimal.
// The line's first key is the first character of the button name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

// Returns the first character of the button name (field 3), or character 0
// when the text holds no complete field 3. repeatCount receives the low 16
// bits of field 2 read as hexadecimal; it is written only when field 2 is
// found and holds one or more hex digits with a value of at most FFFFFFFF,
// and field 3 is not empty. An unwritten repeatCount means the text yields
// no key. Newlines and tabs are ordinary characters; the last character of
// the text is never examined.
char ParseRemoteLine(const std::string& line, std::optional<std::uint16_t>& repeatCount);

// The repeat filter: the first event of a press (count 0) always passes; the
// wind keys "/" and "-" also pass every second repeat (odd counts).
bool PassesRepeatFilter(char key, std::uint16_t count);
