// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MmcMessages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/Recorder.h"
#include "support/FakeMidiSystem.h"

namespace {

// Compares MMC messages byte by byte with what they should be. The plain cases carry a message
// already built beside its expected bytes, while the track arm cases build theirs inside the test,
// since a bad text must yield an error result as well as no bytes. A sweep over every byte value
// then checks the range of the data bytes in a locate. At the end a message goes through MmcSender
// and an output port to a fake MIDI system.
struct MessageCase {
    const char* name;
    MidiBytes built;
    MidiBytes expected;
};

class EachMmcMessage : public ::testing::TestWithParam<MessageCase> {};

// Arguments above the range are brought down to the largest value that fits, not wrapped or
// refused: minutes 0x80 go out as 0x7F, and hours 32 as 31.
TEST_P(EachMmcMessage, IsExactlyTheseBytes) {
    EXPECT_EQ(GetParam().built, GetParam().expected);
}

// Writes one character per track, '1' for the armed ones. Tracks count from 1, so Tracks(8, {8})
// is "00000001". A number must lie between 1 and length, because the index is not checked.
std::string Tracks(std::size_t length, std::initializer_list<std::size_t> armed) {
    std::string text(length, '0');
    for (std::size_t track : armed) {
        text[track - 1] = '1';
    }
    return text;
}

// The form for eight tracks. The 0x04 counts the four bytes before F7 and the 0x02 the bitmap
// bytes r0 and r1. Track 1 is bit 5 of r0 and track 2 is bit 6; track 3 then starts r1 at bit 0,
// so all eight armed give 0x60 and 0x3F.
MidiBytes ShortArm(Byte device, Byte r0, Byte r1) {
    return {0xF0, 0x7F, device, 0x06, 0x40, 0x04, 0x4F, 0x02, r0, r1, 0xF7};
}

// The form for 24 tracks, with the same bit order over five bytes of seven bits each. Track n is
// bit n + 4 of the whole row: track 9 is bit 13, which is bit 6 of r1 or 0x40, and track 24 is bit
// 28, the lowest bit of r4.
MidiBytes LongArm(Byte device, Byte r0, Byte r1, Byte r2, Byte r3, Byte r4) {
    return {0xF0, 0x7F, device, 0x06, 0x40, 0x07, 0x4F, 0x05, r0, r1, r2, r3, r4, 0xF7};
}

// Takes the hour byte as sent, with the rate bits already in it: hour 1 is 0x60 | 0x01, or 0x61.
// The 0x06 counts the bytes from 0x01 to the closing 0x00.
MidiBytes Locate(Byte hourByte, Byte minutes, Byte seconds, Byte frames) {
    return {0xF0,     0x7F,    0x7F,    0x06,   0x44, 0x06, 0x01,
            hourByte, minutes, seconds, frames, 0x00, 0xF7};
}

// Three bytes, so the frame built from them must carry the count 0x03 in front of its data.
const Byte ThreeData[] = {0x01, 0x02, 0x03};

// clang-format off
const MessageCase MessageCases[] = {
    {"FrameWithoutData", MmcFrame(0x05, MmcCommand::Stop), {0xF0, 0x7F, 0x05, 0x06, 0x01, 0xF7}},
    {"FrameCountsItsData", MmcFrame(DeviceAll, MmcCommand::Locate, ThreeData), {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x03, 0x01, 0x02, 0x03, 0xF7}},
    {"FrameDevice80SentAs7F", MmcFrame(0x80, MmcCommand::Play), {0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7}},
    {"DeferredPlay", CommandMessage(DeviceAll, MmcCommand::DeferredPlay), {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7}},
    {"FastForward", CommandMessage(DeviceAll, MmcCommand::FastForward), {0xF0, 0x7F, 0x7F, 0x06, 0x04, 0xF7}},
    {"Rewind", CommandMessage(DeviceAll, MmcCommand::Rewind), {0xF0, 0x7F, 0x7F, 0x06, 0x05, 0xF7}},
    {"RecordStrobe", CommandMessage(DeviceAll, MmcCommand::RecordStrobe), {0xF0, 0x7F, 0x7F, 0x06, 0x06, 0xF7}},
    {"Pause", CommandMessage(DeviceAll, MmcCommand::Pause), {0xF0, 0x7F, 0x7F, 0x06, 0x09, 0xF7}},
    {"EjectDevice0", CommandMessage(0, MmcCommand::Eject), {0xF0, 0x7F, 0x00, 0x06, 0x0A, 0xF7}},
    {"Locate01020304", LocateMessage(DeviceAll, 1, 2, 3, 4), Locate(0x61, 2, 3, 4)},
    {"LocateZero", LocateMessage(DeviceAll, 0, 0, 0, 0), Locate(0x60, 0, 0, 0)},
    {"LocateLargestInRange", LocateMessage(DeviceAll, 31, 0x7F, 0x7F, 0x7F), Locate(0x7F, 0x7F, 0x7F, 0x7F)},
    {"LocateHours32SentAs31", LocateMessage(DeviceAll, 32, 0, 0, 0), Locate(0x7F, 0, 0, 0)},
    {"LocateHours255SentAs31", LocateMessage(DeviceAll, 255, 0, 0, 0), Locate(0x7F, 0, 0, 0)},
    {"LocateMinutes80SentAs7F", LocateMessage(DeviceAll, 0, 0x80, 0, 0), Locate(0x60, 0x7F, 0, 0)},
    {"LocateSeconds200SentAs7F", LocateMessage(DeviceAll, 0, 0, 200, 0), Locate(0x60, 0, 0x7F, 0)},
    {"LocateFramesFFSentAs7F", LocateMessage(DeviceAll, 0, 0, 0, 0xFF), Locate(0x60, 0, 0, 0x7F)},
    {"RecordSettingRehearse", RecordSettingMessage(DeviceAll, MmcField::RecordMode, 0x04), {0xF0, 0x7F, 0x7F, 0x06, 0x40, 0x03, 0x4C, 0x01, 0x04, 0xF7}},
    {"Unthread", MidiBytes(MakerUnthread.begin(), MakerUnthread.end()), {0xF0, 0x00, 0x00, 0x0E, 0x08, 0x7F, 0x14, 0xF7}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Mmc, EachMmcMessage, ::testing::ValuesIn(MessageCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The text holds one character per track. When the result is not Built, bytes stays empty, so that
// no partial message is accepted.
struct ArmCase {
    const char* name;
    Byte device;
    std::string tracks;
    TrackArmResult result;
    MidiBytes bytes;
};

class TrackArmMessages : public ::testing::TestWithParam<ArmCase> {};

// The length is judged before the characters: "01a01" is WrongLength although it holds a letter,
// while "0000x000" is WrongCharacter. A bad last character after 23 good ones must still leave no
// bytes behind.
TEST_P(TrackArmMessages, AreBuiltOnlyFromValidTexts) {
    const ArmCase& c = GetParam();
    const TrackArmMessage message = TrackRecordReadyMessage(c.device, c.tracks);
    EXPECT_EQ(message.result, c.result);
    EXPECT_EQ(message.bytes, c.bytes);
}

// clang-format off
const ArmCase ArmCases[] = {
    {"ArmEightSafe", 1, "00000000", TrackArmResult::Built, {ShortArm(0x01, 0x00, 0x00)}},
    {"ArmEightArmed", 1, "11111111", TrackArmResult::Built, {ShortArm(0x01, 0x60, 0x3F)}},
    {"ArmTrack1Of8", 1, Tracks(8, {1}), TrackArmResult::Built, {ShortArm(0x01, 0x20, 0x00)}},
    {"ArmTrack8Of8", 1, Tracks(8, {8}), TrackArmResult::Built, {ShortArm(0x01, 0x00, 0x20)}},
    {"ArmAll24", 0, std::string(24, '1'), TrackArmResult::Built, {LongArm(0x00, 0x60, 0x7F, 0x7F, 0x7F, 0x01)}},
    {"ArmTrack24Of24", 0, Tracks(24, {24}), TrackArmResult::Built, {LongArm(0x00, 0, 0, 0, 0, 0x01)}},
    {"ArmTrack9Of24", 0, Tracks(24, {9}), TrackArmResult::Built, {LongArm(0x00, 0, 0x40, 0, 0, 0)}},
    {"ArmTracks10And17Of24", 2, Tracks(24, {10, 17}), TrackArmResult::Built, {LongArm(0x02, 0, 0, 0x01, 0x01, 0)}},
    {"ArmNineCharacters", 0, "000000000", TrackArmResult::WrongLength, {}},
    {"ArmEmpty", 0, "", TrackArmResult::WrongLength, {}},
    {"ArmLetterInFiveIsLength", 0, "01a01", TrackArmResult::WrongLength, {}},
    {"ArmLetter", 0, "0000x000", TrackArmResult::WrongCharacter, {}},
    {"ArmSpace", 0, "0000 000", TrackArmResult::WrongCharacter, {}},
    {"ArmTwo", 0, "20000000", TrackArmResult::WrongCharacter, {}},
    {"ArmLast24BadAfterArmed", 0, std::string(23, '1') + "-", TrackArmResult::WrongCharacter, {}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Mmc, TrackArmMessages, ::testing::ValuesIn(ArmCases),
                         [](const auto& info) { return std::string(info.param.name); });

// No byte between F0 and F7 may have its top bit set, whatever the arguments.
TEST(MmcMessages, KeepLocateDataBytesBelow80ForEveryArgument) {
    // The counter is an int because a Byte would wrap from 255 to 0 and the loop would never end.
    for (int v = 0; v < 256; ++v) {
        const auto b = static_cast<Byte>(v);
        // The value goes in as the device too, so that byte is covered by the same check.
        const MidiBytes message = LocateMessage(b, b, b, b, b);
        // Skips the first and last bytes, F0 and F7, which do have their top bit set.
        for (std::size_t i = 1; i + 1 < message.size(); ++i) {
            EXPECT_LT(message[i], 0x80) << "byte " << i << " for " << v;
        }
    }
}

TEST(MmcSender, ReportsWhetherEachMessageWentOutAndThrowsNothing) {
    FakeMidiSystem midi;
    midi.outputs.push_back("Recorder");
    MidiOutputPort port(midi);
    MmcSender sender(port);
    const MidiBytes play = CommandMessage(DeviceAll, MmcCommand::DeferredPlay);

    // The port exists but has no device yet, so the sender has to pass on the port's refusal as a
    // result.
    EXPECT_EQ(sender.Send(play), SendResult::NotSent) << "no port open";
    port.SetDeviceName("Recorder");
    port.Open();
    midi.refuseSends = true;
    EXPECT_EQ(sender.Send(play), SendResult::NotSent) << "refused by the driver";
    EXPECT_TRUE(midi.SentBytes().empty());

    midi.refuseSends = false;
    EXPECT_EQ(sender.Send(play), SendResult::Sent);
    // Only the last attempt is recorded: the two that failed were neither kept nor sent later.
    EXPECT_EQ(midi.SentBytes(), std::vector<Bytes>{play});
}

}  // namespace
