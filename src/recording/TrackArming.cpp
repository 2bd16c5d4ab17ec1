// SPDX-License-Identifier: GPL-3.0-or-later
#include "recording/TrackArming.h"

namespace {

constexpr std::size_t TracksPerMachine = 8;

// The slot of a track button, or TrackCount when its machine or track number
// lies outside the 24 slots.
std::size_t SlotOf(const TrackButton& button) {
    // Slots count machine by machine: machine 1, track 3 gives 1 * 8 + 3 - 1 = 10. Machine 0 with
    // track 0 gives -1, which is why the sum stays signed until it is checked.
    const int slot = button.Machine * static_cast<int>(TracksPerMachine) + button.Track - 1;
    if (slot < 0 || slot >= static_cast<int>(TrackArming::TrackCount)) {
        return TrackArming::TrackCount;
    }
    return static_cast<std::size_t>(slot);
}

}  // namespace

void TrackArming::Send() {
    const MachineSetup* setup = config_.Setup();
    // Without a setup there are no machines to address, so nothing goes out and the buttons keep
    // their states.
    if (setup == nullptr) {
        return;
    }
    TrackSet armed;
    for (const TrackButton& button : tracks_) {
        const std::size_t slot = SlotOf(button);
        if (slot < TrackCount) {
            armed[slot] = button.Down();
        }
    }
    recorder_.ArmTracks(armed, setup->machines);
}

void TrackArming::OnTrackClick() {
    Send();
}

void TrackArming::OnTrackRelease() {
    // Only the release of a double click sends; a plain click sends through OnTrackClick instead.
    if (doubleClickPressed_) {
        doubleClickPressed_ = false;
        Send();
    }
}

void TrackArming::ArmAll() {
    for (TrackButton& button : tracks_) {
        button.SetDown(true);
    }
    Send();
    armAll_.SetDown(false);
}

void TrackArming::SafeAll() {
    for (TrackButton& button : tracks_) {
        button.SetDown(false);
    }
    Send();
    safe_.SetDown(false);
}

void TrackArming::Toggle(std::size_t track) {
    // The caller must pass 1 to 24; track 1 is element 0.
    TrackButton& button = tracks_[track - 1];
    button.SetDown(!button.Down());
    Send();
}
