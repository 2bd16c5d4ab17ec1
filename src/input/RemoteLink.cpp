// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/RemoteLink.h"

#include "input/Remote.h"

RemoteLink::RemoteLink(SpeedButton& remote, KeyCommands& keys, EventPump& pump,
                       SocketFactory& sockets, TimerFactory& timers, HandlerGuard& guard)
    : remote_(remote),
      keys_(keys),
      pump_(pump),
      socket_(sockets, timers, guard),
      keyRate_(KeyBurst, 1000 / KeysPerSecond, timers, guard) {
    socket_.OnConnected = [this] { OnConnected(); };
    socket_.OnErrorOccurred = [this](std::uint16_t) { OnConnectFailed(); };
    socket_.OnDisconnected = [this] { OnClosed(); };
    socket_.OnReadyRead = [this] { OnData(); };
}

void RemoteLink::OnRemoteClick() {
    if (socket_.State() != SocketState::Unconnected) {
        socket_.Close();
        return;
    }
    try {
        socket_.ConnectToHost(ServerHost, ServerPort);
    } catch (...) {
        // The press has toggled the lamp; it shows whether the link is in use.
        remote_.SetDown(socket_.State() != SocketState::Unconnected);
        throw;
    }
    while (socket_.State() == SocketState::Connecting && !pump_.Terminated()) {
        pump_.ProcessPendingEvents();
    }
}

void RemoteLink::OnConnected() {
    remote_.SetDown(true);
    remote_.SetToolTip(ToolTip);
}

void RemoteLink::OnConnectFailed() {
    remote_.SetDown(false);
    remote_.SetToolTip(NoServerToolTip);
}

void RemoteLink::OnClosed() {
    lines_.Reset();
    remote_.SetDown(false);
}

void RemoteLink::OnData() {
    for (const std::string& line : lines_.Feed(socket_.Receive(ReadChunk))) {
        std::optional<std::uint16_t> count;
        char key = ParseRemoteLine(line, count);
        if (count && PassesRepeatFilter(key, *count) && keyRate_.TryTake()) {
            keys_.OnKey(key);
        }
    }
}
