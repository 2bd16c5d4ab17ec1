// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/JackMidiOutput.h"

#include <mutex>
#include <utility>

#include "midi/adapters/linux/JackPortRelease.h"

std::unique_ptr<JackMidiOutput> JackMidiOutput::Open(const std::shared_ptr<JackLifeline>& lifeline,
                                                     const std::string& device) {
    // As JackMidiInput::Open.
    std::unique_lock<std::mutex> opening = HoldClientOpens();
    if (lifeline->Gone()) {
        return nullptr;
    }
    std::unique_ptr<JackMidiOutput> output(new JackMidiOutput(lifeline, device));
    // Kept in the object before it is checked, since each early return below destroys output,
    // whose destructor passes on what was reached. A refused take hands over false and link 0; a
    // failed link hands over true and link 0, so the take is still known there.
    output->taken_ = lifeline->TakePorts();
    if (!output->taken_) {
        return nullptr;
    }
    output->link_ = lifeline->Link(JackLifeline::OwnPort::Output, device);
    if (output->link_ == 0) {
        return nullptr;
    }
    return output;
}

JackMidiOutput::~JackMidiOutput() {
    ReleaseInBackground(lifeline_, JackLifeline::OwnPort::Output, device_, link_, taken_);
}

bool JackMidiOutput::Linked() const {
    return lifeline_->Linked(JackLifeline::OwnPort::Output, device_);
}
