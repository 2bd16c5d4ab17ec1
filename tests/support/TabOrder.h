// SPDX-License-Identifier: GPL-3.0-or-later
// The window's controls as Tab visits them: the transport, the ports, the
// tracks, CONFIGURATION and the commands, then each ">" with its memory.
#pragma once

#include <string>
#include <vector>

inline std::vector<std::string> ExpectedTabOrder() {
    std::vector<std::string> order = {
        "RW", "STOP", "FF", "PLAY", "REC", "EJCT", "InputPortSelector", "OutputPortSelector"};
    for (int n = 1; n <= 24; ++n) {
        order.push_back("Track" + std::to_string(n));
    }
    for (const char* name :
         {"ConfigChoice", "AllInput", "AutoInput", "Rehearse", "Remote", "ArmAll", "Safe"}) {
        order.emplace_back(name);
    }
    for (int n = 1; n <= 7; ++n) {
        order.push_back("Capture" + std::to_string(n));
        order.push_back("Memory" + std::to_string(n));
    }
    return order;
}
