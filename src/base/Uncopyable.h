// SPDX-License-Identifier: GPL-3.0-or-later
// The root of the objects that are never copied: controls, timers, the MIDI
// ports, the remote's client.
#pragma once

class Uncopyable {
  public:
    Uncopyable() = default;
    Uncopyable(const Uncopyable&) = delete;
    Uncopyable& operator=(const Uncopyable&) = delete;
    virtual ~Uncopyable() = default;
};
