// SPDX-License-Identifier: GPL-3.0-or-later
// Track arming. The arming state lives only in the Down states of the 24
// track buttons; every send carries all of them, to the machines the
// configuration names.
#pragma once

#include <cstddef>
#include <span>

#include "controls/SpeedButton.h"
#include "midi/Recorder.h"
#include "recording/MachineConfig.h"
#include "recording/TrackButton.h"

class TrackArming {
  public:
    static constexpr std::size_t TrackCount = 24;

    TrackArming(std::span<TrackButton, TrackCount> tracks, SpeedButton& armAll, SpeedButton& safe,
                Recorder& recorder, const MachineConfig& config)
        : tracks_(tracks), armAll_(armAll), safe_(safe), recorder_(recorder), config_(config) {}

    // A track button has toggled itself.
    void OnTrackClick();
    // The second press of a double click toggles a track again but is
    // followed by no click; its release sends, so that the recorder always
    // holds the arming the lamps show.
    void OnTrackDoubleClick() { doubleClickPressed_ = true; }
    void OnTrackRelease();
    void ArmAll();
    void SafeAll();
    // Toggles track 1 to 24 and sends.
    void Toggle(std::size_t track);

    // Sends the arming of every track.
    void Send();

  private:
    std::span<TrackButton, TrackCount> tracks_;
    SpeedButton& armAll_;
    SpeedButton& safe_;
    Recorder& recorder_;
    const MachineConfig& config_;
    bool doubleClickPressed_ = false;
};
