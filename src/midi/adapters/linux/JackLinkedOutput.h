// SPDX-License-Identifier: GPL-3.0-or-later
// An output open on a JACK port, that tells whether it is still linked to
// the port it was opened on (see JackLifeline::Links).
#pragma once

#include <memory>
#include <string>
#include <utility>

#include "midi/MidiSystem.h"
#include "midi/adapters/linux/JackLifeline.h"

class JackLinkedOutput : public MidiOutConnection {
  public:
    // output: open on the device, from the program's port ownPort.
    JackLinkedOutput(std::unique_ptr<MidiOutConnection> output,
                     std::shared_ptr<JackLifeline> lifeline, std::string device,
                     std::string ownPort)
        : output_(std::move(output)),
          lifeline_(std::move(lifeline)),
          device_(std::move(device)),
          ownPort_(std::move(ownPort)) {}

    bool Send(const std::uint8_t* bytes, std::size_t count) override {
        return output_->Send(bytes, count);
    }
    bool Linked() const override { return lifeline_->Links(device_, ownPort_); }

  private:
    std::unique_ptr<MidiOutConnection> output_;
    std::shared_ptr<JackLifeline> lifeline_;
    std::string device_;
    std::string ownPort_;
};
