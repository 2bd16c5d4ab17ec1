// Open RtMidi ports behind the MidiSystem connection interfaces. Each owns
// its RtMidi object (one client of the MIDI system) and the latch that takes
// its error reports.
#pragma once

#include <rtmidi/RtMidi.h>

#include <memory>

#include "midi/MidiSystem.h"
#include "midi/adapters/RtMidiErrorLatch.h"

class RtMidiOutConnection : public MidiOutConnection {
  public:
    RtMidiOutConnection(std::unique_ptr<RtMidiErrorLatch> latch, std::unique_ptr<RtMidiOut> port);
    ~RtMidiOutConnection() override;
    // Throws std::runtime_error with RtMidi's text when the port refuses.
    void Send(const std::uint8_t* bytes, std::size_t count) override;

  private:
    std::unique_ptr<RtMidiErrorLatch> latch_;
    std::unique_ptr<RtMidiOut> port_;
};

class RtMidiInConnection : public MidiInConnection {
  public:
    RtMidiInConnection(std::unique_ptr<RtMidiErrorLatch> latch, std::unique_ptr<RtMidiIn> port);
    ~RtMidiInConnection() override;

    // The RtMidi input callback: hands each message to the MidiInputSink
    // given as user data.
    static void Forward(double timeStamp, std::vector<unsigned char>* message, void* sink);

  private:
    std::unique_ptr<RtMidiErrorLatch> latch_;
    std::unique_ptr<RtMidiIn> port_;
};
