// SPDX-License-Identifier: GPL-3.0-or-later
// This computer's interfaces as the system lists them: getifaddrs on POSIX
// systems, GetAdaptersAddresses on Windows (with the adapter's friendly
// name, "Ethernet", "Wi-Fi").
#pragma once

#include "web/NetworkInterfaces.h"

class SystemNetworkInterfaces : public NetworkInterfaces {
  public:
    std::vector<InterfaceAddress> List() override;
};
