// SPDX-License-Identifier: GPL-3.0-or-later
// The program's real window (see ProgramWindow) on the machine's ALSA
// sequencer, with no JACK server, against a peer on the sequencer; and the
// program's binary as a process on the same sequencer.
#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>

#include <string>

#include "AlsaPeer.h"
#include "ProgramWindow.h"

// The sequencer port of the first virtual raw MIDI device, /dev/snd/midiC0D0.
inline const std::string RawDevicePort = "Virtual Raw MIDI 0-0:VirMIDI 0-0";

class AlsaWindow : public ProgramWindow {
  protected:
    // Starts the window on a settings file naming these ports, and waits
    // until both are open. Fatal failures: call it in ASSERT_NO_FATAL_FAILURE.
    void StartOn(const std::string& output, const std::string& input);
    void StartOnPeer() { StartOn(peer.InputName(), peer.OutputName()); }
    // Waits until the peer has received at least count messages.
    bool AwaitReceived(std::size_t count);

    // Starts the program's binary with these arguments and environment,
    // offscreen, on the test's settings folder.
    void StartProgram(
        QProcess& program, const QStringList& arguments,
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment()) const;

    AlsaPeer peer;
};
