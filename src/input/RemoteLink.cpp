// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/RemoteLink.h"

#include "input/LircLineParser.h"

#include <algorithm>

namespace {

// The socket layer's codes of a refusal and of an attempt that timed out,
// on POSIX systems and on Windows.
bool Refusal(std::uint16_t error) {
    return error == 111 || error == 10061;
}
bool TimedOut(std::uint16_t error) {
    return error == 110 || error == 10060;
}

std::string WhyRefused(std::uint16_t error) {
    const std::string server =
        std::string(RemoteLink::ServerHost) + ":" + std::to_string(RemoteLink::ServerPort);
    if (Refusal(error)) {
        return "no server listens on " + server;
    }
    if (TimedOut(error)) {
        return "no answer from " + server;
    }
    return "cannot connect to " + server + " (error " + std::to_string(error) + ")";
}

}  // namespace

RemoteLink::RemoteLink(SpeedButton& remote, KeyCommands& keys, SocketFactory& sockets,
                       TimerFactory& timers, HandlerGuard& guard)
    : remote_(remote),
      keys_(keys),
      socket_(sockets, timers, guard),
      keyRate_(KeyBurst, 1000 / KeysPerSecond, timers, guard),
      retry_("RemoteRetry", timers, guard) {
    retry_.OnTimeout = [this] { Retry(); };
    socket_.OnConnected = [this] { OnConnected(); };
    socket_.OnErrorOccurred = [this](std::uint16_t error) { OnConnectFailed(error); };
    socket_.OnDisconnected = [this] { OnClosed(); };
    socket_.OnReadyRead = [this] { OnData(); };
}

void RemoteLink::OnRemoteClick() {
    // Tested before the socket's state: while a retry waits the socket may be unconnected, and the
    // click would otherwise start an attempt instead of ending the retries.
    if (kept_ && state_ != RemoteState::Connected) {
        StopRetrying();
        return;
    }
    if (socket_.State() != SocketState::Unconnected) {
        // Cleared before Close, so that a disconnect event it leads to finds kept_ false in
        // OnClosed and starts no retry.
        kept_ = false;
        socket_.Close();
        return;
    }
    try {
        Connect();
    } catch (...) {
        // The press has toggled the lamp; it shows whether the link is in use.
        remote_.SetDown(socket_.State() != SocketState::Unconnected);
        SetState(RemoteState::Off);
        throw;
    }
}

void RemoteLink::Connect() {
    SetState(RemoteState::Connecting);
    socket_.ConnectToHost(ServerHost, ServerPort);
}

void RemoteLink::OnConnected() {
    kept_ = true;
    // A later loss of the link begins again with the shortest pause.
    nextRetry_ = FirstRetry;
    remote_.SetDown(true);
    remote_.SetToolTip(ToolTip);
    SetState(RemoteState::Connected);
}

void RemoteLink::OnConnectFailed(std::uint16_t error) {
    remote_.SetDown(false);
    // A failed retry only waits again; the tool tip and refusedWhy_ change just for an attempt
    // made while the link is not kept.
    if (kept_) {
        RetryLater();
        return;
    }
    remote_.SetToolTip(NoServerToolTip);
    refusedWhy_ = WhyRefused(error);
    SetState(RemoteState::Refused);
}

void RemoteLink::OnClosed() {
    // Without this, the first bytes of the next connection would be joined to the old partial
    // line.
    lines_.Reset();
    remote_.SetDown(false);
    // Only the loss of an established link starts the retries here. Refused and Lost stay as they
    // are, so a disconnect event after a failed attempt does not replace them with Off.
    if (state_ == RemoteState::Connected && kept_) {
        RetryLater();
    } else if (state_ != RemoteState::Refused && state_ != RemoteState::Lost) {
        SetState(RemoteState::Off);
    }
}

void RemoteLink::SetState(RemoteState state) {
    if (state == state_) {
        return;
    }
    // Stored before the callback, so a handler that reads State sees the new value.
    state_ = state;
    if (OnStateChange) {
        OnStateChange();
    }
}

void RemoteLink::RetryLater() {
    retry_.SetInterval(nextRetry_);
    retry_.SetEnabled(true);
    // The pauses run 1000, 2000, 4000, 8000 and 16000 ms, then stay at 30000, since 32000 is over
    // the limit.
    nextRetry_ = std::min(nextRetry_ * 2, LongestRetry);
    SetState(RemoteState::Lost);
}

void RemoteLink::Retry() {
    // The timer is periodic; stopping it makes each pause lead to one attempt, with no tick while
    // that attempt is under way.
    retry_.SetEnabled(false);
    try {
        Connect();
    } catch (...) {
        // Nobody asked for this attempt: the next one may find the server.
        RetryLater();
    }
}

void RemoteLink::StopRetrying() {
    // As in OnRemoteClick, this goes first so that events from the closing socket schedule
    // nothing.
    kept_ = false;
    retry_.SetEnabled(false);
    remote_.SetDown(false);
    socket_.Close();
    SetState(RemoteState::Off);
}

void RemoteLink::OnData() {
    for (const std::string& line : lines_.Feed(socket_.Receive(ReadChunk))) {
        std::optional<std::uint16_t> count;
        char key = ParseRemoteLine(line, count);
        // The order matters: TryTake uses up a token, so it comes last and repeats that the filter
        // drops cost none.
        if (count && PassesRepeatFilter(key, *count) && keyRate_.TryTake()) {
            keys_.OnKey(key);
        }
    }
}
