// SPDX-License-Identifier: GPL-3.0-or-later
// Open RtMidi ports of the ALSA sequencer behind the MidiSystem connection
// interfaces; JACK's are JackMidiInput and JackMidiOutput. Each owns its
// RtMidi object (one client of the sequencer) and the latch that takes its
// error reports.
#pragma once

#include <rtmidi/RtMidi.h>

#include <memory>

#include "midi/MidiFramer.h"
#include "midi/MidiSystem.h"
#include "midi/adapters/RtMidiErrorLatch.h"

class RtMidiOutConnection : public MidiOutConnection {
  public:
    RtMidiOutConnection(std::unique_ptr<RtMidiErrorLatch> latch, std::unique_ptr<RtMidiOut> port);
    // False when RtMidi reports an error.
    bool Send(const std::uint8_t* bytes, std::size_t count) override;

  private:
    std::unique_ptr<RtMidiErrorLatch> latch_;
    // Last, so freed first.
    std::unique_ptr<RtMidiOut> port_;
};

// The messages of an ALSA input on their way to the sink. The sequencer
// cuts System Exclusive into chunks, which RtMidi joins, and it joins the
// next event to a message that never ended too; the framer cuts them apart.
class AlsaInputFraming {
  public:
    explicit AlsaInputFraming(MidiInputSink& sink);

    // The RtMidi input callback, with the framing as user data.
    static void Forward(double timeStamp, std::vector<unsigned char>* message, void* self);

  private:
    MidiInputSink& sink_;
    MidiFramer framer_;
};

class RtMidiInConnection : public MidiInConnection {
  public:
    RtMidiInConnection(std::unique_ptr<RtMidiErrorLatch> latch,
                       std::unique_ptr<AlsaInputFraming> framing, std::unique_ptr<RtMidiIn> port);

  private:
    std::unique_ptr<RtMidiErrorLatch> latch_;
    std::unique_ptr<AlsaInputFraming> framing_;
    // Last, so freed first: RtMidi's thread has ended before the rest goes.
    std::unique_ptr<RtMidiIn> port_;
};
