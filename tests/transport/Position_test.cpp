// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/Position.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WindowFixture.h"
#include "transport/WindowChecks.h"

namespace {

// Checks how a position of signed bytes is normalised, shown in the labels and located to. The
// table cases step the seconds byte, pass the result through Normalized into the model, and
// compare both the stored position and the label text. Locating takes the model's fields as they
// are, without normalising. The output is opened before each test so that the locates can be read
// back.
class ThePositionInTheWindow : public WindowFixture {
  protected:
    void SetUp() override { StartWithOutput(); }
};

// Times are written with unsigned byte values: 130 in the seconds becomes -126 when cast, and 200
// in the frames becomes -56.
struct StepCase {
    const char* name;
    Time before;
    int step;
    Time after;
};

// A carry or borrow drops the excess seconds: 58 + 5 gives 1:00, not 1:03, and 1:03 - 5 gives
// 0:59, not 0:58. A borrow that also takes an hour leaves the seconds at 0, so 1:00:02 - 5 gives
// 0:59:00. Frames are kept unless the time ends at zero or below, which clears them as well.
class NormalizeStep : public ThePositionInTheWindow,
                      public ::testing::WithParamInterface<StepCase> {};

// Adds the step to the seconds byte (wrapping) and normalises, as the jog and
// the keyboard do.
TEST_P(NormalizeStep, CarriesBorrowsAndClamps) {
    const StepCase& c = GetParam();
    TimecodePosition p;
    p.Hours = static_cast<std::int8_t>(c.before.hours);
    p.Minutes = static_cast<std::int8_t>(c.before.minutes);
    // The byte wraps before it is normalised: 125 + 5 becomes -126, which borrows a minute instead
    // of carrying one.
    p.Seconds = AddWrapped(static_cast<std::int8_t>(c.before.seconds), c.step);
    p.Frames = static_cast<std::int8_t>(c.before.frames);
    controller->model.SetPosition(Normalized(p));
    EXPECT_TRUE(PositionIs(controller->model.Position(), c.after));
    // Goes through the same signed byte as the label, so 200 frames are expected as -56.
    const auto text = [](int field) { return FieldText(static_cast<std::int8_t>(field)); };
    EXPECT_EQ(TimeLabels(*controller), text(c.after.hours) + ":" + text(c.after.minutes) + ":" +
                                           text(c.after.seconds) + "." + text(c.after.frames));
}

// clang-format off
const StepCase Steps[] = {
    {"BorrowFromWholeMinute",   {0, 1, 0, 12},    -5, {0, 0, 59, 12}},
    {"BorrowGoesToEndOfMinute", {0, 1, 3, 12},    -5, {0, 0, 59, 12}},
    {"BelowZeroStopsAtZero",    {0, 0, 3, 12},    -5, {0, 0, 0, 0}},
    {"AtZeroStaysZero",         {0, 0, 0, 20},    -5, {0, 0, 0, 0}},
    {"ForwardFromZero",         {0, 0, 0, 20},    +5, {0, 0, 5, 20}},
    {"CarryGoesToStartOfMinute",{0, 0, 58, 7},    +5, {0, 1, 0, 7}},
    {"CarryIntoHours",          {0, 59, 58, 7},   +5, {1, 0, 0, 7}},
    {"BorrowIntoHoursZeroesSeconds", {1, 0, 2, 9}, -5, {0, 59, 0, 9}},
    {"BorrowFromTwoHours",      {2, 0, 0, 0},     -5, {1, 59, 0, 0}},
    {"BorrowFromFiveHours",     {5, 0, 0, 3},     -5, {4, 59, 0, 3}},
    {"HoursPast127WrapToZero",  {127, 59, 58, 3}, +5, {0, 0, 0, 0}},
    {"NoStepClearsFramesAtZero",{0, 0, 0, 29},     0, {0, 0, 0, 0}},
    {"MinutesOutOfRange",       {0, 75, 0, 1},     0, {1, 0, 0, 1}},
    {"SecondsOutOfRange",       {0, 0, 99, 1},     0, {0, 1, 0, 1}},
    {"BothOutOfRange",          {1, 60, 60, 1},    0, {2, 0, 0, 1}},
    {"Seconds130AtZeroIsNegative", {0, 0, 130, 5}, 0, {0, 0, 0, 0}},
    {"Seconds130At0105",        {1, 5, 130, 5},    0, {1, 4, 59, 5}},
    {"FramesByte200Shown",      {0, 0, 1, 200},    0, {0, 0, 1, 200}},
    {"FramesByte200AtZero",     {0, 0, 0, 200},    0, {0, 0, 0, 0}},
    {"StepWrapsTheSecondsByte", {0, 1, 125, 0},   +5, {0, 0, 59, 0}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Position, NormalizeStep, ::testing::ValuesIn(Steps),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ThePositionInTheWindow, ShowsSignedBytesWithTheirSign) {
    SetPosition(controller->model, {0, 0, 1, 200});
    controller->model.SetPosition(Normalized(controller->model.Position()));
    EXPECT_EQ(controller->controls.timecode.frames.Caption(), "-56");
    // There is no minute or hour to borrow from, so the whole position is cleared, the 20 frames
    // included.
    controller->model.SetPosition(Normalized({0, 0, -5, 20}));
    EXPECT_EQ(TimeLabels(*controller), "00:00:00.00");
}

// At most one zero is put in front, so the empty text becomes "0"; a minus sign counts as a
// character, so "-5" stays.
TEST(PadTwoDigits, PadsOnlyShortTexts) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"7", "07"}, {"12", "12"}, {"127", "127"}, {"-5", "-5"}, {"", "0"}};
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(PadTwoDigits(in), out) << in;
    }
}

TEST(AddWrapped, WrapsModulo256OnTheRawByte) {
    EXPECT_EQ(AddWrapped(127, 1), -128);
    EXPECT_EQ(AddWrapped(-128, -1), 127);
    EXPECT_EQ(AddWrapped(static_cast<std::int8_t>(130 - 256), 5), -121);
    // 10 + 240 is 250, which reads as 250 - 256 = -6.
    EXPECT_EQ(AddWrapped(10, 16 * 15), -6);
}

TEST_F(ThePositionInTheWindow, IsLocatedToWithItsFieldsUnchanged) {
    TakeSent();
    SetPosition(controller->model, {1, 2, 3, 4});
    controller->commands.LocateHere();
    // 75 minutes are out of range on purpose: normalising would turn them into 1:15, but the
    // locate must carry 75.
    SetPosition(controller->model, {0, 75, 0, 0});
    controller->commands.LocateHere();
    EXPECT_EQ(TakeSent(),
              (std::vector<Bytes>{
                  {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01, 0x61, 0x02, 0x03, 0x04, 0x00, 0xF7},
                  {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01, 0x60, 75, 0x00, 0x00, 0x00, 0xF7}}));
    EXPECT_TRUE(PositionIs(controller->model.Position(), {0, 75, 0, 0}));
}

}  // namespace
