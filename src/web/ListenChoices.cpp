// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/ListenChoices.h"

#include <algorithm>

#include "web/WebAddress.h"

namespace {

// fe80::/10: the first group from fe80 to febf.
bool IsLinkLocalIpv6(const std::string& address) {
    // A colon among the first four characters means a shorter group with leading zeros dropped:
    // "fe8::1" starts with 0fe8 and is not link-local. The length test comes first to keep the
    // indexing in range.
    if (address.size() < 4 || address[2] == ':' || address[3] == ':') {
        return false;
    }
    std::string group = address.substr(0, 4);
    std::ranges::transform(group, group.begin(), [](char c) {
        return static_cast<char>(c >= 'A' && c <= 'F' ? c - 'A' + 'a' : c);
    });
    // The prefix fixes ten bits: "fe" is eight of them, and the top two bits of the third digit
    // must be 10, which is 8, 9, a or b. So febf matches and fec0 does not.
    return group.starts_with("fe") && group[2] >= '8' && group[2] <= 'b';
}

// Compares the text exactly, so two spellings of one IPv6 address count as different hosts.
bool Listed(const std::vector<ListenChoice>& choices, const std::string& host) {
    return std::ranges::find(choices, host, &ListenChoice::host) != choices.end();
}

bool Usable(const InterfaceAddress& address) {
    const bool valid =
        address.family == InterfaceAddress::Family::Ipv4
            ? IsDottedQuad(address.address)
            : IsIpv6Address(address.address) && address.address.find('%') == std::string::npos;
    // The link-local test runs only on text already found to be a valid IPv6 address.
    return address.up && valid &&
           !(address.family == InterfaceAddress::Family::Ipv6 && IsLinkLocalIpv6(address.address));
}

}  // namespace

bool IsLoopbackHost(const std::string& host) {
    // The prefix alone would also accept a name such as "127.example", hence the dotted quad test.
    return host == "::1" || (host.starts_with("127.") && IsDottedQuad(host));
}

std::vector<ListenChoice> ListenChoices(const std::vector<InterfaceAddress>& addresses,
                                        const std::string& kept) {
    // Put in before any interface is looked at, so the result is never empty; an interface that
    // reports the same address is then skipped as listed.
    std::vector<ListenChoice> choices{
        {WebAddress::Loopback, std::string("Loopback: ") + WebAddress::Loopback, true}};
    // Each interface name once, in order of first appearance, which groups its addresses even when
    // the system lists them scattered.
    std::vector<std::string> names;
    for (const InterfaceAddress& address : addresses) {
        if (std::ranges::find(names, address.interfaceName) == names.end()) {
            names.push_back(address.interfaceName);
        }
    }
    // Loopback addresses first, then the others; the interfaces in their
    // order, an interface's IPv4 addresses before its IPv6 ones.
    for (const bool loopback : {true, false}) {
        for (const std::string& name : names) {
            for (const auto family :
                 {InterfaceAddress::Family::Ipv4, InterfaceAddress::Family::Ipv6}) {
                for (const InterfaceAddress& address : addresses) {
                    // The address decides as well as the interface's flag, so a 127.x address on
                    // an unflagged interface still sorts and labels as loopback.
                    const bool isLoopback = address.loopback || IsLoopbackHost(address.address);
                    // An address found on two interfaces is listed once, under the first that
                    // reaches this point.
                    if (address.interfaceName != name || isLoopback != loopback ||
                        address.family != family || !Usable(address) ||
                        Listed(choices, address.address)) {
                        continue;
                    }
                    choices.push_back({address.address,
                                       (loopback ? "Loopback: " : name + ": ") + address.address,
                                       isLoopback});
                }
            }
        }
    }
    // Checked last, when every usable address is in. A kept address whose interface is down was
    // filtered out above and so is added here.
    if (!kept.empty() && !Listed(choices, kept)) {
        choices.push_back({kept, kept + " (not on this computer now)", IsLoopbackHost(kept)});
    }
    return choices;
}
