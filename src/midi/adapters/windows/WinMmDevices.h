// SPDX-License-Identifier: GPL-3.0-or-later
// The names WinMM gives its MIDI devices, in device-number order, in UTF-8.
#pragma once

#include <string>
#include <vector>

std::vector<std::string> WinMmOutputNames();
std::vector<std::string> WinMmInputNames();

// The WinMM device number of the device with that name in the list, or -1.
int WinMmDeviceNumber(const std::vector<std::string>& names, const std::string& name);
