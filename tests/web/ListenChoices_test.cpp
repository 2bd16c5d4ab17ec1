// SPDX-License-Identifier: GPL-3.0-or-later
// The addresses the web remote's window offers: the loopback first, then
// each interface's IPv4 and IPv6 addresses under its name; no IPv6
// link-local address, which needs a zone no URL carries; nothing of an
// interface that is down; a kept address this computer lacks stays.
#include "web/ListenChoices.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Family = InterfaceAddress::Family;

// The two flags that end each entry are loopback, then up. DownEth4 is the sole entry whose second
// flag is false, and the case that lists it expects it to be missing from the choices.
const InterfaceAddress Lo4{"lo", "127.0.0.1", Family::Ipv4, true, true};
const InterfaceAddress Lo6{"lo", "::1", Family::Ipv6, true, true};
const InterfaceAddress Eth4{"eth0", "192.168.1.20", Family::Ipv4, false, true};
const InterfaceAddress Eth6{"eth0", "fd00::20", Family::Ipv6, false, true};
// Link-local is the block fe80::/10, so its first group runs from fe80 to febf. This address sits
// at the low end and WlanLinkLocalUpper at the high end, in capitals, so a comparison with the
// text "fe80" alone would let the second through.
const InterfaceAddress EthLinkLocal{"eth0", "fe80::1c2:3ff:fe44:5566", Family::Ipv6, false, true};
const InterfaceAddress WlanLinkLocalUpper{"wlan0", "FEBF::1", Family::Ipv6, false, true};
const InterfaceAddress Wlan4{"wlan0", "10.0.0.7", Family::Ipv4, false, true};
const InterfaceAddress Wlan6{"wlan0", "2001:db8::7", Family::Ipv6, false, true};
const InterfaceAddress DownEth4{"eth1", "172.16.0.2", Family::Ipv4, false, false};
// The first address past the link-local block: fec0 differs from febf within the first ten bits,
// so it has to be offered.
const InterfaceAddress NotLinkLocal{"eth0", "fec0::1", Family::Ipv6, false, true};

const ListenChoice Loopback{"127.0.0.1", "Loopback: 127.0.0.1", true};

// The kept address is the one chosen earlier, with an empty string for none. The choices are
// compared in order.
struct Case {
    const char* what;
    std::vector<InterfaceAddress> addresses;
    std::string kept;
    std::vector<ListenChoice> choices;
};

// Interfaces come in the order in which they are first seen, not in the order of their addresses.
// Wlan6, Eth4, Wlan4, Lo4 therefore gives both wlan0 addresses, IPv4 first, and then eth0's.
TEST(ListenChoices, AreTheLoopbackThenEachInterfacesAddressesUnderItsName) {
    const std::vector<Case> cases = {
        {"no interface listed: the loopback alone", {}, "127.0.0.1", {Loopback}},
        {"the loopback interface, IPv4 and IPv6",
         {Lo6, Lo4},
         "",
         {Loopback, {"::1", "Loopback: ::1", true}}},
        {"an interface's IPv4 before its IPv6, the loopback before it",
         {Eth6, Eth4, Lo4},
         "127.0.0.1",
         {Loopback,
          {"192.168.1.20", "eth0: 192.168.1.20", false},
          {"fd00::20", "eth0: fd00::20", false}}},
        {"interfaces in the system's order",
         {Wlan6, Eth4, Wlan4, Lo4},
         "",
         {Loopback,
          {"10.0.0.7", "wlan0: 10.0.0.7", false},
          {"2001:db8::7", "wlan0: 2001:db8::7", false},
          {"192.168.1.20", "eth0: 192.168.1.20", false}}},
        {"IPv6 link-local left out, in either case; fec0:: is not link-local",
         {EthLinkLocal, WlanLinkLocalUpper, NotLinkLocal},
         "",
         {Loopback, {"fec0::1", "eth0: fec0::1", false}}},
        {"an interface that is down left out",
         {DownEth4, Eth4},
         "",
         {Loopback, {"192.168.1.20", "eth0: 192.168.1.20", false}}},
        {"an address listed twice, once",
         {Eth4, {"eth0:1", "192.168.1.20", Family::Ipv4, false, true}},
         "",
         {Loopback, {"192.168.1.20", "eth0: 192.168.1.20", false}}},
        {"a kept address no interface has, said so",
         {Eth4},
         "192.168.5.5",
         {Loopback,
          {"192.168.1.20", "eth0: 192.168.1.20", false},
          {"192.168.5.5", "192.168.5.5 (not on this computer now)", false}}},
        {"a kept address of every interface, as it is",
         {Eth4},
         "0.0.0.0",
         {Loopback,
          {"192.168.1.20", "eth0: 192.168.1.20", false},
          {"0.0.0.0", "0.0.0.0 (not on this computer now)", false}}},
        {"a second loopback address on lo counts as loopback",
         {Lo4, {"lo", "127.0.0.2", Family::Ipv4, true, true}},
         "",
         {Loopback, {"127.0.0.2", "Loopback: 127.0.0.2", true}}},
        {"text that is no address left out",
         {{"eth0", "", Family::Ipv4, false, true},
          {"eth0", "fe80::1%eth0", Family::Ipv6, false, true}},
         "",
         {Loopback}},
    };
    for (const Case& c : cases) {
        // Comparing whole vectors makes an extra choice, a repeated one or two swapped ones fail
        // as well as a missing one.
        EXPECT_EQ(ListenChoices(c.addresses, c.kept), c.choices) << c.what;
    }
}

TEST(ListenChoices, TellTheLoopbackByItsAddress) {
    for (const char* host : {"127.0.0.1", "127.1.2.3", "::1"}) {
        EXPECT_TRUE(IsLoopbackHost(host)) << host;
    }
    // The last two catch a test on leading characters: "127.0.0" starts like a loopback address
    // but has three parts, and "1270.0.0.1" starts with the same digits.
    for (const char* host : {"0.0.0.0", "192.168.1.20", "::", "fd00::1", "127.0.0", "1270.0.0.1"}) {
        EXPECT_FALSE(IsLoopbackHost(host)) << host;
    }
}

}  // namespace
