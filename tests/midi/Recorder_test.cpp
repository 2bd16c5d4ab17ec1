// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/Recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "midi/MidiOutputPort.h"
#include "support/FakeMidiSystem.h"
#include "support/MmcBytes.h"

namespace {

using Verb = std::function<SendResult(Recorder&)>;

// One call on the recorder with the messages it must send, complete and in order. Both tables
// below use it, and the name also becomes the test's name.
struct VerbCase {
    const char* name;
    Verb verb;
    std::vector<Bytes> sent;
};

// Tracks are numbered from 1 and bits from 0, so Armed({1, 24}) sets bits 0 and 23. Track 0 is not
// a valid argument, as the subtraction would wrap.
TrackSet Armed(std::initializer_list<std::size_t> tracks) {
    TrackSet set;
    for (const std::size_t track : tracks) {
        set.set(track - 1);
    }
    return set;
}

// The arming of a machine with eight tracks. The byte 0x04 counts what follows it up to 0xF7, and
// 0x02 counts the two bitmap bytes. Track 1 is bit 5 of the first byte (0x20), track 2 is bit 6,
// and track 3 starts the second byte at bit 0, which puts track 8 at its bit 5. With tracks 8, 9
// and 17 on three machines, each machine gets one track: its own 8, 1 and 1. Track 24 on one
// machine falls on bit 0 of the fifth byte, hence the longer message in the tables.
Bytes ShortArm(Byte device, Byte r0, Byte r1) {
    return {0xF0, 0x7F, device, 0x06, 0x40, 0x04, 0x4F, 0x02, r0, r1, 0xF7};
}

// A one-byte setting sent to device 0x7F; 0x03 counts the field, the length and the value. Off is
// not the same value for all modes: the table expects 0x00 for AllInput, 0x02 for AutoInput and
// 0x01 for Rehearse.
Bytes Setting(Byte field, Byte value) {
    return {0xF0, 0x7F, 0x7F, 0x06, 0x40, 0x03, field, 0x01, value, 0xF7};
}

// GoogleTest finds this by argument type, so it must stay in the namespace of VerbCase. A failing
// case then prints its name instead of its raw bytes.
void PrintTo(const VerbCase& c, std::ostream* out) {
    *out << c.name;
}

// clang-format off
const VerbCase VerbCases[] = {
    {"Play", [](Recorder& r) { return r.Play(); }, {Mmc(0x03)}},
    {"StopSendsPause", [](Recorder& r) { return r.Stop(); }, {Mmc(0x09)}},
    {"Pause", [](Recorder& r) { return r.Pause(); }, {Mmc(0x09)}},
    {"Rewind", [](Recorder& r) { return r.Rewind(); }, {Mmc(0x05)}},
    {"FastForward", [](Recorder& r) { return r.FastForward(); }, {Mmc(0x04)}},
    {"RecordStrobes", [](Recorder& r) { return r.Record(); }, {Mmc(0x06)}},
    {"Eject", [](Recorder& r) { return r.Eject(); }, {Mmc(0x0A)}},
    {"Unthread", [](Recorder& r) { return r.Unthread(); }, {{0xF0, 0x00, 0x00, 0x0E, 0x08, 0x7F, 0x14, 0xF7}}},
    {"Locate", [](Recorder& r) { return r.Locate({1, 2, 3, 4}); }, {Locate(1, 2, 3, 4)}},
    {"ArmTracksOnOneMachine", [](Recorder& r) { return r.ArmTracks(Armed({1, 24}), 1); },
     {{0xF0, 0x7F, 0x00, 0x06, 0x40, 0x07, 0x4F, 0x05, 0x20, 0x00, 0x00, 0x00, 0x01, 0xF7}}},
    {"ArmTracksShareThreeMachines", [](Recorder& r) { return r.ArmTracks(Armed({8, 9, 17}), 3); },
     {ShortArm(0x00, 0x00, 0x20), ShortArm(0x01, 0x20, 0x00), ShortArm(0x02, 0x20, 0x00)}},
    {"AllInputOn", [](Recorder& r) { return r.SetRecordMode(RecordMode::AllInput, true); }, {Setting(0x50, 0x01)}},
    {"AllInputOff", [](Recorder& r) { return r.SetRecordMode(RecordMode::AllInput, false); }, {Setting(0x50, 0x00)}},
    {"AutoInputOn", [](Recorder& r) { return r.SetRecordMode(RecordMode::AutoInput, true); }, {Setting(0x51, 0x01)}},
    {"AutoInputOff", [](Recorder& r) { return r.SetRecordMode(RecordMode::AutoInput, false); }, {Setting(0x51, 0x02)}},
    {"RehearseOn", [](Recorder& r) { return r.SetRecordMode(RecordMode::Rehearse, true); }, {Setting(0x4C, 0x04)}},
    {"RehearseOff", [](Recorder& r) { return r.SetRecordMode(RecordMode::Rehearse, false); }, {Setting(0x4C, 0x01)}},
};
// clang-format on

class RecorderVerb : public ::testing::TestWithParam<VerbCase> {
  protected:
    // The device must be listed before Open, since selecting an unknown name throws.
    RecorderVerb() { midi.outputs = {"Recorder:midi"}; }

    // Not done in the constructor, because one test first calls the verb with the port closed. A
    // failed ASSERT leaves only this helper, not the test that called it.
    void Open() {
        port.SetDeviceName("Recorder:midi");
        port.Open();
        ASSERT_TRUE(port.IsOpen());
    }

    FakeMidiSystem midi;
    // The order of these members is needed: each is built on the one before it, and they are
    // destroyed in reverse.
    MidiOutputPort port{midi};
    MmcSender sender{port};
    Recorder recorder{sender};
};

TEST_P(RecorderVerb, SendsExactlyItsMessagesAndSaysSent) {
    Open();
    EXPECT_EQ(GetParam().verb(recorder), SendResult::Sent);
    // The whole list is compared, so an extra, missing or reordered message fails as well as a
    // wrong byte.
    EXPECT_EQ(midi.SentBytes(), GetParam().sent);
}

TEST_P(RecorderVerb, SaysNotSentWithoutAPortOrWhenRefused) {
    EXPECT_EQ(GetParam().verb(recorder), SendResult::NotSent) << "no port open";
    Open();
    // Set after the first check, so that the same verb is tried on both ways to fail: no open
    // port, then an open device that turns the message down. Neither may count as sent.
    midi.refuseSends = true;
    EXPECT_EQ(GetParam().verb(recorder), SendResult::NotSent) << "refused";
    EXPECT_TRUE(midi.SentBytes().empty());
}

// The case names become part of the test names, so they must be unique within a table and hold
// only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Recorder, RecorderVerb, ::testing::ValuesIn(VerbCases),
                         [](const auto& info) { return std::string(info.param.name); });

// With devices set, every verb sends to them and nothing else changes: the
// commands' device in the third byte, arming from the first device up. The
// maker's unthread carries no device ID.
// clang-format off
const VerbCase OtherDeviceCases[] = {
    {"Play", [](Recorder& r) { return r.Play(); }, {{0xF0, 0x7F, 0x05, 0x06, 0x03, 0xF7}}},
    {"Stop", [](Recorder& r) { return r.Stop(); }, {{0xF0, 0x7F, 0x05, 0x06, 0x09, 0xF7}}},
    {"Eject", [](Recorder& r) { return r.Eject(); }, {{0xF0, 0x7F, 0x05, 0x06, 0x0A, 0xF7}}},
    {"Unthread", [](Recorder& r) { return r.Unthread(); }, {{0xF0, 0x00, 0x00, 0x0E, 0x08, 0x7F, 0x14, 0xF7}}},
    {"Locate", [](Recorder& r) { return r.Locate({1, 2, 3, 4}); },
     {{0xF0, 0x7F, 0x05, 0x06, 0x44, 0x06, 0x01, 0x61, 0x02, 0x03, 0x04, 0x00, 0xF7}}},
    {"ArmTracksOnOneMachine", [](Recorder& r) { return r.ArmTracks(Armed({1, 24}), 1); },
     {{0xF0, 0x7F, 0x10, 0x06, 0x40, 0x07, 0x4F, 0x05, 0x20, 0x00, 0x00, 0x00, 0x01, 0xF7}}},
    {"ArmTracksShareThreeMachines", [](Recorder& r) { return r.ArmTracks(Armed({8, 9, 17}), 3); },
     {ShortArm(0x10, 0x00, 0x20), ShortArm(0x11, 0x20, 0x00), ShortArm(0x12, 0x20, 0x00)}},
    {"RehearseOn", [](Recorder& r) { return r.SetRecordMode(RecordMode::Rehearse, true); },
     {{0xF0, 0x7F, 0x05, 0x06, 0x40, 0x03, 0x4C, 0x01, 0x04, 0xF7}}},
};
// clang-format on

class RecorderVerbOnOtherDevices : public RecorderVerb {};

TEST_P(RecorderVerbOnOtherDevices, SendsToTheSetDevices) {
    Open();
    // The first value addresses the commands and the record modes, the second the first machine to
    // arm. Three machines are thus reached at 0x10, 0x11 and 0x12, while Play goes to 0x05.
    recorder.SetDevices({0x05, 0x10});
    EXPECT_EQ(GetParam().verb(recorder), SendResult::Sent);
    EXPECT_EQ(midi.SentBytes(), GetParam().sent);
}

INSTANTIATE_TEST_SUITE_P(Recorder, RecorderVerbOnOtherDevices,
                         ::testing::ValuesIn(OtherDeviceCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An arming the track bitmaps cannot carry sends nothing rather than a part.
TEST(RecorderArming, SendsNothingForNoMachinesOrAnUnevenShare) {
    FakeMidiSystem midi;
    midi.outputs = {"Recorder:midi"};
    MidiOutputPort port{midi};
    port.SetDeviceName("Recorder:midi");
    // The port is open and the device accepts messages, so NotSent below can only come from the
    // number of machines.
    port.Open();
    MmcSender sender{port};
    Recorder recorder{sender};
    EXPECT_EQ(recorder.ArmTracks(Armed({1}), 0), SendResult::NotSent);
    // Track 1 would fall on the first machine, yet nothing goes out: the share is judged before
    // any message is sent.
    EXPECT_EQ(recorder.ArmTracks(Armed({1}), 2), SendResult::NotSent);
    EXPECT_TRUE(midi.SentBytes().empty());
}

}  // namespace
