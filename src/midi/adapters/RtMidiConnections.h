// Open RtMidi ports behind the MidiSystem connection interfaces. Each owns
// its RtMidi object (one client of the MIDI system) and the latch that takes
// its error reports. A port on JACK also holds the lifeline of its server:
// once the server is gone, a send fails and the closed port's RtMidi object
// is abandoned, not freed.
#pragma once

#include <rtmidi/RtMidi.h>

#include <memory>

#include "midi/MidiSystem.h"
#include "midi/adapters/JackLifeline.h"
#include "midi/adapters/RtMidiErrorLatch.h"

class RtMidiOutConnection : public MidiOutConnection {
  public:
    RtMidiOutConnection(std::unique_ptr<RtMidiErrorLatch> latch, std::unique_ptr<RtMidiOut> port,
                        std::shared_ptr<JackLifeline> lifeline);
    ~RtMidiOutConnection() override;
    // Throws std::runtime_error with RtMidi's text when the port refuses.
    void Send(const std::uint8_t* bytes, std::size_t count) override;

  private:
    std::unique_ptr<RtMidiErrorLatch> latch_;
    std::unique_ptr<RtMidiOut> port_;
    std::shared_ptr<JackLifeline> lifeline_;
};

class RtMidiInConnection : public MidiInConnection {
  public:
    RtMidiInConnection(std::unique_ptr<RtMidiErrorLatch> latch, std::unique_ptr<RtMidiIn> port,
                       std::shared_ptr<JackLifeline> lifeline);
    ~RtMidiInConnection() override;

    // The RtMidi input callback: hands each message to the MidiInputSink
    // given as user data.
    static void Forward(double timeStamp, std::vector<unsigned char>* message, void* sink);

  private:
    std::unique_ptr<RtMidiErrorLatch> latch_;
    std::unique_ptr<RtMidiIn> port_;
    std::shared_ptr<JackLifeline> lifeline_;
};
