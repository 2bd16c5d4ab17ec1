// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/PortNames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks two rules about port names: the numeric address that ALSA puts at the end is cut off, and
// the program's own ports are told from others by the client name before the colon.
TEST(PortNames, LeaveOutTheAlsaAddress) {
    struct Case {
        std::string reported;
        std::string stable;
    };
    // Only a space, digits, a colon and digits at the very end count as an address. "Port 14:" and
    // "Port a:0" each lack a number on one side and stay whole.
    const std::vector<Case> cases = {
        {"Midi Through:Midi Through Port-0 14:0", "Midi Through:Midi Through Port-0"},
        {"HD24 USB:HD24 USB MIDI 1 24:0", "HD24 USB:HD24 USB MIDI 1"},
        {"Synth:Port 128:12", "Synth:Port"},
        {"Synth:Port 1 2", "Synth:Port 1 2"},
        {"Synth:Port 14:", "Synth:Port 14:"},
        {"Synth:Port a:0", "Synth:Port a:0"},
        {"NoAddress", "NoAddress"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(WithoutAlsaAddress(c.reported), c.stable) << c.reported;
    }
}

TEST(PortNames, RecogniseTheProgramsOwnPorts) {
    struct Case {
        std::string name;
        bool own;
    };
    // The client name must match in full and in case, with nothing after it but an optional dash
    // and digits. A dash followed by letters or by nothing does not count, nor does a name without
    // a colon.
    const std::vector<Case> cases = {
        {"Kestrune:MidiOut", true},    {"Kestrune-01:MidiIn", true},
        {"Kestrune-12:MidiOut", true}, {"kestrune-peer:in", false},
        {"Kestrune-peer:in", false},   {"Kestrune-:in", false},
        {"KestruneX:in", false},       {"Other:Kestrune", false},
        {"Kestrune", false},           {"a2j:Kestrune [128] (capture): MidiOut", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(IsOwnPort(c.name, "Kestrune"), c.own) << c.name;
    }
}

}  // namespace
