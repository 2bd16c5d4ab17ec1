// SPDX-License-Identifier: GPL-3.0-or-later
// Bytes no one can guess, from the system's own generator.
#pragma once

#include <cstddef>
#include <span>

class RandomSource {
  public:
    virtual ~RandomSource() = default;
    // Fills every byte; throws std::runtime_error when the system has none.
    virtual void Fill(std::span<std::byte> bytes) = 0;
};
