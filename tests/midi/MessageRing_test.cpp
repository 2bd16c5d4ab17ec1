// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MessageRing.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A message of that length whose bytes tell its number and their place.
Bytes Message(std::size_t number, std::size_t length) {
    Bytes bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(number * 31 + i);
    }
    return bytes;
}

bool Put(MessageRing& ring, const Bytes& message) {
    return ring.Put(message.data(), message.size());
}

Bytes Take(MessageRing& ring) {
    Bytes bytes(ring.NextLength());
    if (!bytes.empty()) {
        ring.Take(bytes.data());
    }
    return bytes;
}

// Lengths that put the ring's end inside a length, and inside a message,
// again and again on a ring of an odd size.
TEST(AMessageRing, KeepsMessagesWholeAndInOrderAcrossItsEnd) {
    MessageRing ring(23, 100);
    const std::size_t lengths[] = {1, 2, 3, 5, 8, 13, 3, 2, 1, 7};
    std::size_t put = 0;
    std::size_t taken = 0;
    for (int round = 0; round < 50; ++round) {
        while (Put(ring, Message(put, lengths[put % 10]))) {
            ++put;
        }
        ASSERT_GT(put, taken) << "nothing fits at round " << round;
        for (int i = 0; i < 2 && taken < put; ++i, ++taken) {
            ASSERT_EQ(Take(ring), Message(taken, lengths[taken % 10])) << taken;
        }
    }
    for (; taken < put; ++taken) {
        ASSERT_EQ(Take(ring), Message(taken, lengths[taken % 10])) << taken;
    }
    EXPECT_EQ(ring.NextLength(), 0U);
}

TEST(AMessageRing, RefusesWhatDoesNotFitWholeAndTakesItOnceThereIsRoom) {
    MessageRing ring(20, 100);
    EXPECT_FALSE(Put(ring, Message(0, 17))) << "a message and its length take 21 bytes";
    EXPECT_TRUE(Put(ring, Message(1, 10)));
    EXPECT_FALSE(Put(ring, Message(2, 7)));
    EXPECT_TRUE(Put(ring, Message(3, 2))) << "exactly the room left";
    EXPECT_EQ(Take(ring), Message(1, 10));
    EXPECT_TRUE(Put(ring, Message(2, 7)));
    EXPECT_EQ(Take(ring), Message(3, 2));
    EXPECT_EQ(Take(ring), Message(2, 7));
    EXPECT_FALSE(ring.Put(nullptr, 0)) << "an empty message";
    EXPECT_EQ(ring.NextLength(), 0U);
}

TEST(AMessageRing, HoldsNoMoreMessagesThanItsCount) {
    MessageRing ring(1000, 3);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(Put(ring, Message(i, 2)));
    }
    EXPECT_FALSE(Put(ring, Message(3, 2)));
    ring.Skip();
    EXPECT_TRUE(Put(ring, Message(4, 2)));
    EXPECT_EQ(Take(ring), Message(1, 2));
    ring.Clear();
    EXPECT_EQ(ring.NextLength(), 0U);
    EXPECT_TRUE(Put(ring, Message(5, 2)));
    EXPECT_EQ(Take(ring), Message(5, 2));

    MessageRing none(1000, 0);
    EXPECT_FALSE(Put(none, Message(0, 2)));
}

// One thread puts, another takes, as a driver's thread and the window's
// do: every message arrives whole, in order, none twice. The ring's size is
// a prime, so that the messages wrap around its end at every offset. A side
// that must wait sleeps a moment rather than yields: on a loaded core a
// yield may give the other side no turn for a long while.
TEST(AMessageRing, CarriesEveryMessageBetweenTwoThreads) {
    constexpr std::size_t Count = 20000;
    constexpr auto Wait = std::chrono::microseconds(50);
    MessageRing ring(1031, 32);
    std::atomic<bool> giveUp{false};
    std::thread putter([&] {
        for (std::size_t i = 0; i < Count && !giveUp.load(); ++i) {
            const Bytes message = Message(i, 1 + i % 29);
            while (!Put(ring, message) && !giveUp.load()) {
                std::this_thread::sleep_for(Wait);
            }
        }
    });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    std::size_t taken = 0;
    while (taken < Count && std::chrono::steady_clock::now() < deadline) {
        if (ring.NextLength() == 0) {
            std::this_thread::sleep_for(Wait);
            continue;
        }
        const Bytes message = Take(ring);
        if (message != Message(taken, 1 + taken % 29)) {
            ADD_FAILURE() << "message " << taken << " arrived torn or out of order";
            break;
        }
        ++taken;
    }
    giveUp.store(true);
    putter.join();
    EXPECT_EQ(taken, Count);
}

}  // namespace
