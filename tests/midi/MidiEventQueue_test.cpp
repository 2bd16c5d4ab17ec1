// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiEventQueue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

// Checks that a bounded queue of MIDI messages keeps their order while its slots are reused,
// refuses a push when full, and can be used again after Clear.
MidiMessage Event(std::uint8_t data) {
    return {0xF1, data};
}

TEST(MidiEventQueue, IsFirstInFirstOutAcrossTheRingsEnd) {
    MidiEventQueue queue(3);
    std::uint8_t next = 0;
    std::uint8_t expected = 0;
    for (int round = 0; round < 4; ++round) {
        // A refused push leaves next unchanged, so the same number is tried again after the pops:
        // round 0 queues 0, 1 and 2, and each later round adds two more.
        while (queue.Push(Event(next))) {
            ++next;
        }
        EXPECT_EQ(queue.Size(), 3u);
        for (int i = 0; i < 2; ++i) {
            EXPECT_EQ(queue.Pop(), Event(expected++));
        }
    }
}

TEST(MidiEventQueue, DropsTheNewEventWhenFullAndEmptiesOnClear) {
    MidiEventQueue queue(2);
    EXPECT_TRUE(queue.Push(Event(1)));
    EXPECT_TRUE(queue.Push(Event(2)));
    EXPECT_FALSE(queue.Push(Event(3)));
    EXPECT_EQ(queue.Pop(), Event(1));
    queue.Clear();
    EXPECT_EQ(queue.Size(), 0u);
    EXPECT_EQ(queue.Pop(), std::nullopt);
    EXPECT_TRUE(queue.Push(Event(4)));
    EXPECT_EQ(queue.Pop(), Event(4));
}

TEST(MidiEventQueue, HoldsNothingWithZeroCapacity) {
    MidiEventQueue queue(0);
    EXPECT_FALSE(queue.Push(Event(1)));
    EXPECT_EQ(queue.Pop(), std::nullopt);
}

}  // namespace
