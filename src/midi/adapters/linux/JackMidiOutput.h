// SPDX-License-Identifier: GPL-3.0-or-later
// The program's output to a JACK port: the program's port "MidiOut" (see
// JackOwnPorts) linked to the device's port. A send queues the message
// whole for the next cycle and returns at once.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "midi/MidiSystem.h"
#include "midi/adapters/linux/JackLifeline.h"

class JackMidiOutput : public MidiOutConnection {
  public:
    // Links the program's output port to the port device; nullptr when the
    // server has gone or the link fails. Waits on the server: call it off
    // the window's thread.
    static std::unique_ptr<JackMidiOutput> Open(const std::shared_ptr<JackLifeline>& lifeline,
                                                const std::string& device);
    // Undoes the link and releases the program's ports in the background.
    ~JackMidiOutput() override;
    JackMidiOutput(const JackMidiOutput&) = delete;
    JackMidiOutput& operator=(const JackMidiOutput&) = delete;

    // False once the server has gone, or when the send queue is full.
    bool Send(const std::uint8_t* bytes, std::size_t count) override;
    // As JackMidiInput::Linked, for the device it sends to.
    bool Linked() const override;

  private:
    JackMidiOutput(std::shared_ptr<JackLifeline> lifeline, std::string device)
        : lifeline_(std::move(lifeline)), device_(std::move(device)) {}

    std::shared_ptr<JackLifeline> lifeline_;
    std::string device_;
    std::uint64_t link_ = 0;
    // Whether it holds a take of the program's ports (JackLifeline::TakePorts).
    bool taken_ = false;
};
