// SPDX-License-Identifier: GPL-3.0-or-later
// This computer's network interfaces and their addresses, as the system
// lists them: a platform piece, so that the web remote's address can be
// chosen from the addresses this computer really has.
#pragma once

#include <string>
#include <vector>

struct InterfaceAddress {
    enum class Family { Ipv4, Ipv6 };
    // The interface's name as the system gives it: "eth0", "Wi-Fi".
    std::string interfaceName;
    // Numeric, without a zone.
    std::string address;
    Family family = Family::Ipv4;
    bool loopback = false;
    bool up = true;
    bool operator==(const InterfaceAddress&) const = default;
};

class NetworkInterfaces {
  public:
    virtual ~NetworkInterfaces() = default;
    // In the system's order; empty when it cannot tell.
    virtual std::vector<InterfaceAddress> List() = 0;
};
