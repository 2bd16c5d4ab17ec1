// SPDX-License-Identifier: GPL-3.0-or-later
// The context menus: the configuration's asks for the device IDs, which the
// next messages go to; a memory's asks for its name, which its tool tip and
// accessible name then carry.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/MmcBytes.h"
#include "support/WindowFixture.h"

namespace {

class TheOperatorMenus : public WindowFixture {
  protected:
    void SetUp() override { StartWithOutput(); }

    // Runs the control's menu command of that text; false when it has none.
    static bool Choose(Control& control, const std::string& text) {
        for (const Control::MenuCommand& command : control.ContextMenu) {
            if (command.text == text) {
                command.run();
                return true;
            }
        }
        return false;
    }
};

TEST_F(TheOperatorMenus, SetTheDeviceIdsOfTheNextMessages) {
    ASSERT_TRUE(Choose(controller->controls.configChoice, "MMC Device IDs\u2026"));
    ASSERT_EQ(prompts.numberFields.size(), 2U);
    EXPECT_EQ(prompts.numberFields[0].value, 127);
    EXPECT_EQ(prompts.numberFields[0].maximum, 127);
    EXPECT_EQ(prompts.numberFields[1].value, 0);
    EXPECT_EQ(prompts.numberFields[1].maximum, 124);
    ASSERT_TRUE(prompts.AnswerNumbers({9, 3}));

    controller->controls.transport.play.Click();
    controller->controls.configChoice.Choose(2);
    controller->controls.tracks.buttons[8].Click();
    EXPECT_EQ(TakeSent(), (std::vector<Bytes>{
                              {0xF0, 0x7F, 0x09, 0x06, 0x03, 0xF7},
                              {0xF0, 0x7F, 0x03, 0x06, 0x40, 0x04, 0x4F, 0x02, 0x00, 0x00, 0xF7},
                              {0xF0, 0x7F, 0x04, 0x06, 0x40, 0x04, 0x4F, 0x02, 0x20, 0x00, 0xF7},
                              {0xF0, 0x7F, 0x05, 0x06, 0x40, 0x04, 0x4F, 0x02, 0x00, 0x00, 0xF7},
                          }));

    // The dialog shows the devices in use; one out of range changes none.
    ASSERT_TRUE(Choose(controller->controls.configChoice, "MMC Device IDs\u2026"));
    EXPECT_EQ(prompts.numberFields[0].value, 9);
    EXPECT_EQ(prompts.numberFields[1].value, 3);
    ASSERT_TRUE(prompts.AnswerNumbers({10, 125}));
    EXPECT_EQ(controller->recorder.Devices(), (MmcDevices{9, 3}));
}

TEST_F(TheOperatorMenus, NameAMemoryInItsToolTipAndAccessibleName) {
    TimecodeSpinEdit& memory = controller->controls.locates.memories[2];
    const std::string unnamed = memory.ToolTip;
    ASSERT_TRUE(Choose(memory, "Name\u2026"));
    EXPECT_EQ(prompts.shownText, "");
    ASSERT_TRUE(prompts.AnswerText(" Verse 2 "));
    EXPECT_EQ(memory.ToolTip, "Verse 2: " + unnamed);
    EXPECT_EQ(memory.AccessibleName, "Locate memory 3, Verse 2");
    EXPECT_EQ(controller->controls.locates.memories[1].AccessibleName, "Locate memory 2");

    ASSERT_TRUE(Choose(memory, "Name\u2026"));
    EXPECT_EQ(prompts.shownText, "Verse 2");
    ASSERT_TRUE(prompts.AnswerText(""));
    EXPECT_EQ(memory.ToolTip, unnamed);
    EXPECT_EQ(memory.AccessibleName, "Locate memory 3");
}

}  // namespace
