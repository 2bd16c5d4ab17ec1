// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the operator can ask of the recorder, by intent, whichever
// surface asks: the window, the keypad (and the infrared remote through it)
// and the web remote each turn their own gestures into these calls and
// nothing else. Each call asks the recorder through its verb first, so that
// nothing is drawn before the bytes go out, then updates the model; the
// lamps the recorder echoes are lit by the echo alone.
#pragma once

#include <cstddef>

#include "eventloop/Timer.h"
#include "midi/Recorder.h"
#include "model/RecorderModel.h"
#include "recording/MachineConfig.h"
#include "transport/WindJog.h"

class RecorderCommands {
  public:
    // The seconds of one wind step of a configuration that winds by locating.
    static constexpr int WindStepSeconds = 5;

    RecorderCommands(RecorderModel& model, Recorder& recorder, const MachineConfig& config,
                     TimerFactory& timers, HandlerGuard& guard);

    // Each of these puts the transport lamps out.
    void Play();
    // PAUSE; while a jog runs, it locates where the jog is instead and lets
    // the jog go on.
    void Stop();
    // REWIND and FAST FORWARD; a configuration that winds by locating sends
    // nothing here (its wind buttons jog while held).
    void Rewind();
    void FastForward();
    void Record();
    void Eject();
    // Lights STOP and unthreads the tape.
    void Unthread();
    void ReleaseLamps();

    // One wind step: by WindStepSeconds of locating in a configuration that
    // winds so, else REWIND or FAST FORWARD; the lamps wait for the echo.
    void Wind(int direction);
    // The position moves by seconds, normalised, and the recorder is located
    // there: the step of Wind and of the jog.
    void WindStep(int seconds);

    void Locate(const LocateTime& at);
    // LOCATE to the model's position.
    void LocateHere();
    // Memory row 0 to 6: copies the position into it, or locates there.
    void Capture(std::size_t row);
    void LocateMemory(std::size_t row);

    // Slot 0 to 23: turns the track's arming over and sends the arming.
    void ToggleTrack(std::size_t slot);
    void ArmAll();
    void SafeAll();
    // Sends the arming the model holds, to the machines the configuration
    // names.
    void SendArming();

    // Asks for the mode; the switch's lamp goes out until the echo.
    void SetRecordMode(RecordMode mode, bool on);

    // The jog the window's wind buttons run while held.
    WindJog& Jog() { return jog_; }

  private:
    RecorderModel& model_;
    Recorder& recorder_;
    const MachineConfig& config_;
    WindJog jog_;
};
