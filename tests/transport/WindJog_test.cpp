// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/WindJog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WindowFixture.h"
#include "transport/WindowChecks.h"

namespace {

// Replays scripted button use against the rewind and fast-forward jog, then compares the messages
// sent and the state left behind. Small builders make the steps, a case lists them with its
// expected result, and the fixture turns each into a mouse event, a clock advance, a stop command
// or a decoded message. The steps of a case share one window and one clock, so their order
// matters: waiting after a press brings timer ticks, while a release over the button adds a step
// of its own.
enum class Act {
    LeftPress,
    LeftReleaseOver,
    RightPress,
    RightReleaseOver,
    RightReleaseAway,
    Wait,          // advance the clock by ms
    KeyboardStop,  // StopClick
    FullFrame,     // the recorder reports the position in `time`
};

enum class Button { None, RW, FF, STOP };

// Builders fill this by position and leave trailing fields to their defaults, so the order of the
// fields matters to them.
struct Step {
    Act act;
    Button button = Button::None;
    int ms = 0;
    Time time{};
};

Step Press(Button b) {
    return {Act::LeftPress, b};
}
Step Release(Button b) {
    return {Act::LeftReleaseOver, b};
}
Step RightPress(Button b) {
    return {Act::RightPress, b};
}
Step RightRelease(Button b) {
    return {Act::RightReleaseOver, b};
}
// Letting go off the button neither steps nor ends the jog: after a right press on FF, 600 ms
// still bring 0:01:05, 0:01:10 and 0:01:15, all from the timer.
Step RightReleaseAway(Button b) {
    return {Act::RightReleaseAway, b};
}
Step Wait(int ms) {
    return {Act::Wait, Button::None, ms};
}
Step KeyboardStop() {
    return {Act::KeyboardStop};
}
Step Received(Time t) {
    return {Act::FullFrame, Button::None, 0, t};
}

// A jog step is five seconds but halts at a minute's edge: 0:00:58.07 forward gives 0:01:00.07,
// and 0:01:00.00 back gives 0:00:59.00. A step that would pass below zero gives zero, frames
// included.
struct JogCase {
    // Becomes part of the test's name, so it must be unique and hold only characters GoogleTest
    // accepts there.
    const char* name;
    // With 0 the buttons jog by LOCATE; with 1 a held rewind sends the plain command, starts no
    // timer and leaves the position alone.
    int config;
    Time start;
    std::vector<Step> steps;
    std::vector<Bytes> sent;
    Time end;
    // A left release darkens the button and a right one leaves it lit, so turning from FF to RW
    // with the right button ends as "RW FF".
    std::string lit;
    bool jogging;  // Timer1 still enabled at the end
    // Outlives the jog, hence -5 after a finished rewind. With no jog begun it is -1, which is why
    // a lone right release on FF goes from 0:00:10 back to 0:00:09.
    int jogStep;   // controller->commands.Jog().Step() at the end
};

class TheWindJog : public WindowFixture, public ::testing::WithParamInterface<JogCase> {
  protected:
    void SetUp() override { StartWithOutput(); }

    SpeedButton& ButtonFor(Button b) {
        switch (b) {
            case Button::FF:
                return controller->controls.transport.fastForward;
            case Button::STOP:
                return controller->controls.transport.stop;
            case Button::RW:
            case Button::None:
                break;
        }
        // RW and None both end up here; steps built without a button never ask for one.
        return controller->controls.transport.rewind;
    }

    void Run(const Step& s) {
        switch (s.act) {
            case Act::LeftPress:
                ButtonFor(s.button).MouseDown(MouseButton::Left);
                break;
            case Act::LeftReleaseOver:
                ButtonFor(s.button).MouseUp(MouseButton::Left, true);
                break;
            case Act::RightPress:
                ButtonFor(s.button).MouseDown(MouseButton::Right);
                break;
            case Act::RightReleaseOver:
                ButtonFor(s.button).MouseUp(MouseButton::Right, true);
                break;
            case Act::RightReleaseAway:
                ButtonFor(s.button).MouseUp(MouseButton::Right, false);
                break;
            case Act::Wait:
                // Ticks fall due inside this call, without real waiting. The cases hold the
                // interval between 167 and 175 ms: 500 ms must give two ticks and 700 ms four, the
                // release adding one more message to each.
                clock.Advance(s.ms);
                break;
            case Act::KeyboardStop:
                // Goes past the STOP button: the current position is located and the lamps go
                // dark, but the jog runs on, whereas pressing STOP ends it.
                controller->commands.Stop();
                break;
            case Act::FullFrame: {
                // The hours go in unshifted, so for hours below 24 the frame rate bits of that
                // byte stay zero.
                const auto b = [](int v) { return static_cast<std::uint8_t>(v); };
                const MidiMessage frame = {0xF0,
                                           0x7F,
                                           0x7F,
                                           0x01,
                                           0x01,
                                           b(s.time.hours),
                                           b(s.time.minutes),
                                           b(s.time.seconds),
                                           b(s.time.frames),
                                           0xF7};
                // Takes the path of decoded input, so the next tick steps from the new position:
                // 2:00:00.03 becomes 2:00:05.03.
                controller->received.Apply(DecodeInput(frame));
                break;
            }
        }
    }
};

TEST_P(TheWindJog, StepsAndLocates) {
    const JogCase& c = GetParam();
    controller->controls.configChoice.SetCurrentIndex(c.config);
    SetPosition(controller->model, c.start);
    // Drops what was sent while setting up, so that the comparison below covers the steps alone.
    TakeSent();
    for (const Step& s : c.steps) {
        Run(s);
    }
    EXPECT_EQ(TakeSent(), c.sent);
    EXPECT_TRUE(PositionIs(controller->model.Position(), c.end));
    EXPECT_EQ(LitTransport(*controller), c.lit);
    EXPECT_EQ(controller->commands.Jog().Running(), c.jogging);
    EXPECT_EQ(controller->commands.Jog().Step(), c.jogStep);
    if (c.jogging) {
        EXPECT_EQ(controller->commands.Jog().StepTimer().Interval(), WindJog::Interval);
    }
}

// MMC REWIND to all devices, expected where no jog takes place.
const Bytes Rewind = {0xF0, 0x7F, 0x7F, 0x06, 0x05, 0xF7};
// Must stand before the table, which copies it during initialisation. Held at zero, the jog keeps
// sending it: 700 ms from 0:00:12.10 give 7.10, 2.10 and then this three times.
const Bytes Zero = LocateBytes({0, 0, 0, 0});

// clang-format off
const JogCase JogCases[] = {
    {"HoldRewind700msRunsDownToZero", 0, {0, 0, 12, 10},
     {Press(Button::RW), Wait(700), Release(Button::RW)},
     {LocateBytes({0, 0, 7, 10}), LocateBytes({0, 0, 2, 10}), Zero, Zero, Zero},
     {0, 0, 0, 0}, "", false, -5},
    {"HoldRewind500msMakesThreeSteps", 0, {0, 1, 30, 0},
     {Press(Button::RW), Wait(500), Release(Button::RW)},
     {LocateBytes({0, 1, 25, 0}), LocateBytes({0, 1, 20, 0}), LocateBytes({0, 1, 15, 0})},
     {0, 1, 15, 0}, "", false, -5},
    {"QuickForwardCarries", 0, {0, 0, 58, 7},
     {Press(Button::FF), Release(Button::FF)},
     {LocateBytes({0, 1, 0, 7})}, {0, 1, 0, 7}, "", false, 5},
    {"QuickRewindBorrowsToEndOfMinute", 0, {0, 1, 0, 0},
     {Press(Button::RW), Release(Button::RW)},
     {LocateBytes({0, 0, 59, 0})}, {0, 0, 59, 0}, "", false, -5},
    {"RightButtonLeavesRewindLit", 0, {0, 1, 0, 0},
     {RightPress(Button::RW), Wait(450), RightRelease(Button::RW)},
     {LocateBytes({0, 0, 59, 0}), LocateBytes({0, 0, 54, 0}), LocateBytes({0, 0, 49, 0})},
     {0, 0, 49, 0}, "RW", false, -5},
    {"ReleaseWithNoJogStepsMinusOne", 0, {0, 0, 10, 0},
     {RightRelease(Button::FF)},
     {LocateBytes({0, 0, 9, 0})}, {0, 0, 9, 0}, "", false, -1},
    {"Config1HoldStartsNoTimer", 1, {0, 0, 30, 0},
     {Press(Button::RW), Wait(700), Release(Button::RW)},
     {Rewind}, {0, 0, 30, 0}, "", false, -1},
    {"RightReleaseAwayKeepsJogging", 0, {0, 1, 0, 0},
     {RightPress(Button::FF), RightReleaseAway(Button::FF), Wait(600)},
     {LocateBytes({0, 1, 5, 0}), LocateBytes({0, 1, 10, 0}), LocateBytes({0, 1, 15, 0})},
     {0, 1, 15, 0}, "FF", true, 5},
    {"StopDuringJogLocatesAndEnds", 0, {0, 1, 0, 0},
     {RightPress(Button::RW), RightReleaseAway(Button::RW), Wait(400), Press(Button::STOP),
      Wait(1000), Release(Button::STOP)},
     {LocateBytes({0, 0, 59, 0}), LocateBytes({0, 0, 54, 0}), LocateBytes({0, 0, 54, 0})},
     {0, 0, 54, 0}, "", false, -5},
    {"KeyboardStopDuringJogLocatesAndGoesOn", 0, {0, 1, 0, 0},
     {RightPress(Button::FF), RightReleaseAway(Button::FF), Wait(200), KeyboardStop(), Wait(200)},
     {LocateBytes({0, 1, 5, 0}), LocateBytes({0, 1, 5, 0}), LocateBytes({0, 1, 10, 0})},
     {0, 1, 10, 0}, "", true, 5},
    {"PressAgainTurnsTheJog", 0, {0, 1, 0, 0},
     {RightPress(Button::FF), RightReleaseAway(Button::FF), Wait(200), RightPress(Button::RW),
      Wait(200), RightRelease(Button::RW)},
     {LocateBytes({0, 1, 5, 0}), LocateBytes({0, 1, 0, 0}), LocateBytes({0, 0, 59, 0})},
     {0, 0, 59, 0}, "RW FF", false, -5},
    {"ReceivedPositionIsSteppedFrom", 0, {0, 1, 0, 0},
     {RightPress(Button::FF), RightReleaseAway(Button::FF), Wait(200), Received({2, 0, 0, 3}),
      Wait(200), KeyboardStop()},
     {LocateBytes({0, 1, 5, 0}), LocateBytes({2, 0, 5, 3}), LocateBytes({2, 0, 5, 3})},
     {2, 0, 5, 3}, "", true, 5},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Jog, TheWindJog, ::testing::ValuesIn(JogCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
