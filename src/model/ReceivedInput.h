// SPDX-License-Identifier: GPL-3.0-or-later
// What a message from the recorder changes: each message the input port
// hands on is decoded and goes into the model (the position, its rate and
// health, the lamps of an echo, the record modes).
#pragma once

#include "midi/InputDecoder.h"
#include "midi/MidiInputPort.h"
#include "model/RecorderModel.h"
#include "transport/TimecodeWatch.h"

class ReceivedInput {
  public:
    // Takes the port's messages from now on.
    ReceivedInput(MidiInputPort& port, RecorderModel& model, TimecodeWatch& watch);
    ~ReceivedInput();
    ReceivedInput(const ReceivedInput&) = delete;
    ReceivedInput& operator=(const ReceivedInput&) = delete;

    void Apply(const RecorderInput& received);

  private:
    MidiInputPort& port_;
    RecorderModel& model_;
    TimecodeWatch& watch_;
};
