// SPDX-License-Identifier: GPL-3.0-or-later
// Open WinMM devices behind the MidiSystem connection interfaces.
#pragma once

#include <rtmidi/RtMidi.h>

#include <windows.h>

#include <mmsystem.h>

#include <memory>
#include <vector>

#include "midi/MidiSystem.h"
#include "midi/adapters/RtMidiErrorLatch.h"
#include "midi/adapters/windows/WinMmCalls.h"
#include "midi/adapters/windows/WinMmOutput.h"

class WinMmOutConnection : public MidiOutConnection {
  public:
    // How many pauses of about a millisecond (a timer tick, up to 16 ms)
    // one message may take to go out.
    static constexpr int WaitSteps = 100;

    explicit WinMmOutConnection(HMIDIOUT out);
    // False when the device refuses the message or does not play it out.
    bool Send(const std::uint8_t* bytes, std::size_t count) override;

  private:
    WinMmOutput<WinMmCalls> output_;
};

class WinMmInConnection : public MidiInConnection {
  public:
    WinMmInConnection(std::unique_ptr<RtMidiErrorLatch> latch, std::unique_ptr<RtMidiIn> port);

    // The RtMidi input callback: hands each message to the MidiInputSink
    // given as user data.
    static void Forward(double timeStamp, std::vector<unsigned char>* message, void* sink);

  private:
    std::unique_ptr<RtMidiErrorLatch> latch_;
    std::unique_ptr<RtMidiIn> port_;
};
