// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/Pairing.h"

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

// One digit from 0 to 9 with every digit equally likely: bytes of 250 and
// above are drawn again.
char DrawDigit(RandomSource& random) {
    // 250 is 25 times 10, so each digit comes from exactly 25 byte values. Without the redraw, 250
    // to 255 would give 0 to 5 a 26th.
    std::array<std::byte, 1> byte{};
    do {
        random.Fill(byte);
    } while (std::to_integer<unsigned>(byte[0]) >= 250);
    return static_cast<char>('0' + std::to_integer<unsigned>(byte[0]) % 10);
}

// Two lower-case digits for each byte, high half first: 0x3F becomes "3f". Knows relies on that
// length.
std::string Hex(std::span<const std::byte> bytes) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (const std::byte b : bytes) {
        const auto value = std::to_integer<unsigned>(b);
        text += Digits[value >> 4];
        text += Digits[value & 0xF];
    }
    return text;
}

// Compares every character, so that how long a comparison takes tells
// nothing of where the texts differ.
bool SameText(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    unsigned difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i) {
        difference |= static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]);
    }
    return difference == 0;
}

}  // namespace

Pairing::Pairing(RandomSource& random, TokenHasher& hasher) : random_(random), hasher_(hasher) {
    DrawCode();
}

void Pairing::DrawCode() {
    // The streak belongs to the code, so it starts again with each new one.
    wrongInARow_ = 0;
    code_.clear();
    while (code_.size() < CodeDigits) {
        code_ += DrawDigit(random_);
    }
}

Pairing::Answer Pairing::Pair(std::string_view code, std::string_view client,
                              Clock::time_point now) {
    // Asked before the code is compared: a client over its limit is refused even with the right
    // code, and that try does not add to the streak.
    if (!limit_.MayTry(client, now)) {
        return {Answer::Outcome::TooMany, {}, false};
    }
    if (!SameText(code, code_)) {
        limit_.Wrong(client, now);
        // Counts wrong codes from all clients together, while limit_ is given the client. The last
        // field of the answer is true just where a new code was drawn.
        if (++wrongInARow_ < WrongStreak) {
            return {Answer::Outcome::Wrong, {}, false};
        }
        DrawCode();
        return {Answer::Outcome::Wrong, {}, true};
    }
    std::array<std::byte, TokenBytes> bytes{};
    random_.Fill(bytes);
    std::string token = Hex(bytes);
    // Only the hash is kept; the token itself leaves with the answer and cannot be read back from
    // here.
    digests_.push_back(hasher_.Hash(token));
    // New digests go to the back, so the one dropped from the front is the oldest pairing.
    if (digests_.size() > MaxTokens) {
        digests_.pop_front();
    }
    // Each code pairs once: the next device needs the new one.
    DrawCode();
    return {Answer::Outcome::Paired, std::move(token), true};
}

bool Pairing::Knows(std::string_view token) {
    if (token.size() != 2 * TokenBytes) {
        return false;
    }
    const std::string digest = hasher_.Hash(token);
    bool known = false;
    for (const std::string& kept : digests_) {
        // No early exit on a match, so the time taken does not tell which digest matched.
        known |= SameText(kept, digest);
    }
    return known;
}

void Pairing::Keep(const std::vector<std::string>& digests) {
    digests_.clear();
    for (const std::string& digest : digests) {
        // Entries that are empty, too long or not lower-case hex are skipped, and the rest still
        // load.
        if (!digest.empty() && digest.size() <= MaxDigestLength &&
            digest.find_first_not_of("0123456789abcdef") == std::string::npos) {
            digests_.push_back(digest);
        }
    }
    // Keeps the last MaxTokens entries, so the list must come oldest first.
    while (digests_.size() > MaxTokens) {
        digests_.pop_front();
    }
}

void Pairing::RevokeAll() {
    digests_.clear();
    // The code is replaced too, so one read before the revocation no longer pairs.
    DrawCode();
}
