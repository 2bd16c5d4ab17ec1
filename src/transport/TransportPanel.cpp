// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/TransportPanel.h"

// Turns presses into recorder commands and the recorder's echoes into lamps. The lamps double as
// state: ShowsMotion reads them, and PlayOrStop chooses its command by the answer. ShowEcho clears
// the old lamps before it lights new ones, so that those of two commands never mix. While the jog
// runs, a stop goes to the jog in place of the recorder.
void TransportPanel::ReleaseAll() {
    buttons_.rewind.SetDown(false);
    buttons_.stop.SetDown(false);
    buttons_.fastForward.SetDown(false);
    buttons_.play.SetDown(false);
    buttons_.record.SetDown(false);
}

void TransportPanel::OnPlay() {
    ReleaseAll();
    recorder_.Play();
}

void TransportPanel::OnRewindClick() {
    ReleaseAll();
    // When winding is done by locating, WindJog moves the recorder from the button's press and
    // release, so the click sends no command.
    if (!config_.WindsByLocating()) {
        recorder_.Rewind();
    }
}

void TransportPanel::OnFastForwardClick() {
    ReleaseAll();
    if (!config_.WindsByLocating()) {
        recorder_.FastForward();
    }
}

// A single click only releases the lamps.
void TransportPanel::OnRecordClick() {
    ReleaseAll();
}

void TransportPanel::OnRecordDoubleClick() {
    ReleaseAll();
    recorder_.Record();
}

void TransportPanel::OnEject() {
    ReleaseAll();
    recorder_.Eject();
    // ReleaseAll leaves this button out, so it is set up here.
    buttons_.eject.SetDown(false);
}

void TransportPanel::StopFromKeyboard() {
    if (jog_.Running()) {
        jog_.StopByKeyboard();
    } else {
        recorder_.Stop();
    }
    ReleaseAll();
}

bool TransportPanel::ShowsMotion() const {
    return buttons_.rewind.Down() || buttons_.fastForward.Down() || buttons_.play.Down() ||
           buttons_.record.Down();
}

void TransportPanel::PlayOrStop() {
    // The lamps decide, not the last command sent: OnPlay sets them up, so a second call gives
    // PLAY again until one is lit.
    if (ShowsMotion()) {
        StopFromKeyboard();
    } else {
        OnPlay();
    }
}

void TransportPanel::OnStopPress(MouseButton button) {
    switch (button) {
        case MouseButton::Left:
            if (jog_.Running()) {
                // Ends the jog's timer and locates to the position reached, so no STOP is sent.
                jog_.StopByButton();
            } else {
                recorder_.Stop();
            }
            ReleaseAll();
            break;
        case MouseButton::Right:
            // Lit by hand, as ReleaseAll is not called on this path; the lamp stays down until
            // OnStopRelease.
            buttons_.stop.SetDown(true);
            recorder_.Unthread();
            break;
        case MouseButton::Middle:
            break;
    }
}

void TransportPanel::OnStopRelease() {
    ReleaseAll();
}

void TransportPanel::ShowEcho(MmcCommand command) {
    switch (command) {
        case MmcCommand::Stop:
        case MmcCommand::Pause:
            // No lamp is lit for a stop: all five up is how a standing recorder shows.
            ReleaseAll();
            break;
        case MmcCommand::Play:
        case MmcCommand::DeferredPlay:
        // Leaving record keeps the tape playing, so REC goes out and PLAY alone stays lit.
        case MmcCommand::RecordExit:
            ReleaseAll();
            buttons_.play.SetDown(true);
            break;
        case MmcCommand::FastForward:
            ReleaseAll();
            buttons_.fastForward.SetDown(true);
            break;
        case MmcCommand::Rewind:
            ReleaseAll();
            buttons_.rewind.SetDown(true);
            break;
        case MmcCommand::RecordStrobe:
            ReleaseAll();
            // Recording runs in play, so both lamps light; a later RecordExit leaves just PLAY.
            buttons_.record.SetDown(true);
            buttons_.play.SetDown(true);
            break;
        default:
            // RECORD PAUSE, EJECT, LOCATE and the rest change nothing.
            break;
    }
}
