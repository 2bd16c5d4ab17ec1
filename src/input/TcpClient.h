// SPDX-License-Identifier: GPL-3.0-or-later
// A TCP client with event callbacks, over a SocketDriver.
//
// Events, all on the window's thread:
//   OnSessionConnected(0)      the connection is up (State wsConnected)
//   OnSessionConnected(error)  the attempt failed; OnSessionClosed follows
//   OnSessionClosed            the connection or attempt has closed, by Close,
//                              by the server or after a failure
//   OnDataAvailable            received bytes wait for Receive
// An error escaping OnDataAvailable is discarded and the connection stays
// open; one escaping a session event is shown as the application shows
// errors. Destroying the component ends the connection without events.
//
// An attempt waits at most AddressTimeout for each address the driver tries,
// timed on the window's timers; one that has tried them all fails with the
// socket layer's timed-out error.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "eventloop/HandlerGuard.h"
#include "eventloop/Timer.h"
#include "eventloop/Uncopyable.h"
#include "input/SocketDriver.h"

enum class SocketState {
    Connecting,
    Connected,
    Closed,
};

class TcpClient : public Uncopyable {
  public:
    using SessionEvent = std::function<void(std::uint16_t error)>;

    // Session events run through the guard.
    TcpClient(SocketFactory& factory, TimerFactory& timers, HandlerGuard& guard);
    ~TcpClient() override;

    // Setting a value equal to the current one does nothing in any state; a
    // different value throws unless the socket is closed.
    const std::string& Proto() const { return proto_; }
    void SetProto(const std::string& proto);
    const std::string& Addr() const { return addr_; }
    void SetAddr(const std::string& addr);
    const std::string& Port() const { return port_; }
    void SetPort(const std::string& port);

    SocketState State() const { return state_; }

    // Starts connecting (State becomes wsConnecting). Throws when the socket
    // is in use or the attempt fails at once; the socket then stays closed.
    void Connect();
    // Ends the connection or the attempt and raises OnSessionClosed. Does
    // nothing on a closed socket.
    void Close();
    // Up to `most` received bytes not yet read; empty when there are none.
    // OnDataAvailable comes again while bytes are left.
    std::string Receive(std::size_t most);

    // How long an attempt waits for one address to answer, in ms.
    static constexpr int AddressTimeout = 2000;

    SessionEvent OnSessionConnected;
    SessionEvent OnSessionClosed;
    SessionEvent OnDataAvailable;

  private:
    void SetWhileClosed(std::string& setting, const std::string& value, const char* what);
    void DriverConnected(int error);
    void DriverDataAvailable();
    void DriverClosed();
    void RaiseSession(const SessionEvent& event, std::uint16_t error);

    SocketFactory& factory_;
    HandlerGuard& guard_;
    std::unique_ptr<SocketDriver> driver_;
    // Runs while connecting; each tick gives up the address being tried.
    Timer addressDeadline_;
    std::string proto_ = "tcp";
    std::string addr_ = "localhost";
    std::string port_ = "8765";
    SocketState state_ = SocketState::Closed;
};
