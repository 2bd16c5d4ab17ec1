// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/ConfigurationCaptions.h"

#include <string>

namespace {

constexpr std::size_t TracksPerGroup = 8;

// A caption without the spaces that pad it inside its frame.
std::string Trimmed(const std::string& caption) {
    const auto first = caption.find_first_not_of(' ');
    return first == std::string::npos
               ? std::string()
               : caption.substr(first, caption.find_last_not_of(' ') - first + 1);
}

}  // namespace

void ConfigurationCaptions::Show() {
    const MachineSetup* setup = config_.Setup();
    if (setup != nullptr) {
        for (std::size_t group = 0; group < machines_.size(); ++group) {
            machines_[group].SetCaption(setup->groupCaptions[group]);
        }
        // The first group's numbers never change.
        for (std::size_t slot = TracksPerGroup; slot < tracks_.size(); ++slot) {
            const std::size_t number = setup->numberedPerMachine ? slot % TracksPerGroup : slot;
            tracks_[slot].SetCaption(std::to_string(number + 1));
        }
        // A screen reader names a track as the operator reads it: its
        // group, then the number on the button.
        for (std::size_t slot = 0; slot < tracks_.size(); ++slot) {
            tracks_[slot].SetAccessibleName(Trimmed(machines_[slot / TracksPerGroup].Caption()) +
                                            ", track " + tracks_[slot].Caption());
        }
    }
    statusBar_.SetSimpleText(setup != nullptr ? setup->status : "");
}
