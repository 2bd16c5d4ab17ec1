// SPDX-License-Identifier: GPL-3.0-or-later
// Where the web remote listens: an IPv4 address and a port, written
// "[ADDRESS:]PORT". Without an address it is the loopback, so that nothing
// off this computer reaches it unless the operator says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct WebAddress {
    static constexpr const char* Loopback = "127.0.0.1";
    static constexpr std::uint16_t DefaultPort = 8760;

    std::string host = Loopback;
    std::uint16_t port = DefaultPort;
    bool operator==(const WebAddress&) const = default;
};

// nullopt unless the text is a port from 1 to 65535, optionally after a
// dotted IPv4 address and a colon.
std::optional<WebAddress> ParseWebAddress(std::string_view text);

// Whether the text is an IPv4 address in dotted decimal, each of the four
// numbers without a leading zero.
bool IsDottedQuad(std::string_view text);

// "HOST:PORT", as ParseWebAddress reads it.
std::string WebAddressText(const WebAddress& address);
