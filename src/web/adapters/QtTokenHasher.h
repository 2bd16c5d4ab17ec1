// SPDX-License-Identifier: GPL-3.0-or-later
// Tokens digested with SHA-256, by Qt Core.
#pragma once

#include "web/TokenHasher.h"

class QtTokenHasher : public TokenHasher {
  public:
    std::string Hash(std::string_view token) override;
};
