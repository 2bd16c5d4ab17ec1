// SPDX-License-Identifier: GPL-3.0-or-later
// The infrared remote link: REMOTE connects to the event server on this
// computer and lights while connected; each complete event line that passes
// the repeat filter is handed to the keyboard interpreter as its key, as
// long as the remote keeps within KeyBurst keys at once and KeysPerSecond
// after that. A real remote's held button repeats about ten times a second;
// keys beyond the bound are dropped, so a flooding server cannot make the
// recorder's port carry more than that.
//
// Once connected, the link is the operator's to end: when the server goes
// away, the link tries again by itself, after FirstRetry and then after a
// pause twice as long each time up to LongestRetry, until it is connected
// again or REMOTE is clicked. REMOTE lights only while connected.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "controls/SpeedButton.h"
#include "input/KeyCommands.h"
#include "input/RateLimiter.h"
#include "input/RemoteLineCutter.h"
#include "input/RemoteState.h"
#include "input/TcpClient.h"

class RemoteLink {
  public:
    RemoteLink(SpeedButton& remote, KeyCommands& keys, SocketFactory& sockets, TimerFactory& timers,
               HandlerGuard& guard);

    // REMOTE clicked: starts connecting, or closes a link that is up or being
    // made. Returns at once: the attempt ends in the socket's events, as a
    // retry's does, so a second click while it waits gives it up.
    void OnRemoteClick();

    const TcpClient& Socket() const { return socket_; }
    RemoteState State() const { return state_; }
    // Why the operator's last attempt failed, in words.
    const std::string& RefusedWhy() const { return refusedWhy_; }
    // Runs on every change of State.
    std::function<void()> OnStateChange;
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
    // The pauses before the retries, in ms.
    static constexpr int FirstRetry = 1000;
    static constexpr int LongestRetry = 30000;

    // REMOTE's tool tip, and the one after an attempt that found no server:
    // on Windows the server is WinLIRC, which speaks lircd's TCP protocol on
    // the same port.
#if defined(_WIN32)
    static constexpr const char* ToolTip =
        "Click: connect to the infrared remote's WinLIRC server on localhost:8765;\n"
        "click again to disconnect. Lit while connected.";
    static constexpr const char* NoServerToolTip =
        "No WinLIRC server listens on localhost:8765. Start WinLIRC with your remote's "
        "configuration and its server on port 8765 (its default), then click again.";
#else
    static constexpr const char* ToolTip =
        "Click: connect to the infrared remote's LIRC server on localhost:8765;\n"
        "click again to disconnect. Lit while connected.";
    static constexpr const char* NoServerToolTip =
        "No LIRC server listens on localhost:8765. Turn on lircd's TCP listener: "
        "set \"listen = 8765\" under [lircd] in /etc/lirc/lirc_options.conf, then "
        "restart lircd.";
#endif

  private:
    void OnConnected();
    void OnConnectFailed(std::uint16_t error);
    void OnClosed();
    void OnData();
    void SetState(RemoteState state);
    // Starts an attempt, the operator's or a retry; throws as
    // TcpClient::ConnectToHost does.
    void Connect();
    // Waits the pause, then tries again.
    void RetryLater();
    void Retry();
    // Ends the retries and any attempt of theirs.
    void StopRetrying();

    SpeedButton& remote_;
    KeyCommands& keys_;
    TcpClient socket_;
    RemoteLineCutter lines_;
    RateLimiter keyRate_;
    Timer retry_;
    // The pause before the next retry.
    int nextRetry_ = FirstRetry;
    // The operator had the link connected and has not clicked it off since.
    bool kept_ = false;
    RemoteState state_ = RemoteState::Off;
    std::string refusedWhy_;
};
