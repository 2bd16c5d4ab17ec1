// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote's address: loopback unless an IPv4 or a bracketed IPv6
// address is given; the page's address and the one with the pairing code.
#include "web/WebAddress.h"

#include <gtest/gtest.h>

namespace {

TEST(WebAddresses, AreAPortAfterAnOptionalIpv4Address) {
    // A port by itself means loopback, so listening on the network has to be asked for by an
    // address.
    EXPECT_EQ(ParseWebAddress("8080"), (WebAddress{"127.0.0.1", 8080}));
    EXPECT_EQ(ParseWebAddress("0.0.0.0:1"), (WebAddress{"0.0.0.0", 1}));
    EXPECT_EQ(ParseWebAddress("192.168.1.20:65535"), (WebAddress{"192.168.1.20", 65535}));
    // Ports run from 1 to 65535, with no sign, leading zero or trailing text. Names are not
    // resolved, and IPv6 without brackets is refused because its last group could be taken for a
    // port.
    for (const char* text :
         {"", "0", "65536", "080", "-1", "8080x", ":8080", "host:8080", "1.2.3:80", "1.2.3.4.5:80",
          "256.1.1.1:80", "1.2.3.04:80", "1..3.4:80", "1.2.3.4:", "::1:80"}) {
        EXPECT_EQ(ParseWebAddress(text), std::nullopt) << '"' << text << '"';
    }
    EXPECT_EQ(WebAddressText({"10.0.0.2", 8760}), "10.0.0.2:8760");
}

TEST(WebAddresses, TakeIpv6InBracketsWithoutAZone) {
    EXPECT_EQ(ParseWebAddress("[::1]:8760"), (WebAddress{"::1", 8760}));
    EXPECT_EQ(ParseWebAddress("[fd00::20]:1"), (WebAddress{"fd00::20", 1}));
    // Stricter than the rule for a Host header, which takes a zone and a bracketed IPv4 address.
    for (const char* text : {"[::1]", "[::1]8760", "[::1]:", "[]:80", "[1.2.3.4]:80",
                             "[fe80::1%eth0]:80", "[::1:80", "::1]:80", "[:::1]:80"}) {
        EXPECT_EQ(ParseWebAddress(text), std::nullopt) << '"' << text << '"';
    }
    for (const WebAddress& address :
         {WebAddress{"::1", 8760}, WebAddress{"fd00::20", 80}, WebAddress{"192.168.1.20", 8760}}) {
        // What is written must read back as the same address: the host is held without brackets,
        // and writing adds them for IPv6 alone.
        EXPECT_EQ(ParseWebAddress(WebAddressText(address)), address) << address.host;
    }
    EXPECT_EQ(WebAddressText({"fd00::20", 8760}), "[fd00::20]:8760");
}

// The port is written even when it is 80, the default of http. Browsers do not send the fragment
// to the server, so the code stays out of the request for the page. It is passed as text, which
// keeps the leading zero of 042137.
TEST(WebAddresses, GiveThePageAndThePairingCodeInTheFragment) {
    EXPECT_EQ(PageUrl({"192.168.1.20", 8760}), "http://192.168.1.20:8760/");
    EXPECT_EQ(PairingUrl({"192.168.1.20", 8760}, "042137"),
              "http://192.168.1.20:8760/#code=042137");
    EXPECT_EQ(PairingUrl({"fd00::20", 80}, "123456"), "http://[fd00::20]:80/#code=123456");
}

}  // namespace
