#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/Commands.h"
#include "support/FormFixture.h"
#include "transport/FormChecks.h"
#include "transport/WindJog.h"

namespace {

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

using ButtonOf = SpeedButton TForm1::*;

struct Step {
    ButtonOf button;
    Act act;
};

struct LampCase {
    const char* name;
    int config;
    bool startLit;  // every transport button, EJCT included, lit beforehand
    std::vector<Step> steps;
    std::vector<Bytes> sent;
    std::string lit;
};

const Bytes kPlay = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};
const Bytes kFastForward = {0xF0, 0x7F, 0x7F, 0x06, 0x04, 0xF7};
const Bytes kRewind = {0xF0, 0x7F, 0x7F, 0x06, 0x05, 0xF7};
const Bytes kRecordStrobe = {0xF0, 0x7F, 0x7F, 0x06, 0x06, 0xF7};
const Bytes kPause = {0xF0, 0x7F, 0x7F, 0x06, 0x09, 0xF7};
const Bytes kEject = {0xF0, 0x7F, 0x7F, 0x06, 0x0A, 0xF7};
const Bytes kUnthread(MakerUnthread.begin(), MakerUnthread.end());

class TransportLamps : public FormFixture, public ::testing::WithParamInterface<LampCase> {
  protected:
    void SetUp() override {
        JogStep = -1;
        StartWithOutput();
    }

    void Run(const Step& step) {
        SpeedButton& b = form.get()->*step.button;
        switch (step.act) {
            case Act::Click:
                b.Click();
                break;
            case Act::DoubleClick:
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
                form->StopClick();
                break;
        }
    }
};

TEST_P(TransportLamps, SendsAndLights) {
    const LampCase& c = GetParam();
    form->CONFIG.SetItemIndex(c.config);
    if (c.startLit) {
        for (SpeedButton* b :
             {&form->RW, &form->STOP, &form->FF, &form->PLAY, &form->REC, &form->EJCT}) {
            b->SetDown(true);
        }
    }
    TakeSent();
    for (const Step& step : c.steps) {
        Run(step);
    }
    EXPECT_EQ(TakeSent(), c.sent);
    EXPECT_EQ(LitTransport(*form), c.lit);
    EXPECT_FALSE(form->Timer1.Enabled());
    EXPECT_TRUE(errors.boxes.empty());
}

const Bytes kLocateZero = LocateBytes({0, 0, 0, 0});

// clang-format off
const LampCase kLampCases[] = {
    {"PlayClick", 0, true, {{&TForm1::PLAY, Act::Click}}, {kPlay}, "EJCT"},
    {"PlayDoubleClickStaysLit", 0, false, {{&TForm1::PLAY, Act::DoubleClick}}, {kPlay}, "PLAY"},
    {"PlayReleasedAwaySendsNothing", 0, false, {{&TForm1::PLAY, Act::LeftPress}, {&TForm1::PLAY, Act::LeftReleaseAway}}, {}, "PLAY"},
    {"RecClickSendsNothing", 0, true, {{&TForm1::REC, Act::Click}}, {}, "EJCT"},
    {"RecDoubleClickStrobesOnce", 0, false, {{&TForm1::REC, Act::DoubleClick}}, {kRecordStrobe}, "REC"},
    {"EjectClickReleasesAll", 0, true, {{&TForm1::EJCT, Act::Click}}, {kEject}, ""},
    {"EjectDoubleClickStaysLit", 0, false, {{&TForm1::EJCT, Act::DoubleClick}}, {kEject}, "EJCT"},
    {"RewindConfig1", 1, true, {{&TForm1::RW, Act::Click}}, {kRewind}, "EJCT"},
    {"FastForwardConfig2", 2, false, {{&TForm1::FF, Act::Click}}, {kFastForward}, ""},
    {"RewindHeldConfig1SendsNothingYet", 1, false, {{&TForm1::RW, Act::LeftPress}}, {}, "RW"},
    {"RewindConfig0SendsNoWind", 0, false, {{&TForm1::RW, Act::Click}}, {kLocateZero}, ""},
    {"FastForwardConfig0SendsNoWind", 0, false, {{&TForm1::FF, Act::Click}}, {LocateBytes({0, 0, 5, 0})}, ""},
    {"StopHeldShowsDownAndPauses", 0, true, {{&TForm1::STOP, Act::LeftPress}}, {kPause}, "STOP EJCT"},
    {"StopReleasedGoesUp", 0, false, {{&TForm1::STOP, Act::LeftPress}, {&TForm1::STOP, Act::LeftReleaseOver}}, {kPause}, ""},
    {"StopReleasedAwayGoesUp", 0, false, {{&TForm1::STOP, Act::LeftPress}, {&TForm1::STOP, Act::LeftReleaseAway}}, {kPause}, ""},
    {"StopRightHeldUnthreads", 0, false, {{&TForm1::STOP, Act::RightPress}}, {kUnthread}, "STOP"},
    {"StopRightReleasedGoesUp", 0, true, {{&TForm1::STOP, Act::RightPress}, {&TForm1::STOP, Act::RightReleaseOver}}, {kUnthread}, "EJCT"},
    {"StopMiddleDoesNothing", 0, true, {{&TForm1::STOP, Act::MiddlePress}}, {}, "RW STOP FF PLAY REC EJCT"},
    {"StopMiddleReleaseReleasesLamps", 0, true, {{&TForm1::STOP, Act::MiddlePress}, {&TForm1::STOP, Act::MiddleReleaseOver}}, {}, "EJCT"},
    {"KeyboardStopPauses", 0, true, {{&TForm1::STOP, Act::KeyboardStop}}, {kPause}, "EJCT"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Transport, TransportLamps, ::testing::ValuesIn(kLampCases),
                         [](const auto& info) { return std::string(info.param.name); });

class TransportWithoutDevice : public FormFixture {};

TEST_F(TransportWithoutDevice, LampsChangeWhenSendsFail) {
    StartWithOutput();
    midi.refuseSends = true;
    form->PLAY.SetDown(true);
    form->EJCT.Click();
    form->REC.Click();
    form->REC.DoubleClick(MouseButton::Left);
    form->REC.MouseUp(MouseButton::Left, true);
    EXPECT_EQ(LitTransport(*form), "REC");
    EXPECT_TRUE(TakeSent().empty());
    EXPECT_TRUE(errors.boxes.empty());
}

}  // namespace
