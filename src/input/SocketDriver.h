// One TCP client connection as the event loop provides it. Every callback
// runs on the window's thread, from the event loop.
#pragma once

#include <functional>
#include <memory>
#include <string>

class SocketDriver {
public:
    virtual ~SocketDriver() = default;

    // Starts an asynchronous connection. Throws std::runtime_error when it
    // fails at once (no socket, the address cannot be resolved).
    virtual void Connect(const std::string& host, const std::string& port) = 0;
    // Ends the connection or the attempt. OnClosed follows (later, from the loop).
    virtual void Close() = 0;
    // All bytes received and not yet read; empty when there are none.
    virtual std::string ReceiveAll() = 0;

    // The outcome of Connect: 0 when connected, else the socket layer's error code.
    std::function<void(int error)> OnConnected;
    std::function<void()> OnDataAvailable;
    // The connection or a failed attempt has closed.
    std::function<void()> OnClosed;
};

class SocketFactory {
public:
    virtual ~SocketFactory() = default;
    virtual std::unique_ptr<SocketDriver> CreateSocket() = 0;
};
