// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/WebAddress.h"

#include <charconv>

namespace {

constexpr std::size_t Ipv6Groups = 8;

// A decimal number of at most maxDigits digits, no sign, no leading zero.
std::optional<unsigned> Decimal(std::string_view text, std::size_t maxDigits) {
    // "0" passes but "010" does not, as some parsers read a leading zero as octal. The length
    // limit, 3 or 5 at the callers here, also keeps the value far from overflowing.
    if (text.empty() || text.size() > maxDigits || (text.size() > 1 && text[0] == '0')) {
        return std::nullopt;
    }
    unsigned value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops without an error at the first character that is no digit, so the end must
    // be compared too, or "80a" would pass as 80.
    if (error != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

bool IsHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

}  // namespace

bool IsDottedQuad(std::string_view text) {
    for (int part = 0; part < 4; ++part) {
        const std::size_t dot = text.find('.');
        // The first three parts need a dot after them and the fourth must have none: "1.2.3" fails
        // at its third part, "1.2.3.4.5" at its fourth.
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

// One scan: groups counts the groups already closed, digits the length of the open one, groupStart
// where it begins, and zeros whether "::" was seen. In "fd00::5" the first colon closes a group,
// the second sets zeros, and the 5 is counted after the loop: two groups and a run of zeros, so it
// is an address.
bool IsIpv6Address(std::string_view text) {
    text = text.substr(0, text.find('%'));
    if (text.starts_with(':')) {
        if (!text.starts_with("::")) {
            // "::1" goes on as ":1", whose colon has no digits before it and so sets zeros in the
            // loop. A single leading colon would look the same there, hence the test above.
            return false;
        }
        // The second colon opens the run of zeros.
        text.remove_prefix(1);
    }
    std::size_t groups = 0;
    std::size_t digits = 0;
    std::size_t groupStart = 0;
    bool zeros = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (IsHexDigit(c)) {
            if (++digits > 4) {
                return false;
            }
        } else if (c == ':') {
            groupStart = i + 1;
            if (digits == 0) {
                // A second "::" would leave open how many zero groups each stands for.
                if (zeros) {
                    return false;
                }
                zeros = true;
            } else if (groupStart == text.size() || groups == Ipv6Groups) {
                // Either a single colon ends the text, as in "1:2:", or this would be a ninth
                // group. A closing "::" gets past, since its last colon takes the branch above.
                return false;
            } else {
                ++groups;
                digits = 0;
            }
        } else if (c == '.' && groups + 2 <= Ipv6Groups && IsDottedQuad(text.substr(groupStart))) {
            groups += 2;
            digits = 0;
            break;
        } else {
            return false;
        }
    }
    if (digits > 0) {
        if (groups == Ipv6Groups) {
            return false;
        }
        // The last group has no colon after it to close it in the loop.
        ++groups;
    }
    // "::" must stand for at least one group, so seven written groups are the most beside it;
    // without it there must be exactly eight.
    return zeros ? groups < Ipv6Groups : groups == Ipv6Groups;
}

std::optional<WebAddress> ParseWebAddress(std::string_view text) {
    WebAddress address;
    if (text.starts_with('[')) {
        // Bracket and colon are looked for together, so an IPv6 address without a port is refused.
        const std::size_t end = text.find("]:");
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        const std::string_view host = text.substr(1, end - 1);
        // A zone names an interface of this computer, which no URL carries.
        if (host.find('%') != std::string_view::npos || !IsIpv6Address(host)) {
            return std::nullopt;
        }
        address.host = std::string(host);
        text = text.substr(end + 2);
    } else if (const std::size_t colon = text.rfind(':'); colon != std::string_view::npos) {
        // An IPv6 address without brackets fails here, because what stands before its last colon
        // is no dotted quad. Text with no colon at all skips both branches and keeps the loopback
        // host.
        const std::string_view host = text.substr(0, colon);
        if (!IsDottedQuad(host)) {
            return std::nullopt;
        }
        address.host = std::string(host);
        text = text.substr(colon + 1);
    }
    // Five digits reach up to 99999, so the range is checked as well; the cast below then loses
    // nothing.
    const auto port = Decimal(text, 5);
    if (!port || *port == 0 || *port > 65535) {
        return std::nullopt;
    }
    address.port = static_cast<std::uint16_t>(*port);
    return address;
}

std::string WebAddressText(const WebAddress& address) {
    // The host is held without brackets, and only an IPv6 address has a colon in it.
    const bool v6 = address.host.find(':') != std::string::npos;
    return (v6 ? "[" + address.host + "]" : address.host) + ":" + std::to_string(address.port);
}

std::string PageUrl(const WebAddress& address) {
    return "http://" + WebAddressText(address) + "/";
}

std::string PairingUrl(const WebAddress& address, std::string_view code) {
    return PageUrl(address) + "#code=" + std::string(code);
}
