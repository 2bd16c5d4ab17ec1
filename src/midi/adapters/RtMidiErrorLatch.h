// SPDX-License-Identifier: GPL-3.0-or-later
// Catches what RtMidi reports through its error callback, so that nothing
// reaches stderr and a failed call can be told from a good one.
#pragma once

#include <rtmidi/RtMidi.h>

#include <string>

class RtMidiErrorLatch {
  public:
    // Installs the latch on a freshly made RtMidi object; the latch must
    // outlive it.
    void Attach(RtMidi& midi) { midi.setErrorCallback(&RtMidiErrorLatch::Record, this); }

    bool Failed() const { return failed_; }
    const std::string& Text() const { return text_; }
    void Reset() {
        failed_ = false;
        text_.clear();
    }

  private:
    static void Record(RtMidiError::Type type, const std::string& text, void* self);

    bool failed_ = false;
    std::string text_;
};
