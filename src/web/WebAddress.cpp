// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/WebAddress.h"

#include <charconv>

namespace {

// A decimal number of at most maxDigits digits, no sign, no leading zero.
std::optional<unsigned> Decimal(std::string_view text, std::size_t maxDigits) {
    if (text.empty() || text.size() > maxDigits || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

bool IsDottedQuad(std::string_view text) {
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = text.find('.');
        if ((part < 3) == (dot == std::string_view::npos)) {
            return false;
        }
        const auto value = Decimal(text.substr(0, dot), 3);
        if (!value || *value > 255) {
            return false;
        }
        text = part < 3 ? text.substr(dot + 1) : std::string_view{};
    }
    return true;
}

std::optional<WebAddress> ParseWebAddress(std::string_view text) {
    WebAddress address;
    const std::size_t colon = text.rfind(':');
    if (colon != std::string_view::npos) {
        const std::string_view host = text.substr(0, colon);
        if (!IsDottedQuad(host)) {
            return std::nullopt;
        }
        address.host = std::string(host);
        text = text.substr(colon + 1);
    }
    const auto port = Decimal(text, 5);
    if (!port || *port == 0 || *port > 65535) {
        return std::nullopt;
    }
    address.port = static_cast<std::uint16_t>(*port);
    return address;
}

std::string WebAddressText(const WebAddress& address) {
    return address.host + ":" + std::to_string(address.port);
}
