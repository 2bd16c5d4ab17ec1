// SPDX-License-Identifier: GPL-3.0-or-later
// Device names as the MIDI ports list them: stable across restarts and
// replugging, and never one of the program's own ports.
#pragma once

#include <string>
#include <string_view>

// An ALSA sequencer port name as "client:port address" (for example
// "Midi Through:Midi Through Port-0 14:0") without the numeric address,
// which changes when the device is plugged in again.
std::string WithoutAlsaAddress(std::string_view name);

// True when the port "client:port" belongs to a client of ours: the client
// is named `ours`, or `ours` with the "-NN" suffix a server adds to keep
// client names apart.
bool IsOwnPort(std::string_view name, std::string_view ours);
