// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts what a MIDI driver delivers into whole messages, as the MIDI 1.0
// byte stream defines them, and hands each one to a sink:
//
// | bytes             | message                                          |
// |-------------------|--------------------------------------------------|
// | 80-BF, E0-EF x y  | channel message with two data bytes              |
// | C0-DF x           | channel message with one data byte               |
// | F1 x, F3 x        | quarter frame, song select: one data byte        |
// | F2 x y            | song position: two data bytes                    |
// | F4-F6             | no data bytes                                    |
// | F0 ... F7         | System Exclusive, data bytes between             |
// | F8-FF             | real-time, one byte, allowed anywhere            |
//
// Any status byte other than real-time ends a System Exclusive message; one
// ended so, without its F7, is dropped whole, and the status byte begins the
// next message. A real-time byte inside System Exclusive is a message of its
// own and leaves the System Exclusive going on. A short message that lacks a
// data byte, extra data bytes and a stray F7 are dropped.
//
// The driver delivers bytes in pieces (a JACK event, an ALSA sequencer
// event). A short message never spans pieces. System Exclusive spans them
// only where the driver cuts it into chunks (SysexSpans::Deliveries): then
// an unfinished one waits for its next chunk.
//
// Safe on a driver's thread: it takes no lock, allocates nothing after
// construction, and is fed by one driver thread that is stopped before the
// framer goes. The JACK input stops its callback with the gate
// (adapters/linux/CallbackGate.h), shut and waited on before the framer is freed;
// the ALSA input frees RtMidi's object, whose thread ends with it, first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "midi/MidiSystem.h"

class MidiFramer {
  public:
    enum class SysexSpans { OneDelivery, Deliveries };

    // sysexLimit: the longest System Exclusive message kept, F0 and F7
    // included; a longer one is dropped whole.
    MidiFramer(SysexSpans spans, std::size_t sysexLimit);

    // Frames one piece from the driver and hands every whole message in it
    // to the sink.
    void Deliver(const std::uint8_t* bytes, std::size_t count, MidiInputSink& sink);

  private:
    void StartSysex();
    void AddToSysex(std::uint8_t byte);
    void StartShort(std::uint8_t status, MidiInputSink& sink);
    void AddToShort(std::uint8_t byte, MidiInputSink& sink);

    SysexSpans spans_;
    std::vector<std::uint8_t> sysex_;
    std::size_t sysexSize_ = 0;
    bool inSysex_ = false;
    bool sysexTooLong_ = false;
    std::uint8_t short_[3] = {};
    std::size_t shortSize_ = 0;
    std::size_t shortLength_ = 0;
};
