// SPDX-License-Identifier: GPL-3.0-or-later
// Pairing a browser with the web remote. The operator reads a code of
// CodeDigits digits off the window; a browser that sends it gets a token of
// TokenBytes random bytes, and the code is used up: a new one is drawn at
// once. Only the tokens' digests are kept, and they may be kept between
// runs. Wrong codes are bounded: after
// WrongBurst of them, one more is looked at per WrongRefill, on the clock
// the caller passes, and the others are refused unseen. The most recent
// MaxTokens pairings are kept.
#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "web/RandomSource.h"
#include "web/TokenHasher.h"

class Pairing {
  public:
    using Clock = std::chrono::steady_clock;

    static constexpr std::size_t CodeDigits = 6;
    static constexpr std::size_t TokenBytes = 16;
    static constexpr std::size_t MaxTokens = 16;
    // The longest digest text taken back from an earlier run.
    static constexpr std::size_t MaxDigestLength = 128;
    static constexpr int WrongBurst = 5;
    static constexpr Clock::duration WrongRefill = std::chrono::seconds(12);

    // Draws the first code.
    Pairing(RandomSource& random, TokenHasher& hasher);

    const std::string& Code() const { return code_; }

    struct Answer {
        enum class Outcome { Paired, Wrong, TooMany };
        Outcome outcome = Outcome::Wrong;
        // For Paired: the token, as hexadecimal digits.
        std::string token;
    };
    Answer Pair(std::string_view code, Clock::time_point now);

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
    bool TakeAttempt(Clock::time_point now);

    RandomSource& random_;
    TokenHasher& hasher_;
    std::string code_;
    std::deque<std::string> digests_;
    int attempts_ = WrongBurst;
    Clock::time_point refilled_{};
    bool clockStarted_ = false;
};
