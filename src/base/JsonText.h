// SPDX-License-Identifier: GPL-3.0-or-later
// Strict JSON text (RFC 8259) as the settings file needs it: validating a
// whole document that must be one object, splitting that object into its
// members as written, and quoting and unquoting strings.
//
// Strings hold 8-bit text. Valid UTF-8 is written as it is; each byte that is
// not part of valid UTF-8 is written as the lone low surrogate escape
// \uDC80 to \uDCFF of its value, and read back as that byte, so any byte
// string survives a write and a read unchanged and the file stays valid UTF-8.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct JsonMember {
    std::string name;      // the decoded member name
    std::string rawName;   // the name token as written, quotes included
    std::string rawValue;  // the value as written, from its first to its last character
};

// Nesting deeper than this is refused rather than risking the stack.
inline constexpr int JsonMaxDepth = 256;

// The members of a text that is exactly one JSON object (surrounded by
// optional whitespace, optionally preceded by a UTF-8 byte order mark), in
// the order written; nullopt when the text is anything else.
std::optional<std::vector<JsonMember>> ParseJsonObject(std::string_view text);

// The decoded bytes of a valid JSON string token (quotes included).
std::string UnquoteJsonString(std::string_view token);

// A JSON string token holding these bytes.
std::string QuoteJsonString(std::string_view bytes);
