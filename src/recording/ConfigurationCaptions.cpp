// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/ConfigurationCaptions.h"

#include <string>

namespace {

constexpr std::size_t TracksPerGroup = 8;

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
    }
    statusBar_.SetSimpleText(setup != nullptr ? setup->status : "");
}
