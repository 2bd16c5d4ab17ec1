// SPDX-License-Identifier: GPL-3.0-or-later
// Feeds arbitrary bytes to the settings file's JSON reader, which must cope
// with any file a user or a crash leaves behind. Every member it splits off
// must stand on its own as an object again, and any byte string written as a
// JSON string must read back as the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "base/JsonText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    if (const auto members = ParseJsonObject(bytes)) {
        for (const JsonMember& member : *members) {
            if (UnquoteJsonString(member.rawName) != member.name ||
                !ParseJsonObject("{" + member.rawName + ":" + member.rawValue + "}")) {
                std::abort();
            }
        }
    }

    const std::string token = QuoteJsonString(bytes);
    const auto wrapped = ParseJsonObject("{" + token + ":" + token + "}");
    if (!wrapped || wrapped->size() != 1 || (*wrapped)[0].name != bytes ||
        UnquoteJsonString((*wrapped)[0].rawValue) != bytes) {
        std::abort();
    }
    return 0;
}
