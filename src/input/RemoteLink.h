// SPDX-License-Identifier: GPL-3.0-or-later
// The infrared remote link: REMOTE connects to the event server on this
// computer and lights while connected; each complete event line that passes
// the repeat filter is handed to the keyboard interpreter as its key, as
// long as the remote keeps within KeyBurst keys at once and KeysPerSecond
// after that. A real remote's held button repeats about ten times a second;
// keys beyond the bound are dropped, so a flooding server cannot make the
// recorder's port carry more than that.
#pragma once

#include <cstdint>

#include "controls/SpeedButton.h"
#include "eventloop/EventPump.h"
#include "input/KeyCommands.h"
#include "input/RateLimiter.h"
#include "input/RemoteLineCutter.h"
#include "input/TcpClient.h"

class RemoteLink {
  public:
    RemoteLink(SpeedButton& remote, KeyCommands& keys, EventPump& pump, SocketFactory& sockets,
               TimerFactory& timers, HandlerGuard& guard);

    // REMOTE clicked: connects, or closes a link that is up or being made.
    // While the connection is being made the event loop goes on inside this
    // call, so a second click there cancels the attempt.
    void OnRemoteClick();

    const TcpClient& Socket() const { return socket_; }
    // Bytes of a partial event line kept so far.
    std::size_t PendingBytes() const { return lines_.Pending(); }

    // The most bytes one notification reads and handles; the rest waits for
    // the next, so the window's other events go on during any flood.
    static constexpr std::size_t ReadChunk = 4096;
    // The keys the remote may hand on at once, and the pace after that.
    static constexpr int KeyBurst = 5;
    static constexpr int KeysPerSecond = 25;
    // Where the event server listens.
    static constexpr const char* ServerHost = "localhost";
    static constexpr std::uint16_t ServerPort = 8765;

    // REMOTE's tool tip, and the one after an attempt that found no server.
    static constexpr const char* ToolTip =
        "Click: connect to the infrared remote's LIRC server on localhost:8765;\n"
        "click again to disconnect. Lit while connected.";
    static constexpr const char* NoServerToolTip =
        "No LIRC server listens on localhost:8765. Turn on lircd's TCP listener: "
        "set \"listen = 8765\" under [lircd] in /etc/lirc/lirc_options.conf, then "
        "restart lircd.";

  private:
    void OnConnected();
    void OnConnectFailed();
    void OnClosed();
    void OnData();

    SpeedButton& remote_;
    KeyCommands& keys_;
    EventPump& pump_;
    TcpClient socket_;
    RemoteLineCutter lines_;
    RateLimiter keyRate_;
};
