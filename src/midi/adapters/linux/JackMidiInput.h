// SPDX-License-Identifier: GPL-3.0-or-later
// The program's input from a JACK port: the program's port "MidiIn" (see
// JackOwnPorts) linked from the device's port, with what arrives handed to
// a sink while the input is open.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "midi/MidiSystem.h"
#include "midi/adapters/linux/JackLifeline.h"

class JackMidiInput : public MidiInConnection {
  public:
    // Links the port source to the program's input port and hands every
    // message from then on to the sink, on JACK's thread; the sink must
    // outlive the input. nullptr when the server has gone or the link
    // fails. Waits on the server: call it off the window's thread.
    static std::unique_ptr<JackMidiInput> Open(const std::shared_ptr<JackLifeline>& lifeline,
                                               const std::string& source, MidiInputSink& sink);
    // Stops delivery, waiting for a message under way, then undoes the link
    // and releases the program's ports in the background.
    ~JackMidiInput() override;
    JackMidiInput(const JackMidiInput&) = delete;
    JackMidiInput& operator=(const JackMidiInput&) = delete;

    // Whether the port is linked from the port of the source's name: false
    // once the source went, even when one of that name came since. Reads
    // libjack's graph in shared memory; the server is not asked.
    bool Linked() const override;

  private:
    JackMidiInput(std::shared_ptr<JackLifeline> lifeline, std::string source)
        : lifeline_(std::move(lifeline)), source_(std::move(source)) {}

    std::shared_ptr<JackLifeline> lifeline_;
    std::string source_;
    std::uint64_t link_ = 0;
    // Whether it holds a take of the program's ports (JackLifeline::TakePorts).
    bool taken_ = false;
};
