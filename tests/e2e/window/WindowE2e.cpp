// SPDX-License-Identifier: GPL-3.0-or-later
#include "WindowE2e.h"

#include "EventLoop.h"

// Settings naming the peer's ports must be written before the start; later waits poll the peer's
// message list.
void WindowE2e::StartOnPeer() {
    // Crossed over: the program's output feeds the peer's input.
    WriteSettings({{"MidiOut", QString::fromStdString(peer.InputName())},
                   {"MidiIn", QString::fromStdString(peer.OutputName())}});
    Start();
    ASSERT_TRUE(Controller().input.IsOpen());
    ASSERT_TRUE(Controller().output.IsOpen());
    ASSERT_TRUE(peer.AwaitOutputLink());
    ASSERT_TRUE(peer.AwaitInputLink());
}

bool WindowE2e::AwaitReceived(std::size_t count) {
    // The total is cumulative, so earlier messages count too.
    return RunUntil([&] { return peer.Received().size() >= count; });
}
