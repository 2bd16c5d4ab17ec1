// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/PortNames.h"

#include <algorithm>
#include <cctype>

namespace {

bool AllDigits(std::string_view text) {
    // all_of is true for an empty text, so without the first test "14:" would pass as an address.
    // The lambda takes unsigned char because isdigit is undefined for negative values.
    return !text.empty() && std::all_of(text.begin(), text.end(),
                                        [](unsigned char c) { return std::isdigit(c) != 0; });
}

bool IsAddress(std::string_view text) {
    const auto colon = text.find(':');
    return colon != std::string_view::npos && AllDigits(text.substr(0, colon)) &&
           AllDigits(text.substr(colon + 1));
}

}  // namespace

std::string WithoutAlsaAddress(std::string_view name) {
    // The last space counts, since client and port names may hold spaces themselves.
    const auto space = name.rfind(' ');
    if (space == std::string_view::npos || !IsAddress(name.substr(space + 1))) {
        return std::string(name);
    }
    return std::string(name.substr(0, space));
}

bool IsOwnPort(std::string_view name, std::string_view ours) {
    const auto colon = name.find(':');
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string_view client = name.substr(0, colon);
    if (client == ours) {
        return true;
    }
    // The length test comes first: it keeps the index in range and demands a character after the
    // dash. For ours "Deck", "Deck-01" matches, "Deck-" and "Deck2" do not.
    return client.size() > ours.size() + 1 && client.substr(0, ours.size()) == ours &&
           client[ours.size()] == '-' && AllDigits(client.substr(ours.size() + 1));
}
