// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiFramer.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;
using Spans = MidiFramer::SysexSpans;

// Copies the bytes during the call, so the comparison after the last delivery does not depend on
// the pointer still being valid.
class Collected : public MidiInputSink {
  public:
    void Received(const std::uint8_t* bytes, std::size_t count) override {
        messages.emplace_back(bytes, bytes + count);
    }
    std::vector<Bytes> messages;
};

// One run of the framer: the deliveries go in one after the other, and messages lists what must
// come out, in order. An empty messages list means that nothing may be handed on.
struct Framing {
    const char* name;
    Spans spans;
    std::vector<Bytes> deliveries;
    std::vector<Bytes> messages;
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter. Without
// it, a failure would print the struct as raw bytes.
void PrintTo(const Framing& c, std::ostream* os) {
    *os << c.name;
}

class TheMidiFramer : public ::testing::TestWithParam<Framing> {};

// One framer serves all deliveries of a case, so whatever it keeps from one piece can affect the
// next. That is what the cases with cut messages rely on.
TEST_P(TheMidiFramer, HandsOnEveryWholeMessageAndNothingElse) {
    const Framing& c = GetParam();
    // The limit of 16 counts F0 and F7 too: F0, the data 1 to 14 and F7 make 16 bytes and pass,
    // while data up to 15 makes 17 and the message is dropped.
    MidiFramer framer(c.spans, 16);
    Collected sink;
    for (const Bytes& piece : c.deliveries) {
        framer.Deliver(piece.data(), piece.size(), sink);
    }
    // Order counts as well as content. A real-time byte found inside a sysex comes out before it,
    // because the sysex is handed on only at its F7.
    EXPECT_EQ(sink.messages, c.messages);
}

// The two commands differ in their fifth byte alone, so a message pieced together from the wrong
// parts shows up in the comparison.
const Bytes Play = {0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7};
const Bytes FastForward = {0xF0, 0x7F, 0x7F, 0x06, 0x04, 0xF7};

// The spans value decides what a delivery without a status byte means after an unfinished sysex.
// F0 7F 7F followed by 06 02 F7 gives nothing with OneDelivery, but the same bytes in chunks give
// Play with Deliveries. Data bytes after a complete note are dropped, not read as a second note
// under the same status.
INSTANTIATE_TEST_SUITE_P(
    Cases, TheMidiFramer,
    ::testing::Values(
        Framing{"WholeMessagesPassAsTheyAre",
                Spans::OneDelivery,
                {{0xF1, 0x05}, {0x90, 0x40, 0x7F}, {0xC3, 0x01}, {0xF6}, Play},
                {{0xF1, 0x05}, {0x90, 0x40, 0x7F}, {0xC3, 0x01}, {0xF6}, Play}},
        Framing{"CutSysexIsDroppedAndTheNextEventsStand",
                Spans::OneDelivery,
                {{0xF0, 0x7F, 0x7F, 0x06, 0x02}, {0xF1, 0x05}, {0xF1, 0x11}, FastForward},
                {{0xF1, 0x05}, {0xF1, 0x11}, FastForward}},
        Framing{"OnJackAChunkIsNoContinuation",
                Spans::OneDelivery,
                {{0xF0, 0x7F, 0x7F}, {0x06, 0x02, 0xF7}},
                {}},
        Framing{"AStatusByteInsideSysexEndsIt",
                Spans::OneDelivery,
                {{0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF1, 0x05},
                 {0xF0, 0x01, 0xF0, 0x7F, 0x7F, 0x06, 0x04, 0xF7}},
                {{0xF1, 0x05}, FastForward}},
        Framing{"RealTimeInsideSysexStandsApartAndSysexGoesOn",
                Spans::OneDelivery,
                {{0xF0, 0x7F, 0xF8, 0x7F, 0x06, 0xFE, 0x02, 0xF7}},
                {{0xF8}, {0xFE}, Play}},
        Framing{"QuarterFrameWithoutItsDataByteIsDropped",
                Spans::OneDelivery,
                {{0xF1}, {0xF1, 0x11}, {0x90, 0x40}, {0xF1, 0xF1, 0x23}},
                {{0xF1, 0x11}, {0xF1, 0x23}}},
        Framing{"ExtraAndStrayDataBytesAndStrayEndsAreDropped",
                Spans::OneDelivery,
                {{0xF1, 0x05, 0x06}, {0x40, 0x41}, {0xF7}, {0x90, 0x40, 0x7F, 0x41, 0x7F}},
                {{0xF1, 0x05}, {0x90, 0x40, 0x7F}}},
        Framing{"SysexLongerThanTheLimitIsDroppedWhole",
                Spans::OneDelivery,
                {{0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 0xF7},
                 {0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0xF7}},
                {{0xF0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 0xF7}}},
        Framing{"OnAlsaChunksOfOneMessageAreJoined",
                Spans::Deliveries,
                {{0xF0, 0x7F, 0x7F}, {0x06}, {0x02, 0xF7}},
                {Play}},
        Framing{"OnAlsaRealTimeBetweenChunksLeavesTheMessageWhole",
                Spans::Deliveries,
                {{0xF0, 0x7F, 0x7F}, {0xF8}, {0x06, 0x02, 0xF7}},
                {{0xF8}, Play}},
        Framing{
            "OnAlsaANewStatusDropsTheUnfinishedMessage",
            Spans::Deliveries,
            {{0xF0, 0x7F, 0x7F, 0x06}, {0xF1, 0x05}, {0x06, 0x02, 0xF7}, {0xF0, 0x01}, FastForward},
            {{0xF1, 0x05}, FastForward}}),
    [](const ::testing::TestParamInfo<Framing>& info) { return std::string(info.param.name); });

}  // namespace
