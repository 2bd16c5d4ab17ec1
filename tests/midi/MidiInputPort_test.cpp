// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiInputPort.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/FakeMidiSystem.h"
#include "support/FakeUiPoster.h"
#include "support/ManualClock.h"

namespace {

// Drives a MIDI input port from both of its ends, with a fake driver and a fake UI queue. Inject
// plays the driver: the port filters the message, queues it and posts a wake to the UI. The
// handler sees nothing until RunPending runs that wake, so tests inject first, run second and then
// look at the recorded calls and events. The port takes messages only once it has been named,
// opened and started, and closing it discards what is queued.
Bytes Sysex(std::size_t length) {
    Bytes bytes(length, 0x11);
    // The length must be at least 2: with 1, the F7 would overwrite the F0, and an empty vector
    // has no front to write to.
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}

// Quarter frame with the message number in the data byte, so order shows.
Bytes QuarterFrame(std::size_t n) {
    // The mask keeps the data byte below 0x80, so numbers repeat every 128 messages: 1023 gives
    // 0x7F and 128 gives 0 again.
    return {0xF1, static_cast<std::uint8_t>(n & 0x7F)};
}

class AMidiInputPort : public ::testing::Test {
  protected:
    AMidiInputPort() {
        midi.inputs = {"Recorder:midi"};
        in = std::make_unique<MidiInputPort>(midi, ui, clock, guard);
        in->OnMidiInput = [this](const MidiMessage& message) {
            ++calls;
            events.push_back(message);
        };
    }

    // A failed ASSERT leaves only this helper: Start is skipped, but the calling test carries on.
    void OpenAndStart() {
        in->SetDeviceName("Recorder:midi");
        in->Open();
        ASSERT_TRUE(in->IsOpen());
        in->Start();
    }

    // The window's thread looks into the ring, and takes the rest of a flood
    // in the looks it posts.
    void Look() {
        clock.Advance(MidiInputPort::QuietPollInterval);
        ui.RunPending();
    }

    FakeMidiSystem midi;
    FakeUiPoster ui;
    ManualClock clock;
    HandlerGuard guard;
    std::unique_ptr<MidiInputPort> in;
    int calls = 0;
    std::vector<MidiMessage> events;
};

struct Filtered {
    const char* what;
    Bytes message;
    bool kept;  // handed over whole, or not at all
};

// Adds parameters to the existing fixture; TestWithParam would bring in a second Test base.
class MidiInputFilter : public AMidiInputPort, public ::testing::WithParamInterface<Filtered> {};

TEST_P(MidiInputFilter, KeepsOrDropsBeforeQueueing) {
    const Filtered& c = GetParam();
    OpenAndStart();
    midi.Inject(c.message);
    Look();
    EXPECT_EQ(events, c.kept ? std::vector<MidiMessage>{c.message} : std::vector<MidiMessage>{});
    EXPECT_EQ(calls, c.kept ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    InputMessages, MidiInputFilter,
    ::testing::Values(
        Filtered{"timing clock", {0xF8}, false}, Filtered{"active sensing", {0xFE}, false},
        Filtered{"quarter frame", {0xF1, 0x25}, true},
        Filtered{"note on", {0x90, 0x40, 0x7F}, true},
        Filtered{"program change", {0xC3, 0x05}, true}, Filtered{"start", {0xFA}, true},
        Filtered{"mmc play", {0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7}, true},
        Filtered{"sysex of 4096", Sysex(4096), true}, Filtered{"sysex of 4097", Sysex(4097), false},
        Filtered{"no status byte", {0x40, 0x7F}, false}, Filtered{"empty", {}, false}),
    [](const auto& info) {
        // Test names may hold only letters, digits and underscores, so "timing clock" becomes
        // "timing_clock". The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST_F(AMidiInputPort, HandsOverWhatCameAtItsNextLookInOrderAndPostsNothingMeanwhile) {
    OpenAndStart();
    for (std::size_t i = 0; i < 3; ++i) {
        midi.Inject(QuarterFrame(i));
    }
    EXPECT_EQ(ui.Pending(), 0U) << "the driver's thread posted to the window's";
    clock.Advance(MidiInputPort::QuietPollInterval - 1);
    EXPECT_EQ(calls, 0);
    clock.Advance(1);
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(events.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i], QuarterFrame(i));
    }
}

// The pace changes at the look that finds input, and at the one that finds
// the input quiet for long enough: each restarts the period from there.
TEST_F(AMidiInputPort, LooksOftenWhileInputComesAndSeldomOnceItIsQuiet) {
    constexpr int Fast = MidiInputPort::PollInterval;
    constexpr int Slow = MidiInputPort::QuietPollInterval;
    OpenAndStart();
    midi.Inject(QuarterFrame(0));
    clock.Advance(Slow);
    ASSERT_EQ(calls, 1) << "the first look";
    for (std::size_t i = 1; i < 5; ++i) {
        midi.Inject(QuarterFrame(i));
        clock.Advance(Fast);
        EXPECT_EQ(calls, static_cast<int>(i + 1)) << "input comes: a look each " << Fast << " ms";
    }
    // Quiet from the last look on; the look that ends the quiet time is
    // the last one of the fast pace.
    constexpr int FastLooks = (MidiInputPort::QuietAfter + Fast - 1) / Fast;
    clock.Advance(FastLooks * Fast);
    midi.Inject(QuarterFrame(5));
    clock.Advance(Fast);
    EXPECT_EQ(calls, 5) << "still looking each " << Fast << " ms once quiet";
    clock.Advance(Slow - Fast);
    EXPECT_EQ(calls, 6) << "no look within " << Slow << " ms once quiet";
}

TEST_F(AMidiInputPort, LooksOnlyWhileStarted) {
    EXPECT_EQ(clock.RunningTimers(), 0);
    in->SetDeviceName("Recorder:midi");
    in->Open();
    EXPECT_EQ(clock.RunningTimers(), 0);
    in->Start();
    EXPECT_EQ(clock.RunningTimers(), 1);
    in->Close();
    EXPECT_EQ(clock.RunningTimers(), 0);
}

TEST_F(AMidiInputPort, DropsMessagesWithoutAHandlerInsteadOfKeepingThem) {
    OpenAndStart();
    auto handler = std::move(in->OnMidiInput);
    in->OnMidiInput = nullptr;
    midi.Inject(QuarterFrame(1));
    midi.Inject(QuarterFrame(2));
    Look();
    in->OnMidiInput = std::move(handler);
    midi.Inject(QuarterFrame(3));
    Look();
    EXPECT_EQ(events, std::vector<MidiMessage>{QuarterFrame(3)});
}

TEST_F(AMidiInputPort, DropsNewEventsWhenItsQueueIsFull) {
    OpenAndStart();
    ASSERT_EQ(in->Capacity, 1024);
    for (std::size_t i = 0; i < 1030; ++i) {
        midi.Inject(QuarterFrame(i));
    }
    Look();
    ASSERT_EQ(events.size(), 1024u);
    EXPECT_EQ(events.back(), QuarterFrame(1023));
    midi.Inject(QuarterFrame(5));
    Look();
    ASSERT_EQ(events.size(), 1025u);
    EXPECT_EQ(events.back(), QuarterFrame(5));
}

// The queue holds Capacity short messages, but long System Exclusive ones
// only as far as its room goes: always one of the longest kept, whatever
// else waits, and more while the room lasts, each whole.
TEST_F(AMidiInputPort, KeepsLongSysexAsFarAsItsRoomGoes) {
    const auto longest = static_cast<std::size_t>(in->SysexBufferSize);
    OpenAndStart();
    for (std::size_t i = 0; i < 1023; ++i) {
        midi.Inject(QuarterFrame(i));
    }
    midi.Inject(Sysex(longest));
    Look();
    ASSERT_EQ(events.size(), 1024U);
    EXPECT_EQ(events.back(), Sysex(longest));

    events.clear();
    for (int i = 0; i < 40; ++i) {
        midi.Inject(Sysex(longest));
    }
    Look();
    EXPECT_GE(events.size(), 8U) << "less than Capacity short messages' room";
    EXPECT_LT(events.size(), 40U) << "the room is not bounded";
    EXPECT_EQ(events, std::vector<MidiMessage>(events.size(), Sysex(longest)));
}

TEST_F(AMidiInputPort, LetsOtherEventsRunBetweenTheBatchesOfAFlood) {
    OpenAndStart();
    const std::size_t flood = 3 * MidiInputPort::DeliveryBatch;
    for (std::size_t i = 0; i < flood; ++i) {
        midi.Inject(QuarterFrame(i));
    }
    std::size_t seenByOther = 0;
    ui.Post([&] { seenByOther = events.size(); });
    Look();
    EXPECT_EQ(seenByOther, MidiInputPort::DeliveryBatch);
    EXPECT_EQ(events.size(), flood);
}

TEST_F(AMidiInputPort, QueuesNothingBeforeStartOrWhileClosed) {
    midi.Inject(QuarterFrame(1));
    in->SetDeviceName("Recorder:midi");
    in->Open();
    midi.Inject(QuarterFrame(2));
    Look();
    EXPECT_EQ(calls, 0);
    in->Start();
    midi.Inject(QuarterFrame(3));
    Look();
    EXPECT_EQ(events, std::vector<MidiMessage>{QuarterFrame(3)});
}

TEST_F(AMidiInputPort, DropsWhatIsQueuedWhenClosed) {
    OpenAndStart();
    midi.Inject(QuarterFrame(1));
    midi.Inject(QuarterFrame(2));
    in->Close();
    in->Open();
    in->Start();
    Look();
    EXPECT_EQ(calls, 0);
    midi.Inject(QuarterFrame(3));
    Look();
    EXPECT_EQ(events, std::vector<MidiMessage>{QuarterFrame(3)});
}

TEST_F(AMidiInputPort, EndsTheDeliveryWhenItsHandlerClosesIt) {
    OpenAndStart();
    in->OnMidiInput = [this](const MidiMessage&) {
        ++calls;
        in->Close();
    };
    for (std::size_t i = 0; i < 5; ++i) {
        midi.Inject(QuarterFrame(i));
    }
    Look();
    Look();
    EXPECT_EQ(calls, 1);
}

TEST_F(AMidiInputPort, IgnoresALookPostedBeforeThePortIsFreed) {
    OpenAndStart();
    for (std::size_t i = 0; i < 2 * MidiInputPort::DeliveryBatch; ++i) {
        midi.Inject(QuarterFrame(i));
    }
    clock.Advance(MidiInputPort::QuietPollInterval);
    ASSERT_EQ(ui.Pending(), 1u);
    in.reset();
    EXPECT_EQ(ui.RunPending(), 1);
    EXPECT_EQ(events.size(), MidiInputPort::DeliveryBatch);
}

TEST_F(AMidiInputPort, DeliversEveryMessageFromTheDriverThreadInOrder) {
    OpenAndStart();
    constexpr std::size_t Count = 1000;  // below Capacity: none may be dropped
    std::atomic<bool> done{false};
    std::thread driver([this, &done] {
        for (std::size_t i = 0; i < Count; ++i) {
            midi.Inject({0x90, static_cast<std::uint8_t>(i & 0x7F),
                         static_cast<std::uint8_t>((i >> 7) & 0x7F)});
        }
        done.store(true);
    });
    while (!done.load()) {
        Look();
        std::this_thread::yield();
    }
    driver.join();
    Look();
    ASSERT_EQ(events.size(), Count);
    for (std::size_t i = 0; i < Count; ++i) {
        ASSERT_EQ(events[i][1] | (events[i][2] << 7), i) << i;
    }
}

}  // namespace
