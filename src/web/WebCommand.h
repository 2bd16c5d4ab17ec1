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
// record is asked only once the page has had its second tap. A page that
// wants to hear what came of a command puts a number of its own before it,
// "12 eject", and is answered with that number; without one, it is not.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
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
    // The page's number for the answer, 1 to MaxId; none when it wants none.
    std::optional<std::uint32_t> id;
    bool operator==(const WebCommand&) const = default;

    static constexpr std::uint32_t MaxId = 999999;
};

// The longest text a command can be: six digits of its number, a space,
// "fastForward".
inline constexpr std::size_t WebCommandMaxLength = 18;

// What came of a command, for the page that asked.
struct WebAnswer {
    enum class Outcome {
        // Its message went out to the recorder.
        Sent,
        // Done in the window, with nothing to send (a capture).
        Done,
        NotSent,
    };
    Outcome outcome = Outcome::NotSent;
    // For NotSent: why, in a few words.
    std::string why;
    bool operator==(const WebAnswer&) const = default;
};

// {"answer":ID,"outcome":"sent"|"done"|"notSent","why":"..."}, the page's
// number first so that the page tells it from a state.
std::string WebAnswerJson(std::uint32_t id, const WebAnswer& answer);

// nullopt for anything that is not exactly one command.
std::optional<WebCommand> ParseWebCommand(std::string_view text);
