/*
 * Compares the bytes that the MMC builders send with messages written out in full, and their
 * return values with the expected results. Most of the checks are rows of one table: each row runs
 * a builder on a form with an open output, then takes what was sent. The builders get no form or
 * port as an argument, so the fixture must have started one before a builder is called. The
 * remaining tests cover a form without an output, a driver that refuses, and the whole range of
 * argument values.
 */
#include "midi/MmcMessages.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/FormFixture.h"

namespace {

struct SendCase {
    const char* name;
    // Runs inside the test, not when the table is built, because the output is open only by then.
    // Builders that return nothing are wrapped to give 0.
    std::function<int()> build;
    // 0 when the message was built, 1 for a track text that is neither 8 nor 24 long, 2 for a
    // character other than 0 or 1. Length is checked first, so "01a01" gives 1 despite its letter.
    // With 1 or 2 nothing may be sent, even if the bad character comes last.
    int result;
    std::vector<Bytes> sent;
};

class CommandBytes : public FormFixture, public ::testing::WithParamInterface<SendCase> {};

TEST_P(CommandBytes, SendsExactlyTheseBytes) {
    StartWithOutput();
    // Drops whatever opening the output sent, so that the comparison below sees the builder's
    // bytes alone.
    TakeSent();
    const SendCase& c = GetParam();
    EXPECT_EQ(c.build(), c.result);
    EXPECT_EQ(TakeSent(), c.sent);
}

// Makes a track text with the given tracks armed. Tracks count from 1 and must not exceed length:
// Tracks(8, {8}) gives "00000001".
std::string Tracks(std::size_t length, std::initializer_list<std::size_t> armed) {
    std::string text(length, '0');
    for (std::size_t track : armed) {
        text[track - 1] = '1';
    }
    return text;
}

// The 0x04 counts the bytes between it and F7, and the 0x02 counts the track bytes. Track n sits
// at bit n + 4, counted seven bits to a byte: track 1 is bit 5 of r0 (0x20), and track 8 is bit
// 12, which is bit 5 of r1 (0x20). All eight give 0x60, 0x3F.
Bytes ShortArm(Byte device, Byte r0, Byte r1) {
    return {0xF0, 0x7F, device, 0x06, 0x40, 0x04, 0x4F, 0x02, r0, r1, 0xF7};
}

// Same layout with five track bytes for 24 tracks, so the counts become 0x07 and 0x05. Track 9 is
// bit 13, the top of r1 (0x40), track 10 starts r2 (0x01), and track 24 is bit 28, alone in r4
// (0x01).
Bytes LongArm(Byte device, Byte r0, Byte r1, Byte r2, Byte r3, Byte r4) {
    return {0xF0, 0x7F, device, 0x06, 0x40, 0x07, 0x4F, 0x05, r0, r1, r2, r3, r4, 0xF7};
}

// hourByte is the hours plus 0x60, so 1 is sent as 0x61. Hours stop at 31, giving 0x7F, because a
// larger number would spill out of the low five bits; the other fields stop at 0x7F.
Bytes Locate(Byte hourByte, Byte minutes, Byte seconds, Byte frames) {
    return {0xF0,     0x7F,    0x7F,    0x06,   0x44, 0x06, 0x01,
            hourByte, minutes, seconds, frames, 0x00, 0xF7};
}

// clang-format off
const SendCase kSendCases[] = {
    {"DeferredPlay", [] { return MmcDeferredPlay(DeviceAll); }, 0, {{0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7}}},
    {"FastForward", [] { return MmcFastForward(DeviceAll); }, 0, {{0xF0, 0x7F, 0x7F, 0x06, 0x04, 0xF7}}},
    {"Rewind", [] { return MmcRewind(DeviceAll); }, 0, {{0xF0, 0x7F, 0x7F, 0x06, 0x05, 0xF7}}},
    {"RecordStrobe", [] { return MmcRecordStrobe(DeviceAll); }, 0, {{0xF0, 0x7F, 0x7F, 0x06, 0x06, 0xF7}}},
    {"Pause", [] { return MmcPause(DeviceAll); }, 0, {{0xF0, 0x7F, 0x7F, 0x06, 0x09, 0xF7}}},
    {"EjectDevice0", [] { return MmcEject(0); }, 0, {{0xF0, 0x7F, 0x00, 0x06, 0x0A, 0xF7}}},
    {"Locate01020304", [] { return MmcLocate(DeviceAll, 1, 2, 3, 4); }, 0, {Locate(0x61, 2, 3, 4)}},
    {"LocateZero", [] { return MmcLocate(DeviceAll, 0, 0, 0, 0); }, 0, {Locate(0x60, 0, 0, 0)}},
    {"LocateLargestInRange", [] { return MmcLocate(DeviceAll, 31, 0x7F, 0x7F, 0x7F); }, 0, {Locate(0x7F, 0x7F, 0x7F, 0x7F)}},
    {"LocateHours32SentAs31", [] { return MmcLocate(DeviceAll, 32, 0, 0, 0); }, 0, {Locate(0x7F, 0, 0, 0)}},
    {"LocateHours255SentAs31", [] { return MmcLocate(DeviceAll, 255, 0, 0, 0); }, 0, {Locate(0x7F, 0, 0, 0)}},
    {"LocateMinutes80SentAs7F", [] { return MmcLocate(DeviceAll, 0, 0x80, 0, 0); }, 0, {Locate(0x60, 0x7F, 0, 0)}},
    {"LocateSeconds200SentAs7F", [] { return MmcLocate(DeviceAll, 0, 0, 200, 0); }, 0, {Locate(0x60, 0, 0x7F, 0)}},
    {"LocateFramesFFSentAs7F", [] { return MmcLocate(DeviceAll, 0, 0, 0, 0xFF); }, 0, {Locate(0x60, 0, 0, 0x7F)}},
    {"ArmEightSafe", [] { return MmcWriteTrackRecordReady(1, "00000000"); }, 0, {ShortArm(0x01, 0x00, 0x00)}},
    {"ArmEightArmed", [] { return MmcWriteTrackRecordReady(1, "11111111"); }, 0, {ShortArm(0x01, 0x60, 0x3F)}},
    {"ArmTrack1Of8", [] { return MmcWriteTrackRecordReady(1, Tracks(8, {1})); }, 0, {ShortArm(0x01, 0x20, 0x00)}},
    {"ArmTrack8Of8", [] { return MmcWriteTrackRecordReady(1, Tracks(8, {8})); }, 0, {ShortArm(0x01, 0x00, 0x20)}},
    {"ArmAll24", [] { return MmcWriteTrackRecordReady(0, std::string(24, '1')); }, 0, {LongArm(0x00, 0x60, 0x7F, 0x7F, 0x7F, 0x01)}},
    {"ArmTrack24Of24", [] { return MmcWriteTrackRecordReady(0, Tracks(24, {24})); }, 0, {LongArm(0x00, 0, 0, 0, 0, 0x01)}},
    {"ArmTrack9Of24", [] { return MmcWriteTrackRecordReady(0, Tracks(24, {9})); }, 0, {LongArm(0x00, 0, 0x40, 0, 0, 0)}},
    {"ArmTracks10And17Of24", [] { return MmcWriteTrackRecordReady(2, Tracks(24, {10, 17})); }, 0, {LongArm(0x02, 0, 0, 0x01, 0x01, 0)}},
    {"ArmNineCharacters", [] { return MmcWriteTrackRecordReady(0, "000000000"); }, 1, {}},
    {"ArmEmpty", [] { return MmcWriteTrackRecordReady(0, ""); }, 1, {}},
    {"ArmLetterInFiveIsLength", [] { return MmcWriteTrackRecordReady(0, "01a01"); }, 1, {}},
    {"ArmLetter", [] { return MmcWriteTrackRecordReady(0, "0000x000"); }, 2, {}},
    {"ArmSpace", [] { return MmcWriteTrackRecordReady(0, "0000 000"); }, 2, {}},
    {"ArmTwo", [] { return MmcWriteTrackRecordReady(0, "20000000"); }, 2, {}},
    {"ArmLast24BadAfterArmed", [] { return MmcWriteTrackRecordReady(0, std::string(23, '1') + "-"); }, 2, {}},
    {"RecordSettingRehearse", [] { MmcWriteRecordSetting(0x4C, 0x04); return 0; }, 0, {{0xF0, 0x7F, 0x7F, 0x06, 0x40, 0x03, 0x4C, 0x01, 0x04, 0xF7}}},
    {"Unthread", [] { SendSysEx(MakerUnthread); return 0; }, 0, {{0xF0, 0x00, 0x00, 0x0E, 0x08, 0x7F, 0x14, 0xF7}}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Commands, CommandBytes, ::testing::ValuesIn(kSendCases),
                         [](const auto& info) { return std::string(info.param.name); });

class CommandsOnForm : public FormFixture {};

TEST_F(CommandsOnForm, EveryBuilderReturnsItsResultAndNothingIsSent) {
    // Starts without an output: the builders still return 0, so their result tells whether the
    // arguments were good and not whether anything went out.
    Start();
    EXPECT_EQ(MmcDeferredPlay(DeviceAll), 0);
    EXPECT_EQ(MmcLocate(DeviceAll, 1, 2, 3, 4), 0);
    EXPECT_EQ(MmcWriteTrackRecordReady(0, std::string(24, '1')), 0);
    MmcWriteRecordSetting(0x50, 0x01);
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(CommandsOnForm, ARefusingDriverIsSwallowed) {
    StartWithOutput();
    midi.refuseSends = true;
    // The refusal reaches neither the caller as an exception nor the operator as an error box.
    EXPECT_NO_THROW(MmcPause(DeviceAll));
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(errors.boxes.empty());
}

// No byte between F0 and F7 may have its top bit set, whatever the arguments.
TEST_F(CommandsOnForm, LocateDataBytesStayBelow80ForEveryArgument) {
    StartWithOutput();
    TakeSent();
    // Counts in an int because a Byte would wrap from 255 to 0 and the loop would never end.
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<Byte>(v);
        // The device gets the same value as the time fields, so it too is tried above 0x7F.
        MmcLocate(b, b, b, b, b);
    }
    const std::vector<Bytes> sent = TakeSent();
    // Makes sure that the loops below have messages to look at; with none sent they would pass
    // without checking a byte.
    ASSERT_EQ(sent.size(), 256U);
    for (const Bytes& message : sent) {
        // Skips F0 at the front and F7 at the end, which do have the top bit set. Writing i + 1 <
        // size() avoids size() - 1, which would wrap to a huge number on an empty message.
        for (std::size_t i = 1; i + 1 < message.size(); ++i) {
            EXPECT_LT(message[i], 0x80) << "byte " << i;
        }
    }
}

}  // namespace
