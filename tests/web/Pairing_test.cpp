// SPDX-License-Identifier: GPL-3.0-or-later
// Pairing: the code is used up by its pairing, a guesser is refused alone,
// a streak of wrong codes changes the code, only digests of the tokens are
// kept, and revoking forgets them.
#include "web/Pairing.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>

namespace {

using namespace std::chrono_literals;
using Outcome = Pairing::Answer::Outcome;

// Two clients at different addresses, so that a limit on one of them can be told from a limit on
// everybody.
const char* const Phone = "192.168.1.30";
const char* const Stranger = "192.168.1.66";

// Hands out the bytes it holds, then counts up from 0.
class ScriptedRandom : public RandomSource {
  public:
    // Bytes are taken one at a time, so what is left of the script carries over to the next call,
    // whatever length is asked for. The counter wraps from 255 to 0, so it cannot run out, and
    // every run draws the same bytes.
    void Fill(std::span<std::byte> bytes) override {
        for (std::byte& b : bytes) {
            if (!script.empty()) {
                b = std::byte{script.front()};
                script.pop_front();
            } else {
                b = std::byte{next++};
            }
        }
    }
    std::deque<unsigned char> script;
    unsigned char next = 0;
};

// Not a real digest: what a test needs is to see what is hashed and kept.
class MarkingHasher : public TokenHasher {
  public:
    // The token is noted in the order of the calls, which lets a test ask what was hashed first.
    std::string Hash(std::string_view token) override {
        hashed.emplace_back(token);
        return "digest of " + std::string(token);
    }
    std::vector<std::string> hashed;
};

// GoogleTest builds this anew for each test, so no script, counter or hashed token leaks from one
// to the next. The time is not moved on by any test, so all tries fall at one instant and no limit
// wears off between them.
class APairing : public ::testing::Test {
  protected:
    ScriptedRandom random;
    MarkingHasher hasher;
    Pairing::Clock::time_point now{};
};

TEST_F(APairing, DrawsEachDigitEvenlyFromTheSystemsBytes) {
    // 250 to 255 would favour 0 to 5, so they are drawn again.
    random.script = {250, 255, 13, 9, 249, 0, 100, 42};
    // The script has to be filled before this line, as the constructor draws the first code. 250
    // and 255 are skipped and the rest are taken modulo 10: 13, 9, 249, 0, 100, 42 give 3, 9, 9,
    // 0, 0, 2.
    const Pairing pairing(random, hasher);
    EXPECT_EQ(pairing.Code(), "399002");
}

TEST_F(APairing, GivesATokenForTheCodeOnceAndKnowsItsHolderAfter) {
    Pairing pairing(random, hasher);
    const std::string code = pairing.Code();

    const Pairing::Answer answer = pairing.Pair(code, Phone, now);
    ASSERT_EQ(answer.outcome, Outcome::Paired);
    // Two hex digits for each byte.
    ASSERT_EQ(answer.token.size(), 2 * Pairing::TokenBytes);
    EXPECT_EQ(answer.token.find_first_not_of("0123456789abcdef"), std::string::npos);
    // Pairing replaces the code, so a second try with the old one is merely wrong, even from the
    // client that has just paired.
    EXPECT_NE(pairing.Code(), code);
    EXPECT_EQ(pairing.Pair(code, Phone, now).outcome, Outcome::Wrong);

    EXPECT_TRUE(pairing.Knows(answer.token));
    std::string forged = answer.token;
    // Changes the last digit to another valid one, so the forged token keeps its length and
    // alphabet and can fail only by its value.
    forged.back() = forged.back() == '0' ? '1' : '0';
    EXPECT_FALSE(pairing.Knows(forged));
    EXPECT_FALSE(pairing.Knows(""));
    EXPECT_FALSE(pairing.Knows(answer.token + "0"));
    // Only the hasher ever saw the token: what is kept is its digest.
    EXPECT_EQ(hasher.hashed.front(), answer.token);
}

TEST_F(APairing, RefusesAGuesserUnseenButNotTheOthers) {
    Pairing pairing(random, hasher);
    const std::string right = pairing.Code();
    // Picks a code sure to differ from the right one, whatever was drawn.
    const std::string wrong = right == "000000" ? "000001" : "000000";
    for (int i = 0; i < WrongCodeLimit::ClientBurst; ++i) {
        ASSERT_EQ(pairing.Pair(wrong, Stranger, now).outcome, Outcome::Wrong) << i;
    }
    // Even the right code is refused here, so a client past its burst learns nothing from further
    // guesses.
    EXPECT_EQ(pairing.Pair(right, Stranger, now).outcome, Outcome::TooMany);
    // This needs ClientBurst to be smaller than WrongStreak; otherwise the stranger's wrong tries
    // would already have changed the code.
    EXPECT_EQ(pairing.Pair(right, Phone, now).outcome, Outcome::Paired);
}

TEST_F(APairing, DrawsANewCodeAfterAStreakOfWrongOnesFromAnywhere) {
    Pairing pairing(random, hasher);
    const std::string first = pairing.Code();
    const std::string wrong = first == "000000" ? "000001" : "000000";
    // A right code ends a streak: the next one starts from nothing.
    for (int i = 1; i < Pairing::WrongStreak; ++i) {
        // Counting from 1 makes WrongStreak - 1 tries, one short of a change. They are split
        // between two clients, so each spends about half of them.
        ASSERT_FALSE(pairing.Pair(wrong, i % 2 == 0 ? Phone : Stranger, now).newCode) << i;
    }
    // A third address, with no wrong tries of its own to hold it back.
    const Pairing::Answer paired = pairing.Pair(first, "192.168.1.31", now);
    ASSERT_EQ(paired.outcome, Outcome::Paired);
    EXPECT_TRUE(paired.newCode);

    const std::string second = pairing.Code();
    Pairing::Answer answer;
    for (int i = 0; i < Pairing::WrongStreak; ++i) {
        // Each try has its own address, so the limit per client stays out of the way and the
        // shared streak is what counts. Should the new code happen to equal the wrong one, the
        // first code serves instead, since it is known to differ from it.
        answer = pairing.Pair(second == wrong ? first : wrong, "10.0.0." + std::to_string(i), now);
        ASSERT_EQ(answer.outcome, Outcome::Wrong) << i;
        ASSERT_EQ(answer.newCode, i + 1 == Pairing::WrongStreak) << i;
    }
    EXPECT_NE(pairing.Code(), second);
    EXPECT_EQ(pairing.Pair(second, Phone, now).outcome, Outcome::Wrong);
}

TEST_F(APairing, ForgetsEveryTokenOnRevokeAndTheOldestBeyondTheMost) {
    Pairing pairing(random, hasher);
    std::vector<std::string> tokens;
    // The loop runs MaxTokens + 1 times, so exactly one token, the oldest, is pushed out. The code
    // is read afresh on each pass because the pairing before it used up the last one.
    for (std::size_t i = 0; i <= Pairing::MaxTokens; ++i) {
        const Pairing::Answer answer = pairing.Pair(pairing.Code(), Phone, now);
        ASSERT_EQ(answer.outcome, Outcome::Paired) << i;
        tokens.push_back(answer.token);
    }
    EXPECT_FALSE(pairing.Knows(tokens.front()));
    EXPECT_TRUE(pairing.Knows(tokens[1]));
    EXPECT_TRUE(pairing.Knows(tokens.back()));

    const std::string code = pairing.Code();
    // Revoking also draws a new code, so one already read from the screen no longer pairs.
    pairing.RevokeAll();
    EXPECT_FALSE(pairing.Knows(tokens.back()));
    EXPECT_NE(pairing.Code(), code);
}

TEST_F(APairing, TakesBackTheDigestsOfAnEarlierRunAndNothingElse) {
    // Its digests are hex digits throughout, "ab" and then the token's own, so that Keep can take
    // them back. The text MarkingHasher returns has spaces and other letters in it.
    class HexHasher : public TokenHasher {
      public:
        std::string Hash(std::string_view token) override { return "ab" + std::string(token); }
    } hex;
    Pairing earlier(random, hex);
    const std::string held = earlier.Pair(earlier.Code(), Phone, now).token;
    Pairing later(random, hex);
    EXPECT_FALSE(later.Knows(held));
    // One of the four is taken. The last is made of hex digits alone, so it is its length that
    // rules it out.
    later.Keep({earlier.Digests().front(), "not a digest", "", std::string(200, 'a')});
    EXPECT_EQ(later.Digests().size(), 1U);
    EXPECT_TRUE(later.Knows(held));
}

}  // namespace
