// SPDX-License-Identifier: GPL-3.0-or-later
// Time code and machine control from the peer, through the real window: the
// four time labels and the transport lamps follow what the recorder sends.
#include <ostream>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "WindowE2e.h"

namespace {

struct Received {
    const char* name;
    std::vector<Bytes> messages;
    std::string time;
    // The lit transport lamps: R(W), S(TOP), F(F), P(LAY), (R)E(C); "." up.
    std::string lamps;
};

// Names the case in test output.
void PrintTo(const Received& c, std::ostream* os) {
    *os << c.name;
}

class TheTimeCodeOnTheWindow : public WindowE2e, public ::testing::WithParamInterface<Received> {
  protected:
    void SetUp() override {
        WindowE2e::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOnPeer());
    }

    std::string Lamps() const {
        const auto lit = [](const SpeedButton& b, char c) { return b.Down() ? c : '.'; };
        return {lit(Controller().controls.transport.rewind, 'R'),
                lit(Controller().controls.transport.stop, 'S'),
                lit(Controller().controls.transport.fastForward, 'F'),
                lit(Controller().controls.transport.play, 'P'),
                lit(Controller().controls.transport.record, 'E')};
    }
};

TEST_P(TheTimeCodeOnTheWindow, ShowsWhatThePeerSent) {
    const Received& r = GetParam();
    Controller().model.SetLamp(Lamp::Rewind, true);
    Controller().model.SetLamp(Lamp::Stop, true);
    Controller().model.SetLamp(Lamp::FastForward, true);
    for (const Bytes& m : r.messages) {
        peer.Send(m);
    }
    EXPECT_TRUE(RunUntil([&] { return ShownTime() == r.time && Lamps() == r.lamps; }))
        << ShownTime() << " " << Lamps();
}

INSTANTIATE_TEST_SUITE_P(
    Messages, TheTimeCodeOnTheWindow,
    ::testing::Values(
        Received{"QuarterFrames",
                 {{0xF1, 0x02},
                  {0xF1, 0x11},
                  {0xF1, 0x23},
                  {0xF1, 0x32},
                  {0xF1, 0x42},
                  {0xF1, 0x50},
                  {0xF1, 0x61},
                  {0xF1, 0x72}},
                 "01:02:35.18",
                 "RSF.."},
        // RECORD STROBE lights REC and PLAY first; the full frame puts all
        // five lamps up.
        Received{"FullFrame",
                 {{0xF0, 0x7F, 0x7F, 0x06, 0x06, 0xF7},
                  {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7}},
                 "01:02:03.04",
                 "....."},
        Received{"MmcPlay", {{0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7}}, "00:00:00.00", "...P."},
        // Each message below is one event of its own. A System Exclusive
        // message cut short before its F7 is dropped whole: what follows it
        // is handled as if it had not come.
        Received{"CutCommandBeforeQuarterFramesAndEcho",
                 {{0xF0, 0x7F, 0x7F, 0x06, 0x02},
                  {0xF1, 0x05},
                  {0xF1, 0x11},
                  {0xF0, 0x7F, 0x7F, 0x06, 0x04, 0xF7}},
                 "00:00:00.21",
                 "..F.."},
        Received{"CutCommandBeforeFullFrame",
                 {{0xF0, 0x7F, 0x7F, 0x06},
                  {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7}},
                 "01:02:03.04",
                 "....."},
        Received{"CutMakerMessageBeforeNoteQuarterFrameAndEcho",
                 {{0xF0, 0x00, 0x00, 0x0E, 0x01, 0x02},
                  {0x90, 0x40, 0x7F},
                  {0xF1, 0x13},
                  {0xF0, 0x7F, 0x7F, 0x06, 0x05, 0xF7}},
                 "00:00:00.48",
                 "R...."},
        Received{"CutCommandsOneAfterAnother",
                 {{0xF0, 0x7F, 0x7F, 0x06, 0x02},
                  {0xF0, 0x7F, 0x7F, 0x06, 0x06},
                  {0xF0, 0x7F, 0x7F, 0x06, 0x05, 0xF7}},
                 "00:00:00.00",
                 "R...."},
        // A quarter frame without its data byte is no piece 0: frames keep
        // their 4 when the high nibble comes.
        Received{
            "QuarterFrameWithoutItsDataByte",
            {{0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x60, 0x00, 0x00, 0x04, 0xF7}, {0xF1}, {0xF1, 0x11}},
            "00:00:00.20",
            "....."}),
    [](const ::testing::TestParamInfo<Received>& info) { return std::string(info.param.name); });

}  // namespace
