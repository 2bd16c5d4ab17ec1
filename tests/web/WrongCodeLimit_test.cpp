// SPDX-License-Identifier: GPL-3.0-or-later
// The wrong-code limit: each client has its own burst and refill, all of
// them together a global one that no single client can empty, and the
// clients tracked stay bounded.
#include "web/WrongCodeLimit.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::chrono_literals;
using Limit = WrongCodeLimit;

class AWrongCodeLimit : public ::testing::Test {
  protected:
    // Wrong codes from the client while it may try, up to more than any
    // burst; how many.
    int GuessAll(const std::string& client) {
        int guessed = 0;
        while (guessed <= Limit::GlobalBurst && limit.MayTry(client, now)) {
            limit.Wrong(client, now);
            ++guessed;
        }
        return guessed;
    }

    Limit limit;
    Limit::Clock::time_point now{};
};

TEST_F(AWrongCodeLimit, RefillsEachClientOnItsOwn) {
    EXPECT_EQ(GuessAll("10.0.0.1"), Limit::ClientBurst);
    now += Limit::ClientRefill - 1ms;
    EXPECT_FALSE(limit.MayTry("10.0.0.1", now));
    EXPECT_TRUE(limit.MayTry("10.0.0.2", now));
    now += 1ms;
    EXPECT_EQ(GuessAll("10.0.0.1"), 1);
    // A long quiet gives back the burst, and no more.
    now += 100 * Limit::ClientRefill;
    EXPECT_EQ(GuessAll("10.0.0.1"), Limit::ClientBurst);
}

TEST_F(AWrongCodeLimit, NeverLetsOneClientRefuseAnother) {
    // A whole day of guessing at every chance: the others may still try.
    for (auto end = now + 24h; now < end; now += 1s) {
        GuessAll("10.0.0.66");
        ASSERT_TRUE(limit.MayTry("10.0.0.1", now));
    }
}

TEST_F(AWrongCodeLimit, BoundsEveryoneTogether) {
    int guessed = 0;
    for (int i = 0; i < Limit::GlobalBurst; ++i) {
        guessed += GuessAll("10.0.1." + std::to_string(i));
    }
    EXPECT_EQ(guessed, Limit::GlobalBurst);
    EXPECT_FALSE(limit.MayTry("10.0.2.1", now));
    // From then on, one wrong code per refill from a day of new addresses.
    guessed = 0;
    int client = 0;
    for (auto end = now + 24h; now < end; now += 1s) {
        guessed +=
            GuessAll("10.1." + std::to_string(client / 250) + "." + std::to_string(client % 250));
        ++client;
    }
    EXPECT_LE(guessed, 24h / Limit::GlobalRefill + 1);
    EXPECT_LE(limit.TrackedClients(), Limit::MaxClients);
}

TEST_F(AWrongCodeLimit, KeepsAGuesserTrackedAmongManyOthersAndStaysBounded) {
    GuessAll("10.0.0.66");
    for (int i = 0; i < 4 * static_cast<int>(Limit::MaxClients); ++i) {
        limit.Wrong("10.0." + std::to_string(1 + i / 250) + "." + std::to_string(i % 250), now);
    }
    EXPECT_LE(limit.TrackedClients(), Limit::MaxClients);
    // Once everyone may try again, the guesser still may not.
    now += Limit::GlobalRefill;
    EXPECT_TRUE(limit.MayTry("10.0.0.1", now));
    EXPECT_FALSE(limit.MayTry("10.0.0.66", now));
}

}  // namespace
