// SPDX-License-Identifier: GPL-3.0-or-later
// One TCP client connection as the event loop provides it. Every callback
// runs on the window's thread, from the event loop.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

class SocketDriver {
  public:
    virtual ~SocketDriver() = default;

    // Starts an asynchronous connection. Throws std::runtime_error when it
    // fails at once (no socket, a port that is no number). The driver may be
    // connected again after its connection or attempt has closed.
    virtual void Connect(const std::string& host, const std::string& port) = 0;
    // The attempt on the current address takes too long: gives that address
    // up and goes on with the next one. When none is left, the attempt fails
    // as any failed attempt does, with the socket layer's timed-out error.
    // Does nothing when no attempt is under way.
    virtual void SkipAddress() = 0;
    // Ends the connection or the attempt at once. No callback runs for it,
    // neither during the call nor later.
    virtual void Close() = 0;
    // Up to `most` of the bytes received and not yet read; empty when there
    // are none. While bytes are left, OnDataAvailable runs again later, as an
    // event of its own, so that one notification never handles more than a
    // bounded amount. The driver keeps a bounded amount of unread bytes and
    // leaves the rest to the connection's flow control. When the other side
    // closes, OnClosed comes only after every byte received before it has
    // been offered.
    virtual std::string Receive(std::size_t most) = 0;

    // The outcome of Connect: 0 when connected, else the socket layer's
    // error code (never 0). A failed attempt is followed by OnClosed.
    std::function<void(int error)> OnConnected;
    // Bytes arrived on the connection.
    std::function<void()> OnDataAvailable;
    // The connection or a failed attempt has closed, from the other side or
    // after an error.
    std::function<void()> OnClosed;
};

class SocketFactory {
  public:
    virtual ~SocketFactory() = default;
    virtual std::unique_ptr<SocketDriver> CreateSocket() = 0;
};
