// SPDX-License-Identifier: GPL-3.0-or-later
// A TCP client with event callbacks, over a SocketDriver.
//
// Events, all on the window's thread:
//   OnConnected            the connection is up (State Connected)
//   OnErrorOccurred(error) the attempt failed; OnDisconnected follows
//   OnDisconnected         the connection or attempt has closed, by Close,
//                          by the server or after a failure
//   OnReadyRead            received bytes wait for Receive
// An error escaping OnReadyRead is discarded and the connection stays open;
// one escaping another event is shown as the application shows errors.
// Destroying the client ends the connection without events.
//
// An attempt waits at most AddressTimeout for each address the driver tries,
// timed on the window's timers; one that has tried them all fails with the
// socket layer's timed-out error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/Uncopyable.h"
#include "eventloop/HandlerGuard.h"
#include "eventloop/Timer.h"
#include "input/SocketDriver.h"

enum class SocketState {
    Unconnected,
    Connecting,
    Connected,
};

class TcpClient : public Uncopyable {
  public:
    using Event = std::function<void()>;
    using ErrorEvent = std::function<void(std::uint16_t error)>;

    // OnConnected, OnErrorOccurred and OnDisconnected run through the guard.
    TcpClient(SocketFactory& factory, TimerFactory& timers, HandlerGuard& guard);
    ~TcpClient() override;

    SocketState State() const { return state_; }

    // Starts connecting to the host's port (State becomes Connecting). Throws
    // when the socket is in use or the attempt fails at once; an unconnected
    // socket then stays unconnected.
    void ConnectToHost(const std::string& host, std::uint16_t port);
    // Ends the connection or the attempt and raises OnDisconnected. Does
    // nothing on an unconnected socket.
    void Close();
    // Up to `most` received bytes not yet read; empty when there are none.
    // OnReadyRead comes again while bytes are left.
    std::string Receive(std::size_t most);

    // How long an attempt waits for one address to answer, in ms.
    static constexpr int AddressTimeout = 2000;

    Event OnConnected;
    ErrorEvent OnErrorOccurred;
    Event OnDisconnected;
    Event OnReadyRead;

  private:
    void DriverConnected(int error);
    void DriverDataAvailable();
    void DriverClosed();
    void Raise(const Event& event);

    SocketFactory& factory_;
    HandlerGuard& guard_;
    std::unique_ptr<SocketDriver> driver_;
    // Runs while connecting; each tick gives up the address being tried.
    Timer addressDeadline_;
    SocketState state_ = SocketState::Unconnected;
};
