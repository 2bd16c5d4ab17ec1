// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote's address: loopback unless an IPv4 address is given.
#include "web/WebAddress.h"

#include <gtest/gtest.h>

namespace {

// Checks the address parser at its limits, ports 1 and 65535 being read while 0 and 65536 are not,
// and the text form of an address.
TEST(WebAddresses, AreAPortAfterAnOptionalIpv4Address) {
    EXPECT_EQ(ParseWebAddress("8080"), (WebAddress{"127.0.0.1", 8080}));
    EXPECT_EQ(ParseWebAddress("0.0.0.0:1"), (WebAddress{"0.0.0.0", 1}));
    EXPECT_EQ(ParseWebAddress("192.168.1.20:65535"), (WebAddress{"192.168.1.20", 65535}));
    for (const char* text :
         {"", "0", "65536", "080", "-1", "8080x", ":8080", "host:8080", "1.2.3:80", "1.2.3.4.5:80",
          "256.1.1.1:80", "1.2.3.04:80", "1..3.4:80", "1.2.3.4:", "::1:80"}) {
        EXPECT_EQ(ParseWebAddress(text), std::nullopt) << '"' << text << '"';
    }
    EXPECT_EQ(WebAddressText({"10.0.0.2", 8760}), "10.0.0.2:8760");
}

}  // namespace
