// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/JackMidiInput.h"

#include <mutex>
#include <utility>

#include "midi/adapters/linux/JackPortRelease.h"

std::unique_ptr<JackMidiInput> JackMidiInput::Open(const std::shared_ptr<JackLifeline>& lifeline,
                                                   const std::string& source, MidiInputSink& sink) {
    // Asked first: libjack's first open after a server died frees every
    // client of that server in the process, the lifeline's among them.
    std::unique_lock<std::mutex> opening = HoldClientOpens();
    if (lifeline->Gone()) {
        return nullptr;
    }
    std::unique_ptr<JackMidiInput> input(new JackMidiInput(lifeline, source));
    input->taken_ = lifeline->TakePorts();
    if (!input->taken_) {
        return nullptr;
    }
    // Attached before the link, so that the first message after it arrives.
    lifeline->Ports().AttachInput(input.get(), sink);
    input->link_ = lifeline->Link(JackLifeline::OwnPort::Input, source);
    if (input->link_ == 0) {
        return nullptr;
    }
    return input;
}

JackMidiInput::~JackMidiInput() {
    lifeline_->Ports().DetachInput(this);
    ReleaseInBackground(lifeline_, JackLifeline::OwnPort::Input, source_, link_, taken_);
}

bool JackMidiInput::Linked() const {
    return lifeline_->Linked(JackLifeline::OwnPort::Input, source_);
}
