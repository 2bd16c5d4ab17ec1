// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI system of the machine the program is built for: WinMM on
// Windows, the ALSA sequencer and JACK on Linux.
#pragma once

#include <memory>
#include <string>

#if defined(_WIN32)
#include "midi/adapters/windows/WinMmMidiSystem.h"
using MachineMidiSystem = WinMmMidiSystem;
#else
#include "midi/adapters/linux/LinuxMidiSystem.h"
using MachineMidiSystem = LinuxMidiSystem;
#endif

// The machine's MIDI system for a listing only, which may run beside the
// program: on JACK its client takes a name of its own, and no ports.
inline std::unique_ptr<MidiSystem> MakeListingMidiSystem(const std::string& clientName) {
#if defined(_WIN32)
    return std::make_unique<WinMmMidiSystem>(clientName);
#else
    return std::make_unique<LinuxMidiSystem>(clientName, JackRole::Listing);
#endif
}
