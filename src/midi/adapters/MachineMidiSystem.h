// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI system of the machine the program is built for: WinMM on
// Windows, the ALSA sequencer and JACK on Linux.
#pragma once

#if defined(_WIN32)
#include "midi/adapters/windows/WinMmMidiSystem.h"
using MachineMidiSystem = WinMmMidiSystem;
#else
#include "midi/adapters/linux/LinuxMidiSystem.h"
using MachineMidiSystem = LinuxMidiSystem;
#endif
