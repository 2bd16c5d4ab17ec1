// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/MmcBytes.h"
#include "support/WindowFixture.h"
#include "transport/Position.h"

namespace {

// Drives the capture buttons and their memories through the window's controls. A test puts a
// position in the model, clicks a capture button and reads the text and milliseconds of the memory
// in the same row; a double click on a memory must then send a locate to its time. Tests that
// compare sent bytes start with an output, and the others do without one.
void SetPosition(RecorderModel& model, std::int8_t h, std::int8_t m, std::int8_t s, std::int8_t f) {
    model.SetPosition({h, m, s, f});
}

class TheLocateMemories : public WindowFixture {};

TEST_F(TheLocateMemories, AllSevenStartAtZeroSteppingBy33) {
    Start();
    for (const TimecodeSpinEdit& memory : controller->controls.locates.memories) {
        EXPECT_EQ(memory.Text(), "00:00:00.00") << memory.Name();
        EXPECT_EQ(memory.Value(), 0) << memory.Name();
        // The window sets this step itself; a bare TimecodeSpinEdit starts with 34.
        EXPECT_EQ(memory.Increment, 33) << memory.Name();
    }
}

TEST_F(TheLocateMemories, AreEachFilledOnlyByTheirOwnCaptureButtonWhichComesUp) {
    Start();
    auto& captures = controller->controls.locates.capture;
    const auto& memories = controller->controls.locates.memories;
    for (std::size_t row = 0; row < captures.size(); ++row) {
        // Each row captures a different minute, so a button that fills the wrong memory gives a
        // wrong value: row 0 expects 60,000 ms and row 6 expects 420,000 ms.
        SetPosition(controller->model, 0, static_cast<std::int8_t>(row + 1), 0, 0);
        captures[row].Click();
        EXPECT_FALSE(captures[row].Down()) << captures[row].Name();
    }
    // Read only after all the captures, so that a later button overwriting an earlier memory is
    // noticed too.
    for (std::size_t row = 0; row < memories.size(); ++row) {
        EXPECT_EQ(memories[row].Value(), static_cast<int>(row + 1) * 60'000)
            << memories[row].Name();
        EXPECT_EQ(memories[row].Increment, 33) << memories[row].Name();
    }
}

TEST_F(TheLocateMemories, LocateExactlyToACaptureOnADoubleClick) {
    StartWithOutput();
    SetPosition(controller->model, 0, 10, 0, 0);
    controller->controls.locates.capture[2].Click();
    EXPECT_EQ(controller->controls.locates.memories[2].Text(), "00:10:00.00");
    EXPECT_EQ(controller->controls.locates.memories[2].Value(), 600'000);

    SetPosition(controller->model, 1, 2, 3, 4);
    controller->controls.locates.capture[0].Click();
    EXPECT_EQ(controller->controls.locates.memories[0].Text(), "01:02:03.04");

    controller->controls.locates.memories[2].DoubleClickInput();
    controller->controls.locates.memories[0].DoubleClickInput();
    EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Locate(0, 10, 0, 0), Locate(1, 2, 3, 4)}));
    // 1 h 2 min 3 s is 3,723,000 ms, and 4 frames of 34 ms add 136.
    EXPECT_EQ(controller->controls.locates.memories[0].Value(), 3'723'136);
}

TEST_F(TheLocateMemories, CaptureThePositionAsUnsignedBytes) {
    StartWithOutput();
    // As a signed byte 200 is -56; the memory must read it back as 200 hours, which is 720,000,000
    // ms.
    SetPosition(controller->model, static_cast<std::int8_t>(200), 0, 0, 0);
    controller->controls.locates.capture[6].Click();
    EXPECT_EQ(controller->controls.locates.memories[6].Text(), "200:00:00.00");
    EXPECT_EQ(controller->controls.locates.memories[6].Value(), 720'000'000);
    // Hours above 31 go out as 31, the largest the locate's hour bits hold.
    controller->controls.locates.memories[6].DoubleClickInput();
    EXPECT_EQ(TakeSent(), std::vector<Bytes>{Locate(31, 0, 0, 0)});
}

TEST_F(TheLocateMemories, CaptureNothingWhenAPressIsReleasedAwayAndTheButtonStaysDown) {
    Start();
    SetPosition(controller->model, 0, 10, 0, 0);
    controller->controls.locates.capture[1].MouseDown(MouseButton::Left);
    // The false says that the pointer has left the button, so the press does not count as a click.
    controller->controls.locates.capture[1].MouseUp(MouseButton::Left, false);
    EXPECT_EQ(controller->controls.locates.memories[1].Value(), 0);
    EXPECT_TRUE(controller->controls.locates.capture[1].Down());
}

TEST_F(TheLocateMemories, TakeADoubleClickOnCaptureAsASingleClick) {
    Start();
    SetPosition(controller->model, 0, 10, 0, 0);
    SpeedButton& capture = controller->controls.locates.capture[3];
    capture.Click();
    // The second press of a double click arrives as DoubleClick, with a release of its own after
    // it.
    capture.DoubleClick(MouseButton::Left);
    capture.MouseUp(MouseButton::Left, true);
    EXPECT_FALSE(capture.Down());
    EXPECT_EQ(controller->controls.locates.memories[3].Text(), "00:10:00.00");

    // A later press released away still leaves the lamp lit, as before.
    capture.MouseDown(MouseButton::Left);
    capture.MouseUp(MouseButton::Left, false);
    EXPECT_TRUE(capture.Down());
}

TEST_F(TheLocateMemories, LocateToTheSteppedTimeOnADoubleClickAfterStepping) {
    StartWithOutput();
    SetPosition(controller->model, 0, 10, 0, 0);
    controller->controls.locates.capture[4].Click();
    // Caret 4 lies in the minutes, so the next step is 60,000 ms and takes 10 minutes to 11.
    controller->controls.locates.memories[4].ClickAt(4);
    controller->controls.locates.memories[4].UpClick();
    // Moving the caret into the hours changes the step to 3,600,000 ms but not the time, so the
    // locate still goes to 11 minutes.
    controller->controls.locates.memories[4].ClickAt(1);
    controller->controls.locates.memories[4].DoubleClickInput();
    EXPECT_EQ(controller->controls.locates.memories[4].Text(), "00:11:00.00");
    EXPECT_EQ(controller->controls.locates.memories[4].Increment, 3'600'000);
    EXPECT_EQ(TakeSent(), std::vector<Bytes>{Locate(0, 11, 0, 0)});
}

}  // namespace
