// SPDX-License-Identifier: GPL-3.0-or-later
// The operator's choice of the device IDs the recorder's verbs send to,
// asked in a small dialog.
#pragma once

#include "controls/Prompter.h"
#include "midi/Recorder.h"

class DeviceChoice {
  public:
    DeviceChoice(Recorder& recorder, Prompter& prompts) : recorder_(recorder), prompts_(prompts) {}

    // Shows the devices in use; an accepted answer is used from the next
    // message on.
    void Ask();

  private:
    Recorder& recorder_;
    Prompter& prompts_;
};
