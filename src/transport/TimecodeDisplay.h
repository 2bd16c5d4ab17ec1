// SPDX-License-Identifier: GPL-3.0-or-later
// The machine position and the four labels that show it. Time code from the
// recorder, the wind jog, the wind keys and direct time entry all write the
// position here; LocateHere sends the recorder to it.
#pragma once

#include "controls/Label.h"
#include "midi/InputDecoder.h"
#include "midi/Recorder.h"
#include "transport/Position.h"

struct TimecodeLabels {
    Label& hours;
    Label& minutes;
    Label& seconds;
    Label& frames;
};

class TimecodeDisplay {
  public:
    TimecodeDisplay(const TimecodeLabels& labels, Recorder& recorder)
        : labels_(labels), recorder_(recorder) {}

    TimecodePosition& Position() { return position_; }
    const TimecodePosition& Position() const { return position_; }

    // Carries or borrows one unit between the fields, puts what is still out
    // of range on a boundary (nothing goes below 0:00:00), clears the frames
    // at zero and shows all four fields.
    void NormalizeAndShow();
    // Shows all four fields as they are.
    void ShowAll();

    // One quarter frame: its nibble goes into its field; the second piece of
    // a field rewrites that field's label, so each one repaints one label at
    // most. A data byte of 80 or more changes nothing.
    void ApplyQuarterFrame(Byte data);
    void ApplyFullFrame(const FullFrameInput& frame);

    // LOCATE to the position, to all machines.
    void LocateHere();

  private:
    TimecodeLabels labels_;
    Recorder& recorder_;
    TimecodePosition position_;
};
