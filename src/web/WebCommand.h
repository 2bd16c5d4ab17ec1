// SPDX-License-Identifier: GPL-3.0-or-later
// What a page asks for, as one short text: a verb, and for some verbs a
// number or a mode.
//
//   play  stop  rewind  fastForward  record  eject
//   locate N  capture N         N a memory, 1 to 7
//   track N                     N a track, 1 to 24: toggles its arming
//   armAll  safe
//   allInput  autoInput  rehearse
//
// record is asked only once the page has had its second tap.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

struct WebCommand {
    enum class Verb {
        Play,
        Stop,
        Rewind,
        FastForward,
        Record,
        Eject,
        Locate,
        Capture,
        Track,
        ArmAll,
        Safe,
        AllInput,
        AutoInput,
        Rehearse,
    };
    Verb verb = Verb::Stop;
    // For Locate and Capture the memory, for Track the track; from 1.
    std::size_t number = 0;
    bool operator==(const WebCommand&) const = default;
};

// The longest text a command can be.
inline constexpr std::size_t WebCommandMaxLength = 16;

// nullopt for anything that is not exactly one command.
std::optional<WebCommand> ParseWebCommand(std::string_view text);
