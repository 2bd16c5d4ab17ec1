// SPDX-License-Identifier: GPL-3.0-or-later
// The keys a focused control takes for itself, and what each does there:
// a key asks a button's intent without running any of its mouse handlers.
#include <gtest/gtest.h>

#include <string>

#include "controls/ComboBox.h"
#include "controls/Panel.h"
#include "controls/RadioGroup.h"
#include "controls/SpeedButton.h"
#include "controls/SpinEdit.h"

namespace {

struct ButtonCase {
    const char* name;
    bool alternate;  // OnKeyAlternate is set
    ControlKey key;
    bool takes;
    std::string calls;
};

class ASpeedButtonUnderEachKey : public ::testing::TestWithParam<ButtonCase> {};

TEST_P(ASpeedButtonUnderEachKey, AsksItsKeyHandlerAndNoMouseHandler) {
    const ButtonCase& c = GetParam();
    Panel parent("parent", nullptr);
    SpeedButton b("b", &parent);
    std::string calls;
    b.OnClick = [&] { calls += "click "; };
    b.OnLatch = [&] { calls += "latch "; };
    b.OnDoubleClick = [&] { calls += "dbl "; };
    b.OnMouseDown = [&](MouseButton) { calls += "down "; };
    b.OnMouseUp = [&](MouseButton) { calls += "up "; };
    b.OnKeyClick = [&] { calls += "key "; };
    if (c.alternate) {
        b.OnKeyAlternate = [&] { calls += "alternate "; };
    }
    EXPECT_EQ(b.TakesKey(c.key), c.takes);
    if (c.takes) {
        b.PressKey(c.key);
    }
    EXPECT_EQ(calls, c.calls);
    EXPECT_FALSE(b.Down());
}

INSTANTIATE_TEST_SUITE_P(
    Keys, ASpeedButtonUnderEachKey,
    ::testing::Values(
        ButtonCase{"Return", false, ControlKey::Return, true, "key "},
        ButtonCase{"Space", false, ControlKey::Space, true, "key "},
        ButtonCase{"ShiftReturnWithoutASecondGesture", false, ControlKey::ShiftReturn, false, ""},
        ButtonCase{"ShiftReturn", true, ControlKey::ShiftReturn, true, "alternate "},
        ButtonCase{"ReturnBesideASecondGesture", true, ControlKey::Return, true, "key "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AButtonWithoutKeyHandlers, TakesNoKey) {
    SpeedButton b("b", nullptr);
    b.OnClick = [] {};
    for (ControlKey key : {ControlKey::Return, ControlKey::Space, ControlKey::ShiftReturn}) {
        EXPECT_FALSE(b.TakesKey(key));
    }
}

// A spin edit takes Return only when Return means something there; the
// space bar stays the keypad's.
TEST(ASpinEdit, TakesReturnOnlyWhenItHasAUseForIt) {
    SpinEdit edit("edit", nullptr);
    EXPECT_FALSE(edit.TakesKey(ControlKey::Return));
    int returns = 0;
    edit.OnReturn = [&] { ++returns; };
    EXPECT_TRUE(edit.TakesKey(ControlKey::Return));
    EXPECT_FALSE(edit.TakesKey(ControlKey::Space));
    EXPECT_FALSE(edit.TakesKey(ControlKey::ShiftReturn));
    edit.PressKey(ControlKey::Return);
    EXPECT_EQ(returns, 1);
}

TEST(AComboBox, OpensItsListOnReturnAndSpace) {
    ComboBox combo("combo", nullptr);
    int opened = 0;
    combo.OnListWanted = [&] { ++opened; };
    for (ControlKey key : {ControlKey::Return, ControlKey::Space}) {
        ASSERT_TRUE(combo.TakesKey(key));
        combo.PressKey(key);
    }
    EXPECT_FALSE(combo.TakesKey(ControlKey::ShiftReturn));
    EXPECT_EQ(opened, 2);
}

// Return and Space choose the item that has the focus, as a click on it
// does, and tell OnClick; with no item focused they choose nothing.
TEST(ARadioGroup, ChoosesTheFocusedItemOnReturnAndSpace) {
    RadioGroup group("group", nullptr, {"A", "B", "C"});
    group.SetCurrentIndex(0);
    int clicks = 0;
    group.OnClick = [&](int) { ++clicks; };
    group.PressKey(ControlKey::Return);
    EXPECT_EQ(group.CurrentIndex(), 0);
    group.FocusedItem = 2;
    group.PressKey(ControlKey::Space);
    EXPECT_EQ(group.CurrentIndex(), 2);
    group.FocusedItem = 1;
    group.PressKey(ControlKey::Return);
    EXPECT_EQ(group.CurrentIndex(), 1);
    EXPECT_EQ(clicks, 2);
    EXPECT_FALSE(group.TakesKey(ControlKey::ShiftReturn));
}

}  // namespace
