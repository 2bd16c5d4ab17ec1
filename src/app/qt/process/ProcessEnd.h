// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the program, once everything it made is destroyed and saved.
#pragma once

// Ends the process with this exit status, the standard streams flushed. On
// Windows the DLLs are not told that the process detaches: under Wine, the
// MIDI driver of WinMM crashes (SIGSEGV) while it is told so, in any
// program that has asked WinMM for its devices where the ALSA sequencer has
// some.
[[noreturn]] void EndProcess(int status);
