// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/InputDecoder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>

#include "support/MmcBytes.h"

namespace {

// What the decoder made of a message, as one line of text.
std::string Describe(const RecorderInput& decoded) {
    // Numbers come out in hex unless a branch changes the base, so data 0x72 reads "72" and field
    // 0x4C reads "4c". Expected texts in the table have to follow this.
    std::ostringstream text;
    text << std::hex;
    // get_if gives null unless the variant holds that very type, so at most one branch runs. The
    // int{} casts matter throughout: a Byte streamed as it is would print as a character.
    if (const auto* q = std::get_if<QuarterFrameInput>(&decoded)) {
        text << "quarter frame " << int{q->data};
    } else if (const auto* f = std::get_if<FullFrameInput>(&decoded)) {
        // Full frames alone switch to decimal, so 0x7F minutes read as 127. The rate is printed as
        // the enumerator's number, not its name.
        text << std::dec << "full frame " << int{f->hours} << ":" << int{f->minutes} << ":"
             << int{f->seconds} << "." << int{f->frames} << " rate "
             << int{static_cast<Byte>(f->rate)};
    } else if (const auto* e = std::get_if<TransportEchoInput>(&decoded)) {
        text << "command " << int{static_cast<Byte>(e->command)};
    } else if (const auto* s = std::get_if<SettingEchoInput>(&decoded)) {
        text << "field " << int{static_cast<Byte>(s->field)} << " = " << int{s->value};
    } else {
        text << "nothing";
    }
    return text.str();
}

// Builds a WRITE of one value byte. The 0x03 counts the bytes between it and F7 (field, 0x01,
// value) and the 0x01 counts the value, so both must change if a longer value is ever passed.
Bytes Write(Byte field, Byte value) {
    return {0xF0, 0x7F, 0x7F, 0x06, 0x40, 0x03, field, 0x01, value, 0xF7};
}

// The name becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores. The decoded text is compared character by character with what Describe returns.
struct DecodeCase {
    const char* name;
    Bytes message;
    std::string decoded;
};

class InputDecoder : public ::testing::TestWithParam<DecodeCase> {};

// Comparing text checks the kind of input and its fields in one step, and a failure prints both in
// readable form. For a full frame the sixth byte is split: 0x61 is 0110 0001, where bits 5 and 6
// give rate 3 and the low five bits give hour 1.
TEST_P(InputDecoder, ReadsTheMessageAsTheRecorderMeantIt) {
    EXPECT_EQ(Describe(DecodeInput(GetParam().message)), GetParam().decoded);
}

// clang-format off
const DecodeCase DecodeCases[] = {
    {"QuarterFrameKeepsItsDataByte", {0xF1, 0x72}, "quarter frame 72"},
    {"QuarterFrameWithoutDataCountsAsZero", {0xF1}, "quarter frame 0"},
    {"FullFrameAt30KeepsTheRateApart", {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7}, "full frame 1:2:3.4 rate 3"},
    {"FullFrameAt24", {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0xF7}, "full frame 1:2:3.4 rate 0"},
    {"FullFrameAt25", {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x21, 0x02, 0x03, 0x04, 0xF7}, "full frame 1:2:3.4 rate 1"},
    {"FullFrameAt2997DropFrame", {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x41, 0x02, 0x03, 0x04, 0xF7}, "full frame 1:2:3.4 rate 2"},
    {"FullFrameIgnoresIndexes1And2And9", {0xF0, 0x00, 0x05, 0x01, 0x01, 0x05, 0x06, 0x07, 0x08, 0x00}, "full frame 5:6:7.8 rate 0"},
    {"FullFrameTakesTheOtherFieldsUnmasked", {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x7F, 75, 0x7F, 0x00, 0xF7}, "full frame 31:75:127.0 rate 3"},
    {"ElevenBytesAreNoFullFrame", {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0x00, 0xF7}, "nothing"},
    {"CommandToAnyDevice", {0xF0, 0x7F, 0x05, 0x06, 0x02, 0xF7}, "command 2"},
    {"CommandWithTrailingBytes", {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01, 0x61, 0x02, 0x03, 0x04, 0x00, 0xF7}, "command 44"},
    {"CommandNotListedIsStillACommand", Mmc(0x08), "command 8"},
    {"RecordModeWrite", Write(0x4C, 0x04), "field 4c = 4"},
    {"GlobalMonitorWrite", Write(0x50, 0x00), "field 50 = 0"},
    {"RecordMonitorWrite", Write(0x51, 0x01), "field 51 = 1"},
    {"TrackRecordReadyWriteIsNothing", {0xF0, 0x7F, 0x00, 0x06, 0x40, 0x04, 0x4F, 0x02, 0x00, 0x00, 0xF7}, "nothing"},
    {"WriteTooShortForItsValue", {0xF0, 0x7F, 0x7F, 0x06, 0x40, 0x03, 0x50, 0xF7}, "nothing"},
    {"WriteOfNineBytesHoldsItsValue", {0xF0, 0x7F, 0x7F, 0x06, 0x40, 0x03, 0x4C, 0x01, 0x04}, "field 4c = 4"},
    {"MmcResponse", {0xF0, 0x7F, 0x7F, 0x07, 0x01, 0xF7}, "nothing"},
    {"NonRealTime", {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}, "nothing"},
    {"FiveByteCommand", {0xF0, 0x7F, 0x7F, 0x06, 0xF7}, "nothing"},
    {"MakerMessage", {0xF0, 0x00, 0x00, 0x0E, 0x08, 0x7F, 0x14, 0xF7}, "nothing"},
    {"NoteOn", {0x90, 0x40, 0x7F}, "nothing"},
    {"SongPosition", {0xF2, 0x10, 0x20}, "nothing"},
    {"Empty", {}, "nothing"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Messages, InputDecoder, ::testing::ValuesIn(DecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The last quarter-frame piece, 0111 0rrh, carries the rate in rr; the
// hours' high bit h beside it does not change it, and no other piece has one.
TEST(QuarterFrameRate, IsReadFromTheLastPieceOnly) {
    // An empty rate means that the piece carries none, which differs from carrying the rate
    // numbered zero.
    struct Case {
        Byte data;
        std::optional<FrameRate> rate;
    };
    // 0x72 is 0111 0010, so rr is 01 and the rate is Fps25. 0x71 and 0x77 set h and must give the
    // same rates as 0x70 and 0x76. 0x66 has the low bits of 0x76 but belongs to piece 6, so it
    // gives nothing.
    for (const Case& c : {Case{0x70, FrameRate::Fps24}, Case{0x72, FrameRate::Fps25},
                          Case{0x74, FrameRate::Fps30Drop}, Case{0x76, FrameRate::Fps30},
                          Case{0x71, FrameRate::Fps24}, Case{0x77, FrameRate::Fps30},
                          Case{0x66, std::nullopt}, Case{0x06, std::nullopt}}) {
        EXPECT_EQ(RateOfQuarterFrame(c.data), c.rate) << std::hex << int{c.data};
    }
}

// Each prefix of a WRITE is held in a buffer of exactly its length, so that
// a read past its end is caught.
TEST(TheInputDecoder, NeverReadsAMessagePastItsLastByte) {
    // Nine bytes without the closing F7 already decode as a field, as
    // WriteOfNineBytesHoldsItsValue shows. One byte less must give nothing.
    const Bytes write = {0xF0, 0x7F, 0x7F, 0x06, 0x40, 0x03, 0x50, 0x01, 0x00};
    // Runs from the empty message to eight bytes and stops short of the full nine, which would
    // decode.
    for (std::size_t count = 0; count < write.size(); ++count) {
        MidiMessage held(write.begin(), write.begin() + static_cast<std::ptrdiff_t>(count));
        // Gives up spare capacity, since a read into unused but allocated room could pass
        // unnoticed by a memory checker.
        held.shrink_to_fit();
        EXPECT_EQ(Describe(DecodeInput(held)), "nothing") << count << " bytes";
    }
}

}  // namespace
