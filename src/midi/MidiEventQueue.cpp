// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiEventQueue.h"

#include <utility>

MidiEventQueue::MidiEventQueue(std::size_t capacity) : slots_(capacity) {}

bool MidiEventQueue::Push(MidiMessage message) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (size_ == slots_.size()) {
        return false;
    }
    // The back is head_ + size_, wrapped round: with 4 slots, head_ 3 and size_ 2, the message
    // goes into slot 1. A capacity of 0 returns above, before the modulo.
    slots_[(head_ + size_) % slots_.size()] = std::move(message);
    ++size_;
    return true;
}

std::optional<MidiMessage> MidiEventQueue::Pop() {
    std::optional<MidiMessage> message;
    std::lock_guard<std::mutex> lock(mutex_);
    if (size_ == 0) {
        return message;
    }
    message = std::move(slots_[head_]);
    head_ = (head_ + 1) % slots_.size();
    --size_;
    return message;
}

void MidiEventQueue::Clear() {
    // The new slots are built before the lock and the old messages freed after it, so Push and Pop
    // wait only for the swap.
    std::vector<MidiMessage> dropped(slots_.size());
    {
        std::lock_guard<std::mutex> lock(mutex_);
        dropped.swap(slots_);
        head_ = 0;
        size_ = 0;
    }
}

std::size_t MidiEventQueue::Size() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return size_;
}
