// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/WebCommand.h"

#include <array>
#include <charconv>
#include <utility>

#include "base/JsonText.h"
#include "model/RecorderModel.h"

namespace {

using Verb = WebCommand::Verb;

// One row of the command table; highest says both whether a number must follow and how far it may
// go.
struct Word {
    std::string_view text;
    Verb verb;
    // The highest number it takes; 0 for a verb that takes none.
    std::size_t highest;
};

// Keep the size equal to the number of rows. More rows do not compile, but a size too large leaves
// blank rows at the end whose empty text would match an empty command and whose verb would be the
// first of the enum, Play.
constexpr std::array<Word, 14> Words{{
    {"play", Verb::Play, 0},
    {"stop", Verb::Stop, 0},
    {"rewind", Verb::Rewind, 0},
    {"fastForward", Verb::FastForward, 0},
    {"record", Verb::Record, 0},
    {"eject", Verb::Eject, 0},
    {"locate", Verb::Locate, RecorderModel::MemoryCount},
    {"capture", Verb::Capture, RecorderModel::MemoryCount},
    {"track", Verb::Track, RecorderModel::TrackCount},
    {"armAll", Verb::ArmAll, 0},
    {"safe", Verb::Safe, 0},
    {"allInput", Verb::AllInput, 0},
    {"autoInput", Verb::AutoInput, 0},
    {"rehearse", Verb::Rehearse, 0},
}};

// A number from 1 to highest, in decimal digits only.
std::optional<std::size_t> NumberOf(std::string_view text, std::size_t highest) {
    // Refusing a leading zero also refuses 0 itself, so a result is at least 1. Six digits are
    // enough for WebCommand::MaxId, the largest limit passed in.
    if (text.empty() || text.size() > 6 || text[0] == '0') {
        return std::nullopt;
    }
    std::size_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (error != std::errc{} || end != text.data() + text.size() || number > highest) {
        return std::nullopt;
    }
    return number;
}

}  // namespace

std::optional<WebCommand> ParseWebCommand(std::string_view text) {
    if (text.size() > WebCommandMaxLength) {
        return std::nullopt;
    }
    std::optional<std::uint32_t> id;
    // No verb begins with a digit, so a digit here can only start the page's own number. "12
    // locate 3" gives id 12 and leaves "locate 3", which is then read as the verb and its number.
    if (!text.empty() && text[0] >= '0' && text[0] <= '9') {
        const std::size_t end = text.find(' ');
        const auto number = NumberOf(text.substr(0, end), WebCommand::MaxId);
        // A number with no space after it has no command to go with and is refused, even when the
        // number itself is good.
        if (!number || end == std::string_view::npos) {
            return std::nullopt;
        }
        id = static_cast<std::uint32_t>(*number);
        text = text.substr(end + 1);
    }
    const std::size_t space = text.find(' ');
    const std::string_view name = text.substr(0, space);
    for (const Word& word : Words) {
        if (word.text != name) {
            continue;
        }
        if (word.highest == 0) {
            // Even a lone space after such a verb is refused: "play " is no command.
            if (space != std::string_view::npos) {
                return std::nullopt;
            }
            return WebCommand{word.verb, 0, id};
        }
        if (space == std::string_view::npos) {
            return std::nullopt;
        }
        // All that follows the first space must be the number, so "track  5" with two spaces and
        // "track 5 " are both refused.
        const auto number = NumberOf(text.substr(space + 1), word.highest);
        if (!number) {
            return std::nullopt;
        }
        return WebCommand{word.verb, *number, id};
    }
    return std::nullopt;
}

std::string WebAnswerJson(std::uint32_t id, const WebAnswer& answer) {
    // Starts as the failure, so an outcome not handled below would be told as not sent rather than
    // as a success.
    const char* outcome = "notSent";
    switch (answer.outcome) {
        case WebAnswer::Outcome::Sent:
            outcome = "sent";
            break;
        case WebAnswer::Outcome::Done:
            outcome = "done";
            break;
        case WebAnswer::Outcome::NotSent:
            break;
    }
    // Only the reason is free text and needs quoting; the rest is digits and fixed words. It is
    // written for every outcome, as "" when there is no reason.
    return "{\"answer\":" + std::to_string(id) + ",\"outcome\":\"" + outcome +
           "\",\"why\":" + QuoteJsonString(answer.why) + "}";
}
