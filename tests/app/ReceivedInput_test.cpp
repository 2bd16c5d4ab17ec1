// SPDX-License-Identifier: GPL-3.0-or-later
// What arrives on the MIDI input shows on the window: the input port, the
// window's wiring of it and the time code, transport and record mode
// controllers, on the fake driver.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WindowFixture.h"
#include "transport/WindowChecks.h"

namespace {

// What the window shows before the input arrives.
enum class Before {
    Dark,     // every lamp up, position 00:00:00.00
    AllLit,   // every transport lamp (EJCT too) and record mode switch lit
    Frames18  // the position's frames hold 18
};

// One row of the table. The position is read from the model and the labels from the window, and
// the two can differ: after Qf(0x05) the frames hold 5 while the label stays at 00, because a low
// piece is stored without changing the label.
struct ReceivedCase {
    const char* name;
    // AllLit suits messages that must be ignored, since a lamp they put out would be missing from
    // the lit names; Dark shows up lamps lit by mistake.
    Before start;
    std::vector<Bytes> input;
    // Written as {} it is zero. Minutes and seconds keep values out of range: a full frame with
    // hours 0x7F, minutes 75 and seconds 0x7F gives 31:75:127, as only the hours lose their upper
    // bits (0x7F & 0x1F = 31).
    Time position;
    std::string labels;  // HOUR:MIN:SEC.FRAME
    // Stop and Pause put out the STOP lamp too, while EJCT outlasts the transport commands, so
    // from AllLit both leave "EJCT" alone.
    std::string lit;     // transport lamps lit, row order
    std::string modes;   // record mode switches lit
};

class ReceivedInput : public WindowFixture, public ::testing::WithParamInterface<ReceivedCase> {
  protected:
    // The port is opened by name, past the selector, so the cases depend on the input alone. A
    // failed ASSERT in SetUp keeps the test body from running, so no case goes on with a closed
    // port.
    void SetUp() override {
        midi.inputs.push_back("Recorder In");
        Start();
        controller->input.SetDeviceName("Recorder In");
        controller->input.Open();
        controller->input.Start();
        ASSERT_TRUE(controller->input.IsOpen());
    }

    // Sets the state directly, not by messages, so a decoding error cannot spoil the start of a
    // case.
    void Prepare(Before start) {
        if (start == Before::AllLit) {
            for (const Lamp lamp :
                 {Lamp::Rewind, Lamp::Stop, Lamp::FastForward, Lamp::Play, Lamp::Record}) {
                controller->model.SetLamp(lamp, true);
            }
            for (const RecordMode mode :
                 {RecordMode::AllInput, RecordMode::AutoInput, RecordMode::Rehearse}) {
                controller->model.SetMode(mode, true);
            }
            // Eject is not among the lamps set above, so its button is put down directly.
            controller->controls.transport.eject.SetDown(true);
        }
        if (start == Before::Frames18) {
            controller->model.SetPosition({0, 0, 0, 18});
        }
    }

    // The order of the buttons here is the order the modes strings must use: with the last two
    // down the result is "AutoInput Rehearse".
    std::string LitModes() const {
        std::string lit;
        for (const SpeedButton* b :
             {&controller->controls.commands.allInput, &controller->controls.commands.autoInput,
              &controller->controls.commands.rehearse}) {
            if (b->Down()) {
                lit += (lit.empty() ? "" : " ") + b->Name();
            }
        }
        return lit;
    }
};

TEST_P(ReceivedInput, ShowsOnTheWindow) {
    const ReceivedCase& c = GetParam();
    Prepare(c.start);
    for (const Bytes& message : c.input) {
        midi.Inject(message);
    }
    // One poll must bring in all the messages injected above, in their order.
    clock.Advance(MidiInputPort::QuietPollInterval);
    EXPECT_TRUE(PositionIs(controller->model.Position(), c.position));
    EXPECT_EQ(TimeLabels(*controller), c.labels);
    EXPECT_EQ(LitTransport(*controller), c.lit);
    EXPECT_EQ(LitModes(), c.modes);
    EXPECT_TRUE(TakeSent().empty());
}

// One quarter frame message: the high nibble of data is the piece number, the low nibble its
// value. Qf(0x02) stores 2 in the frames and Qf(0x11) adds 1 * 16, giving 18. Adding differs from
// ORing when the bit is already set: 18 + 16 is 34, where an OR would leave 18. Sums wrap as a
// byte, so 15 + 240 + 240 gives 0xEF, which the label prints as -17.
Bytes Qf(std::uint8_t data) {
    return {0xF1, data};
}

// An MMC Write to all devices (the second 0x7F). The count 0x03 covers field, the data length 0x01
// and value; a message that ends before the value must change nothing.
Bytes Write(std::uint8_t field, std::uint8_t value) {
    return {0xF0, 0x7F, 0x7F, 0x06, 0x40, 0x03, field, 0x01, value, 0xF7};
}

// This string and the next must stay above the table, which copies them while it is built: objects
// in one source file are initialised in order of definition. They are what AllLit shows when
// nothing has changed.
const std::string All = "RW STOP FF PLAY REC EJCT";
const std::string Modes = "AllInput AutoInput Rehearse";

// clang-format off
const ReceivedCase ReceivedCases[] = {
    {"QuarterFramesTwoPieces", Before::Dark, {Qf(0x02), Qf(0x11)}, {0, 0, 0, 18}, "00:00:00.18", "", ""},
    {"QuarterFramesLowSecondsOnlyStored", Before::Dark, {Qf(0x02), Qf(0x11), Qf(0x23)}, {0, 0, 3, 18}, "00:00:00.18", "", ""},
    {"QuarterFramesFourPieces", Before::Dark, {Qf(0x02), Qf(0x11), Qf(0x23), Qf(0x32)}, {0, 0, 35, 18}, "00:00:35.18", "", ""},
    {"QuarterFramesSixPieces", Before::Dark, {Qf(0x02), Qf(0x11), Qf(0x23), Qf(0x32), Qf(0x42), Qf(0x50)}, {0, 2, 35, 18}, "00:02:35.18", "", ""},
    {"QuarterFramesFullSetDropsRateBits", Before::AllLit, {Qf(0x02), Qf(0x11), Qf(0x23), Qf(0x32), Qf(0x42), Qf(0x50), Qf(0x61), Qf(0x72)}, {1, 2, 35, 18}, "01:02:35.18", All, Modes},
    {"LowPieceAloneKeepsLabel", Before::Dark, {Qf(0x05)}, {0, 0, 0, 5}, "00:00:00.00", "", ""},
    {"HighPieceIsAddedNotOred", Before::Frames18, {Qf(0x11)}, {0, 0, 0, 34}, "00:00:00.34", "", ""},
    {"HighPieceWrapsTheByte", Before::Dark, {Qf(0x0F), Qf(0x1F), Qf(0x1F)}, {0, 0, 0, 0xEF}, "00:00:00.-17", "", ""},
    {"FullFrameReleasesTransport", Before::AllLit, {{0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7}}, {1, 2, 3, 4}, "01:02:03.04", "EJCT", Modes},
    {"FullFrameIgnoresIndexes1And2", Before::Dark, {{0xF0, 0x00, 0x05, 0x01, 0x01, 0x05, 0x06, 0x07, 0x08, 0xF7}}, {5, 6, 7, 8}, "05:06:07.08", "", ""},
    {"FullFrameUnmasked", Before::Dark, {{0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x7F, 75, 0x7F, 0x00, 0xF7}}, {31, 75, 127, 0}, "31:75:127.00", "", ""},
    {"ElevenBytesIsNoFullFrame", Before::AllLit, {{0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0x00, 0xF7}}, {0, 0, 0, 0}, "00:00:00.00", All, Modes},
    {"PlayToAnyDevice", Before::AllLit, {{0xF0, 0x7F, 0x05, 0x06, 0x02, 0xF7}}, {0, 0, 0, 0}, "00:00:00.00", "PLAY EJCT", Modes},
    {"DeferredPlay", Before::Dark, {Mmc(0x03)}, {}, "00:00:00.00", "PLAY", ""},
    {"FastForward", Before::AllLit, {Mmc(0x04)}, {}, "00:00:00.00", "FF EJCT", Modes},
    {"Rewind", Before::Dark, {Mmc(0x05)}, {}, "00:00:00.00", "RW", ""},
    {"RecordStrobe", Before::Dark, {Mmc(0x06)}, {}, "00:00:00.00", "PLAY REC", ""},
    {"RecordExitAfterStrobe", Before::Dark, {Mmc(0x06), Mmc(0x07)}, {}, "00:00:00.00", "PLAY", ""},
    {"Stop", Before::AllLit, {Mmc(0x01)}, {}, "00:00:00.00", "EJCT", Modes},
    {"Pause", Before::AllLit, {Mmc(0x09)}, {}, "00:00:00.00", "EJCT", Modes},
    {"RecordPauseEjectLocateChangeNothing", Before::AllLit, {Mmc(0x08), Mmc(0x0A), Mmc(0x00), {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01, 0x61, 0x02, 0x03, 0x04, 0x00, 0xF7}}, {}, "00:00:00.00", All, Modes},
    {"GlobalMonitorOn", Before::Dark, {Write(0x50, 0x01)}, {}, "00:00:00.00", "", "AllInput"},
    {"GlobalMonitorOffValues", Before::AllLit, {Write(0x50, 0x00), Write(0x50, 0x02)}, {}, "00:00:00.00", All, "AutoInput Rehearse"},
    {"RecordMonitorOn", Before::Dark, {Write(0x51, 0x01)}, {}, "00:00:00.00", "", "AutoInput"},
    {"RecordMonitorOff", Before::AllLit, {Write(0x51, 0x02)}, {}, "00:00:00.00", All, "AllInput Rehearse"},
    {"RehearseOn", Before::Dark, {Write(0x4C, 0x04)}, {}, "00:00:00.00", "", "Rehearse"},
    {"RehearseOff", Before::AllLit, {Write(0x4C, 0x01)}, {}, "00:00:00.00", All, "AllInput AutoInput"},
    {"TrackRecordReadyEchoChangesNothing", Before::AllLit, {{0xF0, 0x7F, 0x00, 0x06, 0x40, 0x04, 0x4F, 0x02, 0x00, 0x00, 0xF7}}, {}, "00:00:00.00", All, Modes},
    {"ShortWriteIgnored", Before::AllLit, {{0xF0, 0x7F, 0x7F, 0x06, 0x40, 0x03, 0x50, 0xF7}, {0xF0, 0x7F, 0x7F, 0x06, 0x40, 0x03, 0x4C, 0x01}}, {}, "00:00:00.00", All, Modes},
    {"ResponseAndNonRealTimeIgnored", Before::AllLit, {{0xF0, 0x7F, 0x7F, 0x07, 0x01, 0xF7}, {0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7}}, {}, "00:00:00.00", All, Modes},
    {"ShortSysExIgnored", Before::AllLit, {{0xF0}, {0xF0, 0xF7}, {0xF0, 0x7F, 0x7F, 0x06, 0xF7}}, {}, "00:00:00.00", All, Modes},
    {"MakerSysExIgnored", Before::AllLit, {{0xF0, 0x00, 0x00, 0x0E, 0x08, 0x7F, 0x14, 0xF7}}, {}, "00:00:00.00", All, Modes},
    {"ChannelAndSystemMessagesIgnored", Before::AllLit, {{0x90, 0x40, 0x7F}, {0xB3, 0x07, 0x64}, {0xC0, 0x05}, {0xF2, 0x10, 0x20}, {0xFA}, {0xFF}}, {}, "00:00:00.00", All, Modes},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Messages, ReceivedInput, ::testing::ValuesIn(ReceivedCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
