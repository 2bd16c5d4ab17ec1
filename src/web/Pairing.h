// SPDX-License-Identifier: GPL-3.0-or-later
// Pairing a browser with the web remote. The operator reads a code of
// CodeDigits digits off the window; a browser that sends it gets a token of
// TokenBytes random bytes, and the code is used up: a new one is drawn at
// once. Only the tokens' digests are kept, and they may be kept between
// runs. Wrong codes are bounded per client and for all (WrongCodeLimit), on
// the clock the caller passes; the others are refused unseen. WrongStreak
// wrong codes in a row, from anywhere, draw a new code, so that guesses
// cannot sweep through the codes. The most recent MaxTokens pairings are
// kept.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "web/RandomSource.h"
#include "web/TokenHasher.h"
#include "web/WrongCodeLimit.h"

class Pairing {
  public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t CodeDigits = 6;
    static constexpr std::size_t TokenBytes = 16;
    static constexpr std::size_t MaxTokens = 16;
    // The longest digest text taken back from an earlier run.
    static constexpr std::size_t MaxDigestLength = 128;
    static constexpr int WrongStreak = 10;

    // Draws the first code.
    Pairing(RandomSource& random, TokenHasher& hasher);

    const std::string& Code() const { return code_; }

    struct Answer {
        enum class Outcome { Paired, Wrong, TooMany };
        Outcome outcome = Outcome::Wrong;
        // For Paired: the token, as hexadecimal digits.
        std::string token;
        // Code() is another now.
        bool newCode = false;
    };
    // client: who sent it, as the server tells clients apart.
    Answer Pair(std::string_view code, std::string_view client, Clock::time_point now);

    bool Knows(std::string_view token);
    // The digests of the tokens that pair now, oldest first.
    const std::deque<std::string>& Digests() const { return digests_; }
    // Takes the digests of an earlier run, up to the MaxTokens newest; those
    // that are no digest's text are dropped.
    void Keep(const std::vector<std::string>& digests);
    // Forgets every token and draws a new code.
    void RevokeAll();

  private:
    void DrawCode();

    RandomSource& random_;
    TokenHasher& hasher_;
    std::string code_;
    std::deque<std::string> digests_;
    WrongCodeLimit limit_;
    int wrongInARow_ = 0;
};
