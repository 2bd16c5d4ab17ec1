// SPDX-License-Identifier: GPL-3.0-or-later
// One connection counted against the server's bound while it lives; it
// goes from the HTTP session to the page session that takes the stream.
#pragma once

#include <cstddef>
#include <utility>

class ConnectionSlot {
  public:
    explicit ConnectionSlot(std::size_t& count) : count_(&count) { ++*count_; }
    ConnectionSlot(ConnectionSlot&& other) noexcept
        : count_(std::exchange(other.count_, nullptr)) {}
    ConnectionSlot(const ConnectionSlot&) = delete;
    ConnectionSlot& operator=(const ConnectionSlot&) = delete;
    ConnectionSlot& operator=(ConnectionSlot&&) = delete;
    ~ConnectionSlot() { Release(); }
    // The place is free from now on.
    void Release() {
        if (count_ != nullptr) {
            --*count_;
            count_ = nullptr;
        }
    }

  private:
    std::size_t* count_;
};
