// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls/SpeedButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "controls/Panel.h"

namespace {

// Drives a speed button through scripted mouse gestures and compares the handler calls, with the
// Down value each one saw, against a table. The parameterized test feeds a row's inputs to a fresh
// button one by one, and each handler appends a word to one string, so a single comparison covers
// order, count and state. Two further tests leave the mouse out and call SetDown and Click on
// buttons that share a group, to check which of them come up.
enum class Input {
    LeftPress,
    LeftReleaseOver,
    LeftReleaseAway,
    LeftDouble,
    RightPress,
    RightReleaseOver,
    RightReleaseAway,
    MiddlePress,
    MiddleReleaseOver
};

struct Case {
    const char* name;
    bool startDown;
    bool mouseDownSetsDown;  // the OnMouseDown handler sets the button down
    std::vector<Input> inputs;
    // Compared to the character, so each entry needs its trailing space, the last one too.
    std::string calls;  // handler calls with the Down value each one saw
    bool endDown;
    // OnLatch is set, and turns Down over as a model's drawing would.
    bool latches = false;
};

class ASpeedButtonUnderEachGesture : public ::testing::TestWithParam<Case> {};

TEST_P(ASpeedButtonUnderEachGesture, RunsHandlersInOrderAndToggles) {
    const Case& c = GetParam();
    Panel parent("parent", nullptr);
    SpeedButton b("b", &parent);
    b.SetDown(c.startDown);
    std::string calls;
    // Down is read at the moment of the call, so the digit places the toggle in the order: "downL0
    // click1 " means the button turned over between the press and the click.
    auto seen = [&](const char* what) { calls += std::string(what) + (b.Down() ? "1 " : "0 "); };
    b.OnClick = [&] { seen("click"); };
    b.OnDoubleClick = [&] { seen("dbl"); };
    // Any button but the left is logged as "downR", so the middle case expects "downR0". Logging
    // comes before SetDown, so the entry still shows the old value.
    b.OnMouseDown = [&](MouseButton button) {
        seen(button == MouseButton::Left ? "downL" : "downR");
        if (c.mouseDownSetsDown) {
            b.SetDown(true);
        }
    };
    b.OnMouseUp = [&](MouseButton) { seen("up"); };
    // With OnLatch set, the handler alone may change Down. If the button toggled as well, the two
    // changes would cancel out and latchClick would end up instead of down.
    if (c.latches) {
        b.OnLatch = [&] {
            seen("latch");
            b.SetDown(!b.Down());
        };
    }

    for (Input in : c.inputs) {
        switch (in) {
            case Input::LeftPress:
                b.MouseDown(MouseButton::Left);
                break;
            case Input::LeftReleaseOver:
                b.MouseUp(MouseButton::Left, true);
                break;
            case Input::LeftReleaseAway:
                b.MouseUp(MouseButton::Left, false);
                break;
            case Input::LeftDouble:
                b.DoubleClick(MouseButton::Left);
                break;
            case Input::RightPress:
                b.MouseDown(MouseButton::Right);
                break;
            case Input::RightReleaseOver:
                b.MouseUp(MouseButton::Right, true);
                break;
            case Input::RightReleaseAway:
                b.MouseUp(MouseButton::Right, false);
                break;
            case Input::MiddlePress:
                b.MouseDown(MouseButton::Middle);
                break;
            case Input::MiddleReleaseOver:
                b.MouseUp(MouseButton::Middle, true);
                break;
        }
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(b.Down(), c.endDown);
}

using I = Input;
// A left release toggles even away from the button, but clicks only over it; a right release away
// runs no handler; the release after a double click toggles without a click. In
// handlerSetsDownLeft the press logs 0, the handler sets Down to 1 and the release turns it back
// to 0, hence "click0 up0". In handlerSetsDownRight nothing toggles, so Down stays 1.
INSTANTIATE_TEST_SUITE_P(
    Table, ASpeedButtonUnderEachGesture,
    ::testing::Values(
        Case{"click", false, false, {I::LeftPress, I::LeftReleaseOver}, "downL0 click1 up1 ", true},
        Case{"clickDown",
             true,
             false,
             {I::LeftPress, I::LeftReleaseOver},
             "downL1 click0 up0 ",
             false},
        Case{"releaseAway", false, false, {I::LeftPress, I::LeftReleaseAway}, "downL0 up1 ", true},
        Case{"double",
             false,
             false,
             {I::LeftPress, I::LeftReleaseOver, I::LeftDouble, I::LeftReleaseOver},
             "downL0 click1 up1 dbl1 downL1 up0 ",
             false},
        Case{"handlerSetsDownLeft",
             false,
             true,
             {I::LeftPress, I::LeftReleaseOver},
             "downL0 click0 up0 ",
             false},
        Case{"handlerSetsDownRight",
             false,
             true,
             {I::RightPress, I::RightReleaseOver},
             "downR0 up1 ",
             true},
        Case{"rightNoToggle",
             false,
             false,
             {I::RightPress, I::RightReleaseOver},
             "downR0 up0 ",
             false},
        Case{"rightReleaseAway",
             false,
             false,
             {I::RightPress, I::RightReleaseAway},
             "downR0 ",
             false},
        Case{"middle", false, false, {I::MiddlePress, I::MiddleReleaseOver}, "downR0 up0 ", false},
        // A latching button asks instead of turning itself over, at the
        // toggle's place in the order.
        Case{"latchClick",
             false,
             false,
             {I::LeftPress, I::LeftReleaseOver},
             "downL0 latch0 click1 up1 ",
             true,
             true},
        Case{"latchDouble",
             false,
             false,
             {I::LeftPress, I::LeftReleaseOver, I::LeftDouble, I::LeftReleaseOver},
             "downL0 latch0 click1 up1 dbl1 downL1 latch1 up0 ",
             false,
             true},
        Case{"latchRight",
             false,
             false,
             {I::RightPress, I::RightReleaseOver},
             "downR0 up0 ",
             false,
             true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SpeedButton, RunsNoHandlerWhenSetDownAndReleasesItsGroup) {
    Panel parent("parent", nullptr);
    Panel other("other", nullptr);
    // Only a and b share both parent and group: c differs in the group and d in the parent, so a
    // going down may bring up b alone.
    SpeedButton a("a", &parent), b("b", &parent), c("c", &parent), d("d", &other);
    a.ExclusiveGroup = 1;
    b.ExclusiveGroup = 1;
    c.ExclusiveGroup = 2;
    d.ExclusiveGroup = 1;
    int handlers = 0;
    for (SpeedButton* x : {&a, &b, &c, &d}) {
        x->OnClick = [&] { ++handlers; };
        x->OnMouseDown = [&](MouseButton) { ++handlers; };
    }
    int repaints = 0;
    a.OnViewChange = [&] { ++repaints; };
    b.SetDown(true);
    c.SetDown(true);
    d.SetDown(true);
    a.SetDown(true);
    // Setting a button down twice must repaint it once. The earlier b.SetDown(true) must not
    // repaint a either, as a was already up.
    a.SetDown(true);
    EXPECT_EQ(repaints, 1);
    EXPECT_TRUE(a.Down());
    EXPECT_FALSE(b.Down());
    EXPECT_TRUE(c.Down());
    EXPECT_TRUE(d.Down());
    EXPECT_EQ(handlers, 0);
}

// A group that may not be left with none down: clicking the down button
// keeps it down, clicking another one moves the lamp there.
TEST(SpeedButton, GroupThatAllowsNoneDownKeepsOneDown) {
    Panel parent("parent", nullptr);
    SpeedButton a("a", &parent), b("b", &parent);
    for (SpeedButton* x : {&a, &b}) {
        x->ExclusiveGroup = 1;
        x->AllowNoneDown = false;
    }
    a.Click();
    // The second click is the one under test: a plain toggle would bring a up here and leave the
    // group with none down.
    a.Click();
    EXPECT_TRUE(a.Down());
    b.Click();
    EXPECT_FALSE(a.Down());
    EXPECT_TRUE(b.Down());
}

}  // namespace
