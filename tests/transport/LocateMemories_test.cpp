#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "support/FormFixture.h"
#include "support/MmcBytes.h"
#include "transport/Position.h"

namespace {

void SetPosition(std::int8_t h, std::int8_t m, std::int8_t s, std::int8_t f) {
    Position.Hours = h;
    Position.Minutes = m;
    Position.Seconds = s;
    Position.Frames = f;
}

class LocateMemories : public FormFixture {};

TEST_F(LocateMemories, AllSevenStartAtZeroSteppingBy33) {
    Start();
    for (const TimecodeSpinEdit* memory : form->Memories()) {
        EXPECT_EQ(memory->Text(), "00:00:00.00") << memory->Name();
        EXPECT_EQ(memory->Value(), 0) << memory->Name();
        EXPECT_EQ(memory->Increment, 33) << memory->Name();
    }
}

TEST_F(LocateMemories, EachCaptureButtonFillsOnlyItsOwnMemoryAndComesUp) {
    Start();
    const auto captures = form->CaptureButtons();
    const auto memories = form->Memories();
    for (std::size_t row = 0; row < captures.size(); ++row) {
        SetPosition(0, static_cast<std::int8_t>(row + 1), 0, 0);
        captures[row]->Click();
        EXPECT_FALSE(captures[row]->Down()) << captures[row]->Name();
    }
    for (std::size_t row = 0; row < memories.size(); ++row) {
        EXPECT_EQ(memories[row]->Value(), static_cast<int>(row + 1) * 60'000)
            << memories[row]->Name();
        EXPECT_EQ(memories[row]->Increment, 33) << memories[row]->Name();
    }
}

TEST_F(LocateMemories, CaptureThenDoubleClickLocatesExactly) {
    StartWithOutput();
    SetPosition(0, 10, 0, 0);
    form->LbSpeedButton3.Click();
    EXPECT_EQ(form->tc3.Text(), "00:10:00.00");
    EXPECT_EQ(form->tc3.Value(), 600'000);

    SetPosition(1, 2, 3, 4);
    form->LbSpeedButton1.Click();
    EXPECT_EQ(form->TC1.Text(), "01:02:03.04");

    form->tc3.DoubleClickInput();
    form->TC1.DoubleClickInput();
    EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Locate(0, 10, 0, 0), Locate(1, 2, 3, 4)}));
    EXPECT_EQ(form->TC1.Value(), 3'723'136);
}

TEST_F(LocateMemories, CaptureReadsThePositionAsUnsignedBytes) {
    StartWithOutput();
    SetPosition(static_cast<std::int8_t>(200), 0, 0, 0);
    form->LbSpeedButton7.Click();
    EXPECT_EQ(form->tc7.Text(), "200:00:00.00");
    EXPECT_EQ(form->tc7.Value(), 720'000'000);
    // Hours above 31 go out as 31, the largest the locate's hour bits hold.
    form->tc7.DoubleClickInput();
    EXPECT_EQ(TakeSent(), std::vector<Bytes>{Locate(31, 0, 0, 0)});
}

TEST_F(LocateMemories, CapturePressReleasedAwayCapturesNothingAndStaysLit) {
    Start();
    SetPosition(0, 10, 0, 0);
    form->LbSpeedButton2.MouseDown(MouseButton::Left);
    form->LbSpeedButton2.MouseUp(MouseButton::Left, false);
    EXPECT_EQ(form->tc2.Value(), 0);
    EXPECT_TRUE(form->LbSpeedButton2.Down());
}

TEST_F(LocateMemories, DoubleClickAfterSteppingLocatesToTheSteppedTime) {
    StartWithOutput();
    SetPosition(0, 10, 0, 0);
    form->LbSpeedButton5.Click();
    form->tc5.ClickAt(4);
    form->tc5.UpClick();
    form->tc5.ClickAt(1);
    form->tc5.DoubleClickInput();
    EXPECT_EQ(form->tc5.Text(), "00:11:00.00");
    EXPECT_EQ(form->tc5.Increment, 3'600'000);
    EXPECT_EQ(TakeSent(), std::vector<Bytes>{Locate(0, 11, 0, 0)});
}

}  // namespace
