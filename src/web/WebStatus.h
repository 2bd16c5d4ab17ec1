// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote as the window tells it: off, listening with the address to
// open and the code to pair with, or unable to listen and why.
#pragma once

#include <string>

struct WebStatus {
    enum class State { Off, On, Failed };
    State state = State::Off;
    // For On: the page's address, "http://HOST:PORT/"; for Failed, HOST:PORT.
    std::string address;
    // For On: the pairing code.
    std::string code;
    // For Failed: why.
    std::string why;
    bool operator==(const WebStatus&) const = default;
};
