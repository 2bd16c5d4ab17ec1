// SPDX-License-Identifier: GPL-3.0-or-later
// A bounded first-in first-out queue of whole MIDI messages between two
// threads: one puts, the other takes. The buffer is allocated up front, and
// neither side allocates, locks, waits or calls the system after that, so
// either side may be a driver's real-time thread. A message goes in whole
// or not at all, and comes out whole. Each side may change threads only
// where something else orders the change (a lock, a thread's end).
//
// Each message sits in the buffer as
//
// | bytes | what                                  |
// |-------|---------------------------------------|
// | 4     | its length n, in the machine's order  |
// | n     | its bytes                             |
//
// and wraps around the buffer's end where it reaches it.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

class MessageRing {
  public:
    // bytes: the room for messages and their lengths; messages: the most
    // it holds at once, however short they are.
    MessageRing(std::size_t bytes, std::size_t messages);

    // The putting side. False, and the message is dropped, when it is
    // empty or finds the ring too full for it.
    bool Put(const std::uint8_t* bytes, std::size_t count);

    // The taking side. The oldest message's length; 0 when none is there.
    std::size_t NextLength() const;
    // The taking side. Copies the oldest message to to, which has room for
    // NextLength bytes, and removes it. Only when one is there.
    void Take(std::uint8_t* to);
    // The taking side. Removes the oldest message unread. Only when one is
    // there.
    void Skip();
    // The taking side. Removes every message there now.
    void Clear();

  private:
    using Length = std::uint32_t;
    static constexpr std::size_t Header = sizeof(Length);

    void CopyIn(std::uint64_t at, const void* from, std::size_t count);
    void CopyOut(std::uint64_t at, void* to, std::size_t count) const;
    void Advance(std::size_t length);

    std::unique_ptr<std::uint8_t[]> buffer_;
    std::size_t bytes_;
    std::size_t messages_;
    // Counted from the start, never wrapped: the putting side writes the
    // first two, the taking side the other two.
    std::atomic<std::uint64_t> written_{0};
    std::atomic<std::uint64_t> put_{0};
    std::atomic<std::uint64_t> read_{0};
    std::atomic<std::uint64_t> taken_{0};
    static_assert(std::atomic<std::uint64_t>::is_always_lock_free);
};
