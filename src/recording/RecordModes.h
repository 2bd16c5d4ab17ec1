// SPDX-License-Identifier: GPL-3.0-or-later
// The record mode switches ALL INPUT, AUTO INPUT and REHEARSE. A click asks
// for the opposite of what the lamp showed and sets the switch up again;
// only the recorder's echo lights it (ShowEcho).
#pragma once

#include "controls/SpeedButton.h"
#include "midi/Recorder.h"

struct RecordModeSwitches {
    SpeedButton& allInput;
    SpeedButton& autoInput;
    SpeedButton& rehearse;
};

class RecordModes {
  public:
    RecordModes(const RecordModeSwitches& switches, Recorder& recorder)
        : switches_(switches), recorder_(recorder) {}

    void OnAllInput();
    void OnAutoInput();
    void OnRehearse();
    // A click from elsewhere than the switch (a page of the web remote): as
    // the switch's press would, it turns the lamp over before asking.
    void Flip(RecordMode mode);

    // The recorder wrote one of the record mode fields.
    void ShowEcho(MmcField field, Byte value);

  private:
    RecordModeSwitches switches_;
    Recorder& recorder_;
};
