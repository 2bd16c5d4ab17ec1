// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/adapters/SocketHandle.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "SocketCalls.h"

namespace {

// Open stores the system's socket value as an intptr_t and Close compares it with NoDescriptor, so
// the two marks for "no socket" have to be the same number.
static_assert(static_cast<std::intptr_t>(socket_calls::NoSocket) == SocketHandle::NoDescriptor);

// The code of the call that has just failed; never 0, so that it always
// reads as a failure.
int LastFailure() {
    const int error = socket_calls::LastError();
    return error != 0 ? error : -1;
}

// The address in the storage the socket calls take.
socklen_t Stored(const SocketAddress& address, sockaddr_storage& storage) {
    storage = {};
    // Never copies more than the storage holds. The storage is zeroed first, so the part behind a
    // shorter address is 0.
    const std::size_t length = std::min(address.bytes.size(), sizeof storage);
    std::memcpy(&storage, address.bytes.data(), length);
    return static_cast<socklen_t>(length);
}

template <typename Raw>
SocketAddress Address(int family, const Raw& address, std::size_t length = sizeof(Raw)) {
    // Keeps the address as plain bytes. The length is a parameter because a generic sockaddr can
    // be smaller than the address it stands for, as with IPv6; sizeof would cut that off.
    const auto* bytes = reinterpret_cast<const unsigned char*>(&address);
    return {family, {bytes, bytes + length}};
}

SocketAddress Loopback4(std::uint16_t port) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Port and address go in network byte order, high byte first: port 8765 is 223D in hexadecimal
    // and is stored as 22 3D.
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return Address(AF_INET, address);
}

SocketAddress Loopback6(std::uint16_t port) {
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_port = htons(port);
    // ::1
    address.sin6_addr.s6_addr[15] = 1;
    return Address(AF_INET6, address);
}

}  // namespace

SocketHandle::~SocketHandle() {
    Close();
}

std::vector<SocketAddress> SocketHandle::Addresses(const std::string& host, std::uint16_t port,
                                                   int& error) {
    error = socket_calls::Start();
    if (error != 0) {
        return {};
    }
    // Answered without the resolver, IPv4 first, so that a server listening on only one of the two
    // loopback addresses can still be found by trying both.
    if (host == "localhost") {
        return {Loopback4(port), Loopback6(port)};
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    hints.ai_protocol = IPPROTO_TCP;
    // Only numeric addresses are accepted, so no name lookup can block the caller; any host name
    // other than "localhost" ends in an error.
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    addrinfo* found = nullptr;
    // A failure here is getaddrinfo's own code, which on POSIX systems is not an errno value.
    error = ::getaddrinfo(host.c_str(), std::to_string(port).c_str(), &hints, &found);
    if (error != 0) {
        return {};
    }
    std::vector<SocketAddress> addresses;
    for (const addrinfo* entry = found; entry != nullptr; entry = entry->ai_next) {
        // Copied, because the list is freed before the function returns.
        addresses.push_back(Address(entry->ai_family, *entry->ai_addr,
                                    static_cast<std::size_t>(entry->ai_addrlen)));
    }
    ::freeaddrinfo(found);
    return addresses;
}

int SocketHandle::TimedOut() {
    return socket_calls::TimedOut;
}

int SocketHandle::Open(const SocketAddress& address) {
    // Releases the socket of an earlier attempt, so one handle can be opened for address after
    // address without leaking descriptors. If opening then fails, the handle is left without a
    // socket.
    Close();
    if (const int error = socket_calls::Start(); error != 0) {
        return error;
    }
    const socket_calls::Native socket = socket_calls::Open(address.family);
    if (socket == socket_calls::NoSocket) {
        return LastFailure();
    }
    descriptor_ = static_cast<std::intptr_t>(socket);
    return 0;
}

int SocketHandle::Connect(const SocketAddress& address) {
    sockaddr_storage storage;
    const socklen_t length = Stored(address, storage);
    const auto socket = static_cast<socket_calls::Native>(descriptor_);
    if (::connect(socket, reinterpret_cast<const sockaddr*>(&storage), length) == 0) {
        return 0;
    }
    const int error = LastFailure();
    // An attempt still in progress counts as started, so 0 does not yet mean connected.
    // AttemptEnded tells when it is over, and ConnectResult how it went.
    return socket_calls::InProgress(error) ? 0 : error;
}

bool SocketHandle::AttemptEnded() const {
    return socket_calls::AttemptEnded(static_cast<socket_calls::Native>(descriptor_));
}

int SocketHandle::ConnectResult() const {
    int error = 0;
    socklen_t length = sizeof error;
    // Ask only after AttemptEnded: while the attempt is still pending there is no error to report
    // and the result is 0 as well. Reading SO_ERROR also clears it, so the caller has to keep the
    // first answer.
    if (::getsockopt(static_cast<socket_calls::Native>(descriptor_), SOL_SOCKET, SO_ERROR,
                     reinterpret_cast<char*>(&error), &length) != 0) {
        return LastFailure();
    }
    return error;
}

SocketHandle::Read SocketHandle::Receive(char* into, std::size_t most) {
    // A read of no bytes would return 0, which below means that the other side has closed.
    if (most == 0) {
        return {Outcome::Nothing, 0};
    }
    for (;;) {
        const long count =
            socket_calls::Receive(static_cast<socket_calls::Native>(descriptor_), into, most);
        if (count > 0) {
            return {Outcome::Bytes, static_cast<std::size_t>(count)};
        }
        if (count == 0) {
            return {Outcome::End, 0};
        }
        const int error = socket_calls::LastError();
        // An interrupted call is simply repeated. Of the other errors, one that only means no
        // bytes are there yet gives Nothing; the rest, such as a reset connection, are reported as
        // End like an orderly close.
        if (!socket_calls::Interrupted(error)) {
            return {socket_calls::WouldBlock(error) ? Outcome::Nothing : Outcome::End, 0};
        }
    }
}

void SocketHandle::Close() {
    if (descriptor_ == NoDescriptor) {
        return;
    }
    socket_calls::Close(static_cast<socket_calls::Native>(descriptor_));
    // Forgetting the number makes a second Close harmless, such as the destructor's after an
    // explicit one; the system may by then have given the same number to another socket.
    descriptor_ = NoDescriptor;
}
