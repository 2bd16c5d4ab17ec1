// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiEventQueue.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<MidiMessage> Event(std::uint8_t data) {
    auto event = std::make_unique<MidiMessage>();
    event->Status = 0xF1;
    event->FirstData = data;
    return event;
}

TEST(MidiEventQueue, FirstInFirstOutAcrossTheRingsEnd) {
    MidiEventQueue queue(3);
    std::uint8_t next = 0;
    std::uint8_t expected = 0;
    for (int round = 0; round < 4; ++round) {
        while (queue.Push(Event(next))) {
            ++next;
        }
        EXPECT_EQ(queue.Size(), 3u);
        for (int i = 0; i < 2; ++i) {
            auto event = queue.Pop();
            ASSERT_NE(event, nullptr);
            EXPECT_EQ(event->FirstData, expected++);
        }
    }
    EXPECT_EQ(queue.Taken(), 8u);
}

TEST(MidiEventQueue, FullDropsTheNewEventAndClearEmpties) {
    MidiEventQueue queue(2);
    EXPECT_TRUE(queue.Push(Event(1)));
    EXPECT_TRUE(queue.Push(Event(2)));
    EXPECT_FALSE(queue.Push(Event(3)));
    EXPECT_EQ(queue.Pop()->FirstData, 1);
    queue.Clear();
    EXPECT_EQ(queue.Size(), 0u);
    EXPECT_EQ(queue.Pop(), nullptr);
    EXPECT_TRUE(queue.Push(Event(4)));
    EXPECT_EQ(queue.Pop()->FirstData, 4);
}

TEST(MidiEventQueue, ZeroCapacityHoldsNothing) {
    MidiEventQueue queue(0);
    EXPECT_FALSE(queue.Push(Event(1)));
    EXPECT_EQ(queue.Pop(), nullptr);
}

}  // namespace
