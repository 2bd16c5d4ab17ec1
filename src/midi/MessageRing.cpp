// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MessageRing.h"

#include <algorithm>
#include <cstring>
#include <limits>

MessageRing::MessageRing(std::size_t bytes, std::size_t messages)
    : buffer_(std::make_unique_for_overwrite<std::uint8_t[]>(std::max<std::size_t>(bytes, 1))),
      bytes_(std::max<std::size_t>(bytes, 1)),
      messages_(messages) {}

bool MessageRing::Put(const std::uint8_t* bytes, std::size_t count) {
    if (count == 0 || count > std::numeric_limits<Length>::max()) {
        return false;
    }
    const std::uint64_t written = written_.load(std::memory_order_relaxed);
    const std::uint64_t free = bytes_ - (written - read_.load(std::memory_order_acquire));
    const std::uint64_t put = put_.load(std::memory_order_relaxed);
    if (free < Header + count || put - taken_.load(std::memory_order_acquire) >= messages_) {
        return false;
    }
    const auto length = static_cast<Length>(count);
    CopyIn(written, &length, Header);
    CopyIn(written + Header, bytes, count);
    // Counted before it shows, so that no message is taken before it counts.
    put_.store(put + 1, std::memory_order_relaxed);
    written_.store(written + Header + count, std::memory_order_release);
    return true;
}

std::size_t MessageRing::NextLength() const {
    const std::uint64_t read = read_.load(std::memory_order_relaxed);
    if (written_.load(std::memory_order_acquire) == read) {
        return 0;
    }
    Length length = 0;
    CopyOut(read, &length, Header);
    return length;
}

void MessageRing::Take(std::uint8_t* to) {
    const std::size_t length = NextLength();
    CopyOut(read_.load(std::memory_order_relaxed) + Header, to, length);
    Advance(length);
}

void MessageRing::Skip() {
    Advance(NextLength());
}

void MessageRing::Clear() {
    while (NextLength() != 0) {
        Skip();
    }
}

void MessageRing::Advance(std::size_t length) {
    read_.store(read_.load(std::memory_order_relaxed) + Header + length, std::memory_order_release);
    taken_.store(taken_.load(std::memory_order_relaxed) + 1, std::memory_order_release);
}

void MessageRing::CopyIn(std::uint64_t at, const void* from, std::size_t count) {
    const auto* bytes = static_cast<const std::uint8_t*>(from);
    const std::size_t start = at % bytes_;
    const std::size_t first = std::min(count, bytes_ - start);
    std::memcpy(buffer_.get() + start, bytes, first);
    std::memcpy(buffer_.get(), bytes + first, count - first);
}

void MessageRing::CopyOut(std::uint64_t at, void* to, std::size_t count) const {
    auto* bytes = static_cast<std::uint8_t*>(to);
    const std::size_t start = at % bytes_;
    const std::size_t first = std::min(count, bytes_ - start);
    std::memcpy(bytes, buffer_.get() + start, first);
    std::memcpy(bytes + first, buffer_.get(), count - first);
}
