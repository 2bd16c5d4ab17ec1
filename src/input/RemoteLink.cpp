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
    socket_.OnSessionConnected = [this](std::uint16_t error) { OnConnected(error); };
    socket_.OnSessionClosed = [this](std::uint16_t) { OnClosed(); };
    socket_.OnDataAvailable = [this](std::uint16_t) { OnData(); };
}

void RemoteLink::OnRemoteClick() {
    if (socket_.State() != SocketState::Closed) {
        socket_.Close();
        return;
    }
    socket_.SetProto("tcp");
    socket_.SetPort("8765");
    socket_.SetAddr("localhost");
    try {
        socket_.Connect();
    } catch (...) {
        // The press has toggled the lamp; it shows whether the link is in use.
        remote_.SetDown(socket_.State() != SocketState::Closed);
        throw;
    }
    while (socket_.State() == SocketState::Connecting && !pump_.Terminated()) {
        pump_.ProcessPendingEvents();
    }
}

void RemoteLink::OnConnected(std::uint16_t error) {
    remote_.SetDown(error == 0);
    remote_.SetToolTip(error == 0 ? "" : NoServerToolTip);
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
