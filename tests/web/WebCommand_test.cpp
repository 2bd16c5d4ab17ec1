// SPDX-License-Identifier: GPL-3.0-or-later
// The pages' commands: exactly the texts of the list, numbers in range.
#include "web/WebCommand.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Verb = WebCommand::Verb;

TEST(WebCommands, AreReadExactly) {
    // Each command is a verb, its number and the page's number for the answer. The number is 0 for
    // verbs that take none, and the last member is empty when the page sent no number, which is
    // not the same as a number of 0.
    const struct {
        const char* text;
        WebCommand command;
    } valid[] = {
        {"play", {Verb::Play, 0, {}}},
        {"stop", {Verb::Stop, 0, {}}},
        {"rewind", {Verb::Rewind, 0, {}}},
        {"fastForward", {Verb::FastForward, 0, {}}},
        {"record", {Verb::Record, 0, {}}},
        {"eject", {Verb::Eject, 0, {}}},
        {"locate 1", {Verb::Locate, 1, {}}},
        {"capture 7", {Verb::Capture, 7, {}}},
        {"track 1", {Verb::Track, 1, {}}},
        {"track 24", {Verb::Track, 24, {}}},
        {"armAll", {Verb::ArmAll, 0, {}}},
        {"safe", {Verb::Safe, 0, {}}},
        {"allInput", {Verb::AllInput, 0, {}}},
        {"autoInput", {Verb::AutoInput, 0, {}}},
        {"rehearse", {Verb::Rehearse, 0, {}}},
        // With the page's number for the answer.
        {"1 eject", {Verb::Eject, 0, 1}},
        {"999999 fastForward", {Verb::FastForward, 0, 999999}},
        {"42 capture 3", {Verb::Capture, 3, 42}},
    };
    for (const auto& c : valid) {
        EXPECT_EQ(ParseWebCommand(c.text), c.command) << c.text;
    }
    // Memories run from 1 to 7, tracks from 1 to 24 and the page's numbers from 1 to 999999, all
    // without sign or leading zero and with exactly one space between parts. The number of twenty
    // nines is too big for 64 bits, so it must be refused and not wrap into range. A number with
    // no verb behind it is no command, and "7 8 play" fails because just one number may come
    // before the verb.
    for (const char* text : {"",
                             "PLAY",
                             "play ",
                             " play",
                             "play 1",
                             "locate",
                             "locate 0",
                             "locate 8",
                             "capture 01",
                             "track 25",
                             "track -1",
                             "track +1",
                             "track 1 ",
                             "track  1",
                             "track 1x",
                             "armall",
                             "locate 99999999999999999999",
                             "0 play",
                             "01 play",
                             "1000000 play",
                             "7",
                             "7 ",
                             "7  play",
                             "7 8 play",
                             "1x play",
                             "12 play 1"}) {
        // The quotes make a leading or trailing space visible in the failure message.
        EXPECT_EQ(ParseWebCommand(text), std::nullopt) << '"' << text << '"';
    }
}

TEST(WebCommands, AreAnsweredWithThePagesNumber) {
    // The member "why" is written even when there is nothing to say, so a page can read it without
    // first checking that it is there.
    EXPECT_EQ(WebAnswerJson(7, {WebAnswer::Outcome::Sent, {}}),
              R"({"answer":7,"outcome":"sent","why":""})");
    EXPECT_EQ(WebAnswerJson(8, {WebAnswer::Outcome::Done, {}}),
              R"({"answer":8,"outcome":"done","why":""})");
    // The reason is free text, so its quotes must be escaped or the page could not parse the
    // answer. This also takes the largest number a page may send.
    EXPECT_EQ(WebAnswerJson(999999, {WebAnswer::Outcome::NotSent, "no \"MIDI\" OUT"}),
              R"({"answer":999999,"outcome":"notSent","why":"no \"MIDI\" OUT"})");
}

}  // namespace
