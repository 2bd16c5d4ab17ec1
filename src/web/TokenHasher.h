// SPDX-License-Identifier: GPL-3.0-or-later
// A one-way digest of a token, so that the tokens a server keeps cannot be
// read back from its memory or the settings file: text of hexadecimal
// digits.
#pragma once

#include <string>
#include <string_view>

class TokenHasher {
  public:
    virtual ~TokenHasher() = default;
    virtual std::string Hash(std::string_view token) = 0;
};
