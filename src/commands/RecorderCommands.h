// SPDX-License-Identifier: GPL-3.0-or-later
// Everything the operator can ask of the recorder, by intent, whichever
// surface asks: the window, the keypad (and the infrared remote through it)
// and the web remote each turn their own gestures into these calls and
// nothing else. Each call asks the recorder through its verb first, so that
// nothing is drawn before the bytes go out, then updates the model; the
// lamps the recorder echoes are lit by the echo alone. Each returns what
// its send returned, for a surface that tells the operator; nullopt where
// the call had nothing to send.
#pragma once

#include <cstddef>
#include <optional>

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
    SendResult Play();
    // PAUSE; while a jog runs, it locates where the jog is instead and lets
    // the jog go on.
    SendResult Stop();
    // REWIND and FAST FORWARD; a configuration that winds by locating sends
    // nothing here (its wind buttons jog while held).
    std::optional<SendResult> Rewind();
    std::optional<SendResult> FastForward();
    SendResult Record();
    SendResult Eject();
    // Lights STOP and unthreads the tape.
    void Unthread();
    void ReleaseLamps();

    // One wind step: by WindStepSeconds of locating in a configuration that
    // winds so, else REWIND or FAST FORWARD; the lamps wait for the echo.
    void Wind(int direction);
    // Wind, and while the key stays held, in a configuration that winds by
    // locating, one more step every WindJog::Interval until ReleaseWind.
    void HoldWind(int direction);
    void ReleaseWind();
    // The position moves by seconds, normalised, and the recorder is located
    // there: the step of Wind and of the jog.
    void WindStep(int seconds);

    SendResult Locate(const LocateTime& at);
    // LOCATE to the model's position.
    SendResult LocateHere();
    // Memory row 0 to 6: copies the position into it, or locates there.
    void Capture(std::size_t row);
    SendResult LocateMemory(std::size_t row);

    // Slot 0 to 23: turns the track's arming over and sends the arming.
    std::optional<SendResult> ToggleTrack(std::size_t slot);
    std::optional<SendResult> ArmAll();
    std::optional<SendResult> SafeAll();
    // Sends the arming the model holds, to the machines the configuration
    // names.
    std::optional<SendResult> SendArming();

    // Asks for the mode; the switch's lamp goes out until the echo.
    SendResult SetRecordMode(RecordMode mode, bool on);

    // The jog the window's wind buttons run while held.
    WindJog& Jog() { return jog_; }

  private:
    RecorderModel& model_;
    Recorder& recorder_;
    const MachineConfig& config_;
    WindJog jog_;
};
