// SPDX-License-Identifier: GPL-3.0-or-later
// The program's JACK client. Joining takes tens of milliseconds, and a
// patchbay knows the program by its one client, so listing the ports again
// and again, and opening them, must reuse that client instead of joining
// anew; and the client never takes another name than the program's.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "JackClientWatch.h"
#include "JackPeer.h"
#include "eventloop/adapters/QtTimerFactory.h"
#include "eventloop/adapters/QtUiPoster.h"
#include "midi/MidiInputPort.h"
#include "midi/MidiOutputPort.h"
#include "midi/adapters/linux/LinuxMidiSystem.h"

namespace {

using Names = std::vector<std::string>;

bool Holds(const Names& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

TEST(ListingAndOpeningPorts, JoinOnlyOnce) {
    JackPeer peer;
    JackClientWatch watch;
    ASSERT_TRUE(watch.Ready());
    QtUiPoster ui;
    QtTimerFactory timers;
    LinuxMidiSystem midi;

    for (int i = 0; i < 5; ++i) {
        midi.OutputNames();
        midi.InputNames();
    }
    EXPECT_EQ(watch.Joined(), Names{"Kestrune"}) << "listing joins once";

    MidiOutputPort output{midi};
    HandlerGuard guard;
    MidiInputPort input{midi, ui, timers, guard};
    output.SetDeviceName(peer.InputName());
    output.Open();
    input.SetDeviceName(peer.OutputName());
    input.Open();
    ASSERT_TRUE(output.IsOpen());
    ASSERT_TRUE(input.IsOpen());
    // The ports open on threads of their own.
    ASSERT_TRUE(peer.AwaitInputLink());
    ASSERT_TRUE(peer.AwaitOutputLink());
    EXPECT_EQ(watch.Joined(), Names{}) << "the ports open on the client that listed";
}

// Another client holds the program's name: the program joins under no other
// name, says why no port is there, and joins once the name is free.
TEST(TheProgramsJackClient, WaitsForItsNameWhileAnotherClientHoldsIt) {
    JackPeer peer;
    auto holder = std::make_unique<JackPeer>("Kestrune");
    JackClientWatch watch;
    ASSERT_TRUE(watch.Ready());
    LinuxMidiSystem midi;
    EXPECT_FALSE(Holds(midi.OutputNames(), peer.InputName()));
    EXPECT_NE(midi.Unreachable().find("\"Kestrune\""), std::string::npos) << midi.Unreachable();
    EXPECT_EQ(midi.Server(), MidiSystem::ServerLink::None);
    std::atomic<int> changes{0};
    midi.WatchDevices([&] { ++changes; });

    holder.reset();
    // Nobody asks: the system joins by itself and tells.
    ASSERT_TRUE(RunUntil([&] { return changes.load() > 0; }));
    EXPECT_EQ(midi.Server(), MidiSystem::ServerLink::Joined);
    EXPECT_TRUE(Holds(midi.OutputNames(), peer.InputName()));
    EXPECT_EQ(midi.Unreachable(), "");
    midi.WatchDevices(nullptr);
    EXPECT_EQ(watch.Joined(), Names{"Kestrune"});
}

}  // namespace
