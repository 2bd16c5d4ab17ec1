// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/adapters/SystemNetworkInterfaces.h"

#include <array>

#if defined(_WIN32)
#include <winsock2.h>
// winsock2.h first: iphlpapi.h and ws2tcpip.h need its types.
#include <iphlpapi.h>
#include <ws2tcpip.h>

#include <vector>
#else
#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>
#endif

namespace {

// The numeric text of an IPv4 or IPv6 socket address; empty for another
// family. No zone: inet_ntop writes none.
std::string AddressText(const sockaddr* address, InterfaceAddress::Family& family) {
    // Room enough: the longest IPv6 text without a zone is 45 characters and a terminator.
    std::array<char, 64> text{};
    const void* raw = nullptr;
    if (address->sa_family == AF_INET) {
        family = InterfaceAddress::Family::Ipv4;
        raw = &reinterpret_cast<const sockaddr_in*>(address)->sin_addr;
    } else if (address->sa_family == AF_INET6) {
        family = InterfaceAddress::Family::Ipv6;
        raw = &reinterpret_cast<const sockaddr_in6*>(address)->sin6_addr;
    } else {
        return {};
    }
    if (inet_ntop(address->sa_family, raw, text.data(), text.size()) == nullptr) {
        return {};
    }
    return text.data();
}

#if defined(_WIN32)
std::string Utf8(const wchar_t* wide) {
    // A length of -1 makes the size count the terminator: 0 is a failure and 1 an empty name, and
    // both come back as an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1) {
        return {};
    }
    // One less than the size, as the string keeps a terminator of its own: "Wi-Fi" gives size 6
    // and a string of 5, and the second call's closing zero lands on that terminator.
    std::string text(static_cast<std::size_t>(size - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, wide, -1, text.data(), size, nullptr, nullptr);
    return text;
}
#endif

}  // namespace

#if defined(_WIN32)
std::vector<InterfaceAddress> SystemNetworkInterfaces::List() {
    constexpr ULONG Flags =
        GAA_FLAG_SKIP_ANYCAST | GAA_FLAG_SKIP_MULTICAST | GAA_FLAG_SKIP_DNS_SERVER;
    // The size asked for first; the system says how much more it needs.
    ULONG size = 16 * 1024;
    // Has to outlive the walk below, as the adapter list, its addresses and its names all lie
    // inside this buffer.
    std::vector<unsigned char> buffer;
    ULONG result = ERROR_BUFFER_OVERFLOW;
    // The call writes the size it needs into size, and the next round grows the buffer to it.
    // Adapters may appear between two calls, so one retry might not do; three rounds keep the loop
    // bounded. The starting value of result lets the first round run.
    for (int attempt = 0; attempt < 3 && result == ERROR_BUFFER_OVERFLOW; ++attempt) {
        buffer.resize(size);
        result =
            GetAdaptersAddresses(AF_UNSPEC, Flags, nullptr,
                                 reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()), &size);
    }
    std::vector<InterfaceAddress> addresses;
    // Any other error, or a list still too large after three rounds, gives an empty list.
    if (result != NO_ERROR) {
        return addresses;
    }
    for (auto* adapter = reinterpret_cast<IP_ADAPTER_ADDRESSES*>(buffer.data()); adapter != nullptr;
         adapter = adapter->Next) {
        for (auto* unicast = adapter->FirstUnicastAddress; unicast != nullptr;
             unicast = unicast->Next) {
            // One entry per address, so an adapter with an IPv4 and an IPv6 address is listed
            // twice under the same name.
            InterfaceAddress address;
            address.address = AddressText(unicast->Address.lpSockaddr, address.family);
            if (address.address.empty()) {
                continue;
            }
            address.interfaceName = Utf8(adapter->FriendlyName);
            address.loopback = adapter->IfType == IF_TYPE_SOFTWARE_LOOPBACK;
            address.up = adapter->OperStatus == IfOperStatusUp;
            addresses.push_back(std::move(address));
        }
    }
    return addresses;
}
#else
std::vector<InterfaceAddress> SystemNetworkInterfaces::List() {
    std::vector<InterfaceAddress> addresses;
    ifaddrs* first = nullptr;
    if (getifaddrs(&first) != 0) {
        return addresses;
    }
    for (const ifaddrs* entry = first; entry != nullptr; entry = entry->ifa_next) {
        // getifaddrs gives a null address for an interface that has none, and AddressText would
        // read through it.
        if (entry->ifa_addr == nullptr) {
            continue;
        }
        InterfaceAddress address;
        address.address = AddressText(entry->ifa_addr, address.family);
        // Drops entries of other families, such as the link-layer ones Linux lists for each
        // interface.
        if (address.address.empty()) {
            continue;
        }
        address.interfaceName = entry->ifa_name;
        address.loopback = (entry->ifa_flags & IFF_LOOPBACK) != 0;
        // Tells that the interface is enabled, where the Windows branch reads its operational
        // state.
        address.up = (entry->ifa_flags & IFF_UP) != 0;
        addresses.push_back(std::move(address));
    }
    // The entries and their names belong to this list; what is returned holds copies, so it can go
    // now. The early return above has nothing to free, as the call failed.
    freeifaddrs(first);
    return addresses;
}
#endif
