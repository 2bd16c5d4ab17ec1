// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeSocket.h"

#include <stdexcept>

// Plays a TCP connection in memory: the code under test holds the socket, while the test acts as
// the server through the factory, which works on the socket created last. Each server step first
// changes the socket's state and then calls its handler, so a handler sees the new state. A socket
// refers to its factory until it is destroyed, so the factory must outlive it.
FakeSocket::FakeSocket(FakeSocketFactory& factory) : factory_(factory) {
    factory_.current = this;
}

FakeSocket::~FakeSocket() {
    // A newer socket may already be current when an older one is destroyed, and must stay so.
    if (factory_.current == this) {
        factory_.current = nullptr;
    }
}

void FakeSocket::Connect(const std::string& toHost, const std::string& toPort) {
    ++factory_.connectCalls;
    if (factory_.failConnectAtOnce) {
        throw std::runtime_error("Cannot resolve host");
    }
    host = toHost;
    port = toPort;
    connecting = true;
    skipped = 0;
}

void FakeSocket::SkipAddress() {
    // With two addresses the first skip only raises the count to 1; the second reaches 2 and fails
    // the attempt.
    if (!connecting || ++skipped < addresses) {
        return;
    }
    connecting = false;
    if (OnConnected) {
        OnConnected(TimedOut);
    }
    if (factory_.current == this && OnClosed) {
        OnClosed();
    }
}

void FakeSocket::Close() {
    connecting = false;
    connected = false;
    // Closing drops unread bytes and calls no handler.
    unread.clear();
    ++closeCalls;
}

std::string FakeSocket::Receive(std::size_t most) {
    lastAsked = most;
    std::string out = unread.substr(0, most);
    // Takes off just what was returned, which is less than most when fewer bytes wait.
    unread.erase(0, out.size());
    return out;
}

std::unique_ptr<SocketDriver> FakeSocketFactory::CreateSocket() {
    return std::make_unique<FakeSocket>(*this);
}

void FakeSocketFactory::Accept() {
    if (current == nullptr || !current->connecting) {
        return;
    }
    current->connecting = false;
    current->connected = true;
    if (current->OnConnected) {
        current->OnConnected(0);
    }
}

void FakeSocketFactory::Refuse(int error) {
    if (current == nullptr || !current->connecting) {
        return;
    }
    current->connecting = false;
    if (current->OnConnected) {
        current->OnConnected(error);
    }
    // The handler may have destroyed the socket, which sets current to nullptr.
    if (current != nullptr && current->OnClosed) {
        current->OnClosed();
    }
}

void FakeSocketFactory::Send(const std::string& bytes) {
    if (current == nullptr || !current->connected) {
        return;
    }
    current->unread += bytes;
    // As the event loop does: one notification, and one more for each read
    // that left bytes, until nothing is left or nothing more is read.
    while (current != nullptr && current->connected && current->OnDataAvailable &&
           !current->unread.empty()) {
        // With 10 bytes and a handler that reads 4 at a time, the sizes are 10, 6 and 2, so it is
        // called three times.
        const std::size_t before = current->unread.size();
        current->OnDataAvailable();
        if (current == nullptr || current->unread.size() == before) {
            break;
        }
    }
}

void FakeSocketFactory::ServerClose() {
    if (current == nullptr || !current->connected) {
        return;
    }
    // Unread bytes are kept, so the handler can still receive them.
    current->connected = false;
    if (current->OnClosed) {
        current->OnClosed();
    }
}
