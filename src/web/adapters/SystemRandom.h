// SPDX-License-Identifier: GPL-3.0-or-later
// The system's own generator of secrets: getrandom on Linux,
// BCryptGenRandom on Windows.
#pragma once

#include "web/RandomSource.h"

class SystemRandom : public RandomSource {
  public:
    void Fill(std::span<std::byte> bytes) override;
};
