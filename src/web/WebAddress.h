// SPDX-License-Identifier: GPL-3.0-or-later
// Where the web remote listens: an address and a port, written
// "[ADDRESS:]PORT", an IPv6 address in brackets ("[fd00::5]:8760"). Without
// an address it is the loopback, so that nothing off this computer reaches
// it unless the operator says so.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct WebAddress {
    static constexpr const char* Loopback = "127.0.0.1";
    static constexpr std::uint16_t DefaultPort = 8760;

    // Without brackets for IPv6.
    std::string host = Loopback;
    std::uint16_t port = DefaultPort;
    bool operator==(const WebAddress&) const = default;
};

// nullopt unless the text is a port from 1 to 65535, optionally after a
// dotted IPv4 address or a bracketed IPv6 address, and a colon.
std::optional<WebAddress> ParseWebAddress(std::string_view text);

// Whether the text is an IPv4 address in dotted decimal, each of the four
// numbers without a leading zero.
bool IsDottedQuad(std::string_view text);
// Whether the text is an IPv6 address as the system's parser reads it:
// groups of one to four hexadecimal digits, at most one "::" for a run of
// zero groups, a dotted quad for the last two; a zone after '%' is taken as
// it comes.
bool IsIpv6Address(std::string_view text);

// "HOST:PORT", IPv6 in brackets, as ParseWebAddress reads it.
std::string WebAddressText(const WebAddress& address);
// The page's address, "http://HOST:PORT/".
std::string PageUrl(const WebAddress& address);
// The page's address with the pairing code in its fragment, which a browser
// never sends to the server: "http://HOST:PORT/#code=NNNNNN".
std::string PairingUrl(const WebAddress& address, std::string_view code);
