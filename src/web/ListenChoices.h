// SPDX-License-Identifier: GPL-3.0-or-later
// The addresses the web remote can listen on, as the operator chooses among
// them: the loopback first, then each interface that is up with its IPv4
// and IPv6 addresses, each named with its interface. IPv6 link-local
// addresses (fe80::/10) are left out: they mean something only with their
// zone, the interface, and browsers take no zone in a URL, so a phone could
// not open the page there. An address kept from an earlier run that this
// computer no longer has stays choosable, said to be missing.
#pragma once

#include <string>
#include <vector>

#include "web/NetworkInterfaces.h"

struct ListenChoice {
    // As WebAddress::host takes it.
    std::string host;
    // "eth0: 192.168.1.20"
    std::string label;
    // Only this computer reaches it; any other choice lets the devices of
    // that network reach the page.
    bool loopback = false;
    bool operator==(const ListenChoice&) const = default;
};

// kept: the host chosen now, listed even when no interface has it.
std::vector<ListenChoice> ListenChoices(const std::vector<InterfaceAddress>& addresses,
                                        const std::string& kept);

// Whether only this computer reaches the host: 127.0.0.0/8 or ::1.
bool IsLoopbackHost(const std::string& host);
