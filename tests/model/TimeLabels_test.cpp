// SPDX-License-Identifier: GPL-3.0-or-later
// The time labels drawn from the model's position as quarter frames come.
#include <gtest/gtest.h>

#include <cstdint>

#include "support/WindowFixture.h"
#include "transport/WindowChecks.h"

namespace {

class TheTimeLabels : public WindowFixture {
  protected:
    void SetUp() override { Start(); }
};

// Data bytes of 80 or more are no quarter frame; they change nothing.
TEST_F(TheTimeLabels, IgnoresAQuarterFrameWithStatusBitData) {
    for (int data = 0x80; data <= 0xFF; ++data) {
        controller->model.ApplyQuarterFrame(static_cast<std::uint8_t>(data));
    }
    EXPECT_TRUE(PositionIs(controller->model.Position(), {0, 0, 0, 0}));
    EXPECT_EQ(TimeLabels(*controller), "00:00:00.00");
}

// Following MTC repaints one label per quarter frame at most.
TEST_F(TheTimeLabels, RepaintsOneLabelAtMostPerQuarterFrame) {
    int repaints = 0;
    for (Label* label :
         {&controller->controls.timecode.hours, &controller->controls.timecode.minutes,
          &controller->controls.timecode.seconds, &controller->controls.timecode.frames}) {
        label->OnViewChange = [&repaints] { ++repaints; };
    }
    const std::uint8_t pieces[] = {0x02, 0x11, 0x23, 0x32, 0x42, 0x50, 0x61, 0x72};
    for (std::uint8_t piece : pieces) {
        const int before = repaints;
        controller->model.ApplyQuarterFrame(piece);
        EXPECT_LE(repaints - before, 1) << int{piece};
    }
    EXPECT_EQ(repaints, 4);
    for (std::uint8_t piece : pieces) {
        controller->model.ApplyQuarterFrame(piece);
    }
    EXPECT_EQ(repaints, 4) << "an unchanged position repaints nothing";
}

}  // namespace
