// SPDX-License-Identifier: GPL-3.0-or-later
// Open RtMidi ports behind the MidiSystem connection interfaces. Each owns
// its RtMidi object (one client of the MIDI system) and the latch that takes
// its error reports. An output on JACK also holds the lifeline of its
// server: once the server is gone, a send fails and the closed port's RtMidi
// object is abandoned, not freed. An output closes in the background, as a
// stopped JACK server would hold the close (see threads/BackgroundWork.h).
// Inputs here are the ALSA sequencer's; JACK inputs are JackMidiInput.
#pragma once

#include <rtmidi/RtMidi.h>

#include <memory>

#include "midi/MidiFramer.h"
#include "midi/MidiSystem.h"
#include "midi/adapters/RtMidiErrorLatch.h"
#include "midi/adapters/linux/JackLifeline.h"

class RtMidiOutConnection : public MidiOutConnection {
  public:
    RtMidiOutConnection(std::unique_ptr<RtMidiErrorLatch> latch, std::unique_ptr<RtMidiOut> port,
                        std::shared_ptr<JackLifeline> lifeline);
    ~RtMidiOutConnection() override;
    // False when the JACK server has gone or RtMidi reports an error.
    bool Send(const std::uint8_t* bytes, std::size_t count) override;

  private:
    std::unique_ptr<RtMidiErrorLatch> latch_;
    std::unique_ptr<RtMidiOut> port_;
    std::shared_ptr<JackLifeline> lifeline_;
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
