// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/MmcMessages.h"
#include "support/WindowFixture.h"
#include "transport/WindJog.h"
#include "transport/WindowChecks.h"

namespace {

// Works the transport buttons with mouse events and checks the messages sent and the lamps left
// lit. Each table case selects a configuration, may light the lamps first, forgets earlier sends
// and replays its steps through Run, which turns an Act into one or more button events or into the
// stop command. The case must also end with the jog at rest and no error box. A last test clicks
// with sends refused and expects the lamps to change all the same.
enum class Act {
    Click,            // left press and release over
    DoubleClick,      // a full left double click
    LeftPress,        // left press, still held
    LeftReleaseOver,  // release of a held left press over the button
    LeftReleaseAway,  // release of a held left press elsewhere
    RightPress,
    RightReleaseOver,
    MiddlePress,
    MiddleReleaseOver,
    KeyboardStop,  // StopClick, as the keyboard calls it
};

using ButtonOf = SpeedButton WindowControls::Transport::*;

// The button is a pointer to a member, so the table can name it before a window exists; Run
// applies it to the current test's window.
struct Step {
    ButtonOf button;
    Act act;
};

// The messages must match in number and order, and an empty list means that nothing may go out.
// The lit buttons are named in the order RW STOP FF PLAY REC EJCT, with a space between them.
struct LampCase {
    const char* name;
    int config;
    bool startLit;  // every transport button, EJCT included, lit beforehand
    std::vector<Step> steps;
    std::vector<Bytes> sent;
    std::string lit;
};

// These commands are spelled out, so they check the program's bytes independently. The unthread
// message and the locates come from the program's own definitions, so for them the table shows
// that they are sent, not that their bytes are right.
const Bytes Play = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};
const Bytes FastForward = {0xF0, 0x7F, 0x7F, 0x06, 0x04, 0xF7};
const Bytes Rewind = {0xF0, 0x7F, 0x7F, 0x06, 0x05, 0xF7};
const Bytes RecordStrobe = {0xF0, 0x7F, 0x7F, 0x06, 0x06, 0xF7};
const Bytes Pause = {0xF0, 0x7F, 0x7F, 0x06, 0x09, 0xF7};
const Bytes Eject = {0xF0, 0x7F, 0x7F, 0x06, 0x0A, 0xF7};
const Bytes Unthread(MakerUnthread.begin(), MakerUnthread.end());

class EachTransportButton : public WindowFixture, public ::testing::WithParamInterface<LampCase> {
  protected:
    void SetUp() override { StartWithOutput(); }

    void Run(const Step& step) {
        // The member access step.button binds tighter than the .* operator, so no parentheses are
        // needed.
        SpeedButton& b = controller->controls.transport.*step.button;
        switch (step.act) {
            case Act::Click:
                b.Click();
                break;
            case Act::DoubleClick:
                // The first click is complete before the second press arrives as DoubleClick. For
                // PLAY and EJCT the pair must send one message, not two, and leave the lamp lit;
                // REC sends its strobe only for the pair and nothing for a single click.
                b.Click();
                b.DoubleClick(MouseButton::Left);
                b.MouseUp(MouseButton::Left, true);
                break;
            case Act::LeftPress:
                b.MouseDown(MouseButton::Left);
                break;
            case Act::LeftReleaseOver:
                b.MouseUp(MouseButton::Left, true);
                break;
            case Act::LeftReleaseAway:
                b.MouseUp(MouseButton::Left, false);
                break;
            case Act::RightPress:
                b.MouseDown(MouseButton::Right);
                break;
            case Act::RightReleaseOver:
                b.MouseUp(MouseButton::Right, true);
                break;
            case Act::MiddlePress:
                b.MouseDown(MouseButton::Middle);
                break;
            case Act::MiddleReleaseOver:
                b.MouseUp(MouseButton::Middle, true);
                break;
            case Act::KeyboardStop:
                // Calls the command directly, so the button named in the step plays no part.
                controller->commands.Stop();
                break;
        }
    }
};

// STOP acts on the press, so releasing it elsewhere does not take back the pause, and a right
// press sends the unthread message instead. PLAY sends nothing when released away but stays lit. A
// middle press on STOP changes nothing, yet its release over the button puts out the lamps other
// than EJCT.
TEST_P(EachTransportButton, SendsAndLights) {
    const LampCase& c = GetParam();
    // With choice 0, RW and FF send locates: FF goes to 5 seconds and RW stays at zero. The cases
    // with choices 1 and 2 expect the wind commands instead.
    controller->controls.configChoice.SetCurrentIndex(c.config);
    if (c.startLit) {
        for (const Lamp lamp :
             {Lamp::Rewind, Lamp::Stop, Lamp::FastForward, Lamp::Play, Lamp::Record}) {
            controller->model.SetLamp(lamp, true);
        }
        // EJCT is not among the lamps set above and is lit on the button itself. A case that ends
        // with "EJCT" thus shows that the others went out and this one was left alone.
        controller->controls.transport.eject.SetDown(true);
    }
    // Forgets whatever the setup and the configuration choice may have sent, so that the
    // comparison holds the steps' messages alone.
    TakeSent();
    for (const Step& step : c.steps) {
        Run(step);
    }
    EXPECT_EQ(TakeSent(), c.sent);
    EXPECT_EQ(LitTransport(*controller), c.lit);
    // With choice 0 the click on RW or FF includes its release, after which no jog may go on.
    EXPECT_FALSE(controller->commands.Jog().Running());
    EXPECT_TRUE(errors.boxes.empty());
}

// What RW sends with choice 0, since a step back from zero stops at zero.
const Bytes LocateZero = LocateBytes({0, 0, 0, 0});

// clang-format off
const LampCase LampCases[] = {
    {"PlayClick", 0, true, {{&WindowControls::Transport::play, Act::Click}}, {Play}, "EJCT"},
    {"PlayDoubleClickStaysLit", 0, false, {{&WindowControls::Transport::play, Act::DoubleClick}}, {Play}, "PLAY"},
    {"PlayReleasedAwaySendsNothing", 0, false, {{&WindowControls::Transport::play, Act::LeftPress}, {&WindowControls::Transport::play, Act::LeftReleaseAway}}, {}, "PLAY"},
    {"RecClickSendsNothing", 0, true, {{&WindowControls::Transport::record, Act::Click}}, {}, "EJCT"},
    {"RecDoubleClickStrobesOnce", 0, false, {{&WindowControls::Transport::record, Act::DoubleClick}}, {RecordStrobe}, "REC"},
    {"EjectClickReleasesAll", 0, true, {{&WindowControls::Transport::eject, Act::Click}}, {Eject}, ""},
    {"EjectDoubleClickStaysLit", 0, false, {{&WindowControls::Transport::eject, Act::DoubleClick}}, {Eject}, "EJCT"},
    {"RewindConfig1", 1, true, {{&WindowControls::Transport::rewind, Act::Click}}, {Rewind}, "EJCT"},
    {"FastForwardConfig2", 2, false, {{&WindowControls::Transport::fastForward, Act::Click}}, {FastForward}, ""},
    {"RewindHeldConfig1SendsNothingYet", 1, false, {{&WindowControls::Transport::rewind, Act::LeftPress}}, {}, "RW"},
    {"RewindConfig0SendsNoWind", 0, false, {{&WindowControls::Transport::rewind, Act::Click}}, {LocateZero}, ""},
    {"FastForwardConfig0SendsNoWind", 0, false, {{&WindowControls::Transport::fastForward, Act::Click}}, {LocateBytes({0, 0, 5, 0})}, ""},
    {"StopHeldShowsDownAndPauses", 0, true, {{&WindowControls::Transport::stop, Act::LeftPress}}, {Pause}, "STOP EJCT"},
    {"StopReleasedGoesUp", 0, false, {{&WindowControls::Transport::stop, Act::LeftPress}, {&WindowControls::Transport::stop, Act::LeftReleaseOver}}, {Pause}, ""},
    {"StopReleasedAwayGoesUp", 0, false, {{&WindowControls::Transport::stop, Act::LeftPress}, {&WindowControls::Transport::stop, Act::LeftReleaseAway}}, {Pause}, ""},
    {"StopRightHeldUnthreads", 0, false, {{&WindowControls::Transport::stop, Act::RightPress}}, {Unthread}, "STOP"},
    {"StopRightReleasedGoesUp", 0, true, {{&WindowControls::Transport::stop, Act::RightPress}, {&WindowControls::Transport::stop, Act::RightReleaseOver}}, {Unthread}, "EJCT"},
    {"StopMiddleDoesNothing", 0, true, {{&WindowControls::Transport::stop, Act::MiddlePress}}, {}, "RW STOP FF PLAY REC EJCT"},
    {"StopMiddleReleaseReleasesLamps", 0, true, {{&WindowControls::Transport::stop, Act::MiddlePress}, {&WindowControls::Transport::stop, Act::MiddleReleaseOver}}, {}, "EJCT"},
    {"KeyboardStopPauses", 0, true, {{&WindowControls::Transport::stop, Act::KeyboardStop}}, {Pause}, "EJCT"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Transport, EachTransportButton, ::testing::ValuesIn(LampCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TransportButtonsWithoutADevice : public WindowFixture {};

TEST_F(TransportButtonsWithoutADevice, StillChangeTheirLampsWhenSendsFail) {
    StartWithOutput();
    // The output has been opened and now refuses what it is given, so the clicks take their usual
    // path up to the send.
    midi.refuseSends = true;
    controller->model.SetLamp(Lamp::Play, true);
    controller->controls.transport.eject.Click();
    controller->controls.transport.record.Click();
    controller->controls.transport.record.DoubleClick(MouseButton::Left);
    controller->controls.transport.record.MouseUp(MouseButton::Left, true);
    // The click on EJCT puts out PLAY and comes up itself, and the double click leaves REC lit,
    // just as when sends succeed.
    EXPECT_EQ(LitTransport(*controller), "REC");
    EXPECT_TRUE(TakeSent().empty());
    // A refused send must stay silent, without an error box for each click.
    EXPECT_TRUE(errors.boxes.empty());
}

}  // namespace
