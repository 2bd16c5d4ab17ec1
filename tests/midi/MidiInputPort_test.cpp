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

namespace {

Bytes Sysex(std::size_t length) {
    Bytes bytes(length, 0x11);
    bytes.front() = 0xF0;
    bytes.back() = 0xF7;
    return bytes;
}

// Quarter frame with the message number in the data byte, so order shows.
Bytes QuarterFrame(std::size_t n) {
    return {0xF1, static_cast<std::uint8_t>(n & 0x7F)};
}

class MidiInputPortTest : public ::testing::Test {
  protected:
    MidiInputPortTest() {
        midi.inputs = {"Recorder:midi"};
        in = std::make_unique<MidiInputPort>(midi, ui, guard);
        in->OnMidiInput = [this] {
            ++calls;
            if (auto event = in->NextEvent()) {
                events.push_back(std::move(event));
            }
        };
    }

    void OpenAndStart() {
        in->SetProductName("Recorder:midi");
        in->Open();
        ASSERT_TRUE(in->IsOpen());
        in->Start();
    }

    FakeMidiSystem midi;
    FakeUiPoster ui;
    HandlerGuard guard;
    std::unique_ptr<MidiInputPort> in;
    int calls = 0;
    std::vector<std::unique_ptr<MidiMessage>> events;
};

struct Filtered {
    const char* what;
    Bytes message;
    bool kept;
    std::uint8_t status;
    std::uint8_t first;
    std::uint8_t second;
};

class MidiInputFilter : public MidiInputPortTest, public ::testing::WithParamInterface<Filtered> {};

TEST_P(MidiInputFilter, KeepsOrDropsBeforeQueueing) {
    const Filtered& c = GetParam();
    OpenAndStart();
    midi.Inject(c.message);
    ui.RunPending();
    ASSERT_EQ(events.size(), c.kept ? 1u : 0u);
    EXPECT_EQ(calls, c.kept ? 1 : 0);
    if (!c.kept) {
        return;
    }
    const MidiMessage& e = *events[0];
    EXPECT_EQ(e.Status, c.status);
    EXPECT_EQ(e.FirstData, c.first);
    EXPECT_EQ(e.SecondData, c.second);
    if (c.status == 0xF0) {
        EXPECT_EQ(e.SysexBytes, c.message);
        EXPECT_EQ(e.SysexCount, c.message.size());
    } else {
        EXPECT_TRUE(e.SysexBytes.empty());
        EXPECT_EQ(e.SysexCount, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(
    InputMessages, MidiInputFilter,
    ::testing::Values(Filtered{"timing clock", {0xF8}, false, 0, 0, 0},
                      Filtered{"active sensing", {0xFE}, false, 0, 0, 0},
                      Filtered{"quarter frame", {0xF1, 0x25}, true, 0xF1, 0x25, 0},
                      Filtered{"note on", {0x90, 0x40, 0x7F}, true, 0x90, 0x40, 0x7F},
                      Filtered{"program change", {0xC3, 0x05}, true, 0xC3, 0x05, 0},
                      Filtered{"start", {0xFA}, true, 0xFA, 0, 0},
                      Filtered{"mmc play", {0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7}, true, 0xF0, 0, 0},
                      Filtered{"sysex of 4096", Sysex(4096), true, 0xF0, 0, 0},
                      Filtered{"sysex of 4097", Sysex(4097), false, 0, 0, 0},
                      Filtered{"no status byte", {0x40, 0x7F}, false, 0, 0, 0},
                      Filtered{"empty", {}, false, 0, 0, 0}),
    [](const auto& info) {
        std::string name = info.param.what;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) {
                ch = '_';
            }
        }
        return name;
    });

TEST_F(MidiInputPortTest, HandlerRunsOncePerEventWithOneOutstandingWake) {
    OpenAndStart();
    for (std::size_t i = 0; i < 3; ++i) {
        midi.Inject(QuarterFrame(i));
    }
    EXPECT_EQ(ui.Pending(), 1u);
    ui.RunPending();
    EXPECT_EQ(calls, 3);
    ASSERT_EQ(events.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(events[i]->FirstData, i);
    }
    EXPECT_EQ(in->NextEvent(), nullptr);
}

TEST_F(MidiInputPortTest, AnEventTheHandlerLeavesIsDroppedAfterItsRun) {
    OpenAndStart();
    in->OnMidiInput = [this] { ++calls; };
    midi.Inject(QuarterFrame(1));
    midi.Inject(QuarterFrame(2));
    ui.RunPending();
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(in->NextEvent(), nullptr);
}

TEST_F(MidiInputPortTest, FullQueueDropsNewEvents) {
    OpenAndStart();
    ASSERT_EQ(in->Capacity, 1024);
    for (std::size_t i = 0; i < 1030; ++i) {
        midi.Inject(QuarterFrame(i));
    }
    ui.RunPending();
    ASSERT_EQ(events.size(), 1024u);
    EXPECT_EQ(events.back()->FirstData, QuarterFrame(1023)[1]);
    midi.Inject(QuarterFrame(5));
    ui.RunPending();
    ASSERT_EQ(events.size(), 1025u);
    EXPECT_EQ(events.back()->FirstData, 5);
}

TEST_F(MidiInputPortTest, AFloodLetsOtherEventsRunBetweenBatches) {
    OpenAndStart();
    const std::size_t flood = 3 * MidiInputPort::DeliveryBatch;
    for (std::size_t i = 0; i < flood; ++i) {
        midi.Inject(QuarterFrame(i));
    }
    std::size_t seenByOther = 0;
    ui.Post([&] { seenByOther = events.size(); });
    ui.RunPending();
    EXPECT_EQ(seenByOther, MidiInputPort::DeliveryBatch);
    EXPECT_EQ(events.size(), flood);
}

TEST_F(MidiInputPortTest, NothingIsQueuedBeforeStartOrWhileClosed) {
    midi.Inject(QuarterFrame(1));
    in->SetProductName("Recorder:midi");
    in->Open();
    midi.Inject(QuarterFrame(2));
    EXPECT_EQ(ui.Pending(), 0u);
    EXPECT_EQ(in->NextEvent(), nullptr);
    in->Start();
    midi.Inject(QuarterFrame(3));
    ui.RunPending();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]->FirstData, 3);
}

TEST_F(MidiInputPortTest, CloseDropsWhatIsQueued) {
    OpenAndStart();
    midi.Inject(QuarterFrame(1));
    midi.Inject(QuarterFrame(2));
    in->Close();
    EXPECT_EQ(in->NextEvent(), nullptr);
    in->Open();
    in->Start();
    ui.RunPending();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(in->NextEvent(), nullptr);
}

TEST_F(MidiInputPortTest, HandlerThatClosesThePortEndsTheDelivery) {
    OpenAndStart();
    in->OnMidiInput = [this] {
        ++calls;
        in->Close();
    };
    for (std::size_t i = 0; i < 5; ++i) {
        midi.Inject(QuarterFrame(i));
    }
    ui.RunPending();
    EXPECT_EQ(calls, 1);
}

TEST_F(MidiInputPortTest, AWakeAfterTheComponentIsFreedDoesNothing) {
    OpenAndStart();
    midi.Inject(QuarterFrame(1));
    ASSERT_EQ(ui.Pending(), 1u);
    in.reset();
    EXPECT_EQ(ui.RunPending(), 1);
    EXPECT_EQ(calls, 0);
}

TEST_F(MidiInputPortTest, EveryMessageFromTheDriverThreadArrivesInOrder) {
    OpenAndStart();
    constexpr std::size_t count = 1000;  // below Capacity: none may be dropped
    std::atomic<bool> done{false};
    std::thread driver([this, &done] {
        for (std::size_t i = 0; i < count; ++i) {
            midi.Inject({0x90, static_cast<std::uint8_t>(i & 0x7F),
                         static_cast<std::uint8_t>((i >> 7) & 0x7F)});
        }
        done.store(true);
    });
    while (!done.load()) {
        ui.RunPending();
        std::this_thread::yield();
    }
    driver.join();
    ui.RunPending();
    ASSERT_EQ(events.size(), count);
    for (std::size_t i = 0; i < count; ++i) {
        ASSERT_EQ(events[i]->FirstData | (events[i]->SecondData << 7), i) << i;
    }
}

}  // namespace
