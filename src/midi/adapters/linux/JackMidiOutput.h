// SPDX-License-Identifier: GPL-3.0-or-later
// The program's output to a JACK port: the program's port "MidiOut" (see
// JackOwnPorts) linked to the device's port. What is sent goes to MidiOut's
// own queue (JackOwnPorts::Send), whichever device the port is linked to, so
// the output only makes, tells and undoes the link; OpeningJackOutput sends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "midi/adapters/linux/JackLifeline.h"

class JackMidiOutput {
  public:
    // Links the program's output port to the port device; nullptr when the
    // server has gone or the link fails. Waits on the server: call it off
    // the window's thread.
    static std::unique_ptr<JackMidiOutput> Open(const std::shared_ptr<JackLifeline>& lifeline,
                                                const std::string& device);
    // Undoes the link and releases the program's ports in the background.
    ~JackMidiOutput();
    JackMidiOutput(const JackMidiOutput&) = delete;
    JackMidiOutput& operator=(const JackMidiOutput&) = delete;

    // The program's ports it took, whose MidiOut sends.
    JackOwnPorts& Ports() const { return lifeline_->Ports(); }
    // As JackMidiInput::Linked, for the device it sends to.
    bool Linked() const;

  private:
    JackMidiOutput(std::shared_ptr<JackLifeline> lifeline, std::string device)
        : lifeline_(std::move(lifeline)), device_(std::move(device)) {}

    std::shared_ptr<JackLifeline> lifeline_;
    std::string device_;
    std::uint64_t link_ = 0;
    // Whether it holds a take of the program's ports (JackLifeline::TakePorts).
    bool taken_ = false;
};
