// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiEventQueue.h"

#include <utility>

MidiEventQueue::MidiEventQueue(std::size_t capacity) : slots_(capacity) {}

bool MidiEventQueue::Push(std::unique_ptr<MidiMessage> event) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (size_ == slots_.size()) {
        return false;
    }
    slots_[(head_ + size_) % slots_.size()] = std::move(event);
    ++size_;
    return true;
}

std::unique_ptr<MidiMessage> MidiEventQueue::Pop() {
    std::unique_ptr<MidiMessage> event;
    std::lock_guard<std::mutex> lock(mutex_);
    if (size_ == 0) {
        return event;
    }
    event = std::move(slots_[head_]);
    head_ = (head_ + 1) % slots_.size();
    --size_;
    ++taken_;
    return event;
}

void MidiEventQueue::Clear() {
    std::vector<std::unique_ptr<MidiMessage>> dropped(slots_.size());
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

std::uint64_t MidiEventQueue::Taken() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return taken_;
}
