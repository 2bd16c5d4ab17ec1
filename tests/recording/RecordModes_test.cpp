// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/MmcBytes.h"
#include "support/WindowFixture.h"

namespace {

enum class Switch { AllInput, AutoInput, Rehearse };

// The MMC WRITE of one record setting, as sent and as echoed by the recorder.
Bytes Write(std::uint8_t field, std::uint8_t value) {
    // The count 0x03 covers the field, the data length 0x01 and the value, and has to grow with
    // them if a setting ever takes more data. The first 0x7F after 0xF0 is the universal real-time
    // ID, the second addresses all devices.
    return {0xF0, 0x7F, 0x7F, 0x06, 0x40, 0x03, field, 0x01, value, 0xF7};
}

enum class Act { Click, PressAway, Echo };

// Only an Echo step reads the value; the other acts leave it at 0.
struct Step {
    Act act;
    Switch which;
    std::uint8_t value = 0;  // the echoed value
};

// The lamps expected after the last step. All default to dark, so a row ending in {} expects none
// lit.
struct Lamps {
    bool allInput = false;
    bool autoInput = false;
    bool rehearse = false;
};

// One row: the steps run in order on a newly started window, then the complete list of messages
// sent and the three lamps are compared.
struct ModeCase {
    const char* name;
    std::vector<Step> steps;
    std::vector<Bytes> sent;
    Lamps lamps;
};

class ARecordModeSwitch : public WindowFixture, public ::testing::WithParamInterface<ModeCase> {
  protected:
    SpeedButton& Button(Switch which) {
        switch (which) {
            case Switch::AllInput:
                return controller->controls.commands.allInput;
            case Switch::AutoInput:
                return controller->controls.commands.autoInput;
            case Switch::Rehearse:
                return controller->controls.commands.rehearse;
        }
        // The switch covers every enumerator; this return only gives the function a result on the
        // path after it.
        return controller->controls.commands.allInput;
    }

    // The same field bytes stand in the expected messages of the table, so both have to change
    // together.
    static std::uint8_t Field(Switch which) {
        switch (which) {
            case Switch::AllInput:
                return 0x50;
            case Switch::AutoInput:
                return 0x51;
            case Switch::Rehearse:
                return 0x4C;
        }
        return 0;
    }

    // The recorder's echo of a WRITE, through the input decoder.
    void Echo(Switch which, std::uint8_t value) {
        // The bytes take the path of received MIDI, decoder first and then the handler, so a row
        // with an echo also depends on the decoder knowing the field.
        controller->received.Apply(DecodeInput(Write(Field(which), value)));
    }

    void Run(const Step& step) {
        SpeedButton& button = Button(step.which);
        switch (step.act) {
            case Act::Click:
                button.Click();
                break;
            case Act::PressAway:
                button.MouseDown(MouseButton::Left);
                // False marks a release outside the button. The press still turns the lamp over,
                // but no click follows and so nothing is sent.
                button.MouseUp(MouseButton::Left, false);
                break;
            case Act::Echo:
                Echo(step.which, step.value);
                break;
        }
    }
};

// The lamp at the time of the click picks the value. With Rehearse lit by an echo of 0x04, the
// click sends 0x01; without an echo the lamp stays dark, so a second click sends 0x04 again.
TEST_P(ARecordModeSwitch, SendsTheOppositeOfTheLampAndLightsOnlyOnEcho) {
    const ModeCase& c = GetParam();
    StartWithOutput();
    for (const Step& step : c.steps) {
        Run(step);
    }
    EXPECT_EQ(TakeSent(), c.sent);
    EXPECT_EQ(controller->controls.commands.allInput.Down(), c.lamps.allInput);
    EXPECT_EQ(controller->controls.commands.autoInput.Down(), c.lamps.autoInput);
    EXPECT_EQ(controller->controls.commands.rehearse.Down(), c.lamps.rehearse);
}

constexpr Switch All = Switch::AllInput;
constexpr Switch Auto = Switch::AutoInput;
constexpr Switch Reh = Switch::Rehearse;

// The off value differs by switch: 0x00 for AllInput, 0x02 for AutoInput and 0x01 for Rehearse.
// AutoInput and Rehearse thus send a nonzero value either way, and a value copied from one switch
// to another would be wrong.
const ModeCase ModeCases[] = {
    {"UnlitAllInputSendsOnAndStaysUnlit", {{Act::Click, All}}, {Write(0x50, 0x01)}, {}},
    {"EchoLightsAllInputAndNextClickSendsOff",
     {{Act::Click, All}, {Act::Echo, All, 0x01}, {Act::Click, All}, {Act::Echo, All, 0x00}},
     {Write(0x50, 0x01), Write(0x50, 0x00)},
     {}},
    {"EchoOfOnValueLeavesAllInputLit",
     {{Act::Click, All}, {Act::Echo, All, 0x01}},
     {Write(0x50, 0x01)},
     {true, false, false}},
    {"UnlitAutoInputSendsOne", {{Act::Click, Auto}}, {Write(0x51, 0x01)}, {}},
    {"LitAutoInputSendsTwo",
     {{Act::Echo, Auto, 0x01}, {Act::Click, Auto}},
     {Write(0x51, 0x02)},
     {}},
    {"UnlitRehearseSendsFour", {{Act::Click, Reh}}, {Write(0x4C, 0x04)}, {}},
    {"LitRehearseSendsOne", {{Act::Echo, Reh, 0x04}, {Act::Click, Reh}}, {Write(0x4C, 0x01)}, {}},
    {"RehearseWithoutEchoSendsFourEveryTime",
     {{Act::Click, Reh}, {Act::Click, Reh}},
     {Write(0x4C, 0x04), Write(0x4C, 0x04)},
     {}},
    {"PressReleasedAwayInvertsTheLampAndSendsNothing",
     {{Act::PressAway, Reh}},
     {},
     {false, false, true}},
    {"ClickAfterPressAwaySendsTheOffValue",
     {{Act::PressAway, Reh}, {Act::Click, Reh}},
     {Write(0x4C, 0x01)},
     {}},
    {"SwitchesAreIndependent",
     {{Act::Echo, All, 0x01}, {Act::Echo, Reh, 0x04}, {Act::Click, Auto}},
     {Write(0x51, 0x01)},
     {true, false, true}},
};

// The row's name becomes part of the test name, so it has to be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, ARecordModeSwitch, ::testing::ValuesIn(ModeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// This uses the fixture outside the table, so it runs once and must not call GetParam().
TEST_F(ARecordModeSwitch, ComesUpOnAClickWithoutAnOpenOutput) {
    // Start() and not StartWithOutput(): without an open output no echo can follow, and the button
    // must not stay down after the click.
    Start();
    controller->controls.commands.allInput.Click();
    EXPECT_FALSE(controller->controls.commands.allInput.Down());
    EXPECT_TRUE(TakeSent().empty());
}

}  // namespace
