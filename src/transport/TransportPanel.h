// SPDX-License-Identifier: GPL-3.0-or-later
// The transport buttons and their lamps. A click sets every transport lamp
// up and sends its command; only the recorder's echo lights a lamp again
// (ShowEcho). In "HD24" the wind buttons jog instead of winding; recording
// needs a double click; a right press on STOP unthreads the tape.
#pragma once

#include "controls/SpeedButton.h"
#include "midi/Recorder.h"
#include "recording/MachineConfig.h"
#include "transport/WindJog.h"

struct TransportButtons {
    SpeedButton& rewind;
    SpeedButton& stop;
    SpeedButton& fastForward;
    SpeedButton& play;
    SpeedButton& record;
    SpeedButton& eject;
};

class TransportPanel {
  public:
    TransportPanel(const TransportButtons& buttons, Recorder& recorder, const MachineConfig& config,
                   WindJog& jog)
        : buttons_(buttons), recorder_(recorder), config_(config), jog_(jog) {}

    // Sets RW, STOP, FF, PLAY and REC up; EJCT is not a lamp of the transport.
    void ReleaseAll();

    void OnPlay();
    void OnRewindClick();
    void OnFastForwardClick();
    void OnRecordClick();
    void OnRecordDoubleClick();
    void OnEject();
    void OnStopPress(MouseButton button);
    void OnStopRelease();
    // STOP as the keyboard gives it.
    void StopFromKeyboard();
    // One key for both, as a sequencer's space bar: STOP while a lamp shows
    // the recorder moving (RW, FF, PLAY or REC), PLAY otherwise.
    void PlayOrStop();
    bool ShowsMotion() const;

    // Lights the lamps for a command the recorder echoed.
    void ShowEcho(MmcCommand command);

  private:
    TransportButtons buttons_;
    Recorder& recorder_;
    const MachineConfig& config_;
    WindJog& jog_;
};
