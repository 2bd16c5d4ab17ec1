// SPDX-License-Identifier: GPL-3.0-or-later
#include "transport/TimecodeSpinEdit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "controls/Panel.h"

namespace {

// Checks the edit that keeps a time in milliseconds and shows it as hours, minutes, seconds and
// frames. Each table case takes a fresh edit with a memory's settings, replays its steps in order,
// then compares the text, the value and the fields that TimecodeOf splits off. The order matters,
// because a caret click chooses the step that later arrow clicks use. Separate tests cover the
// defaults of a bare edit, the round trip between fields and milliseconds, and the repaint
// request.
constexpr int Largest = 2'147'483'647;

// A memory with the settings the window gives every memory.
class Memory {
  public:
    Memory() {
        edit.Increment = 33;
        edit.MinValue = 0;
        // Equal bounds set no upper limit here: the cases write values up to the largest int and
        // read them back unchanged.
        edit.MaxValue = 0;
        edit.SetValueProperty(0);
    }
    // Declared before the edit, because members are built in this order and destroyed in reverse:
    // the panel exists when the edit receives its address and is still there when the edit goes.
    Panel parent{"parent", nullptr};
    TimecodeSpinEdit edit{"memory", &parent};
};

// Set writes milliseconds and SetTc writes fields converted by MillisecondsOf. ClickAt moves the
// caret, which may change the step but not the value.
enum class Act { Set, SetTc, Up, Down, ClickAt, Type };

// The four byte fields matter only to SetTc; the defaults let Up and Down be made from the act
// alone.
struct Step {
    Act act;
    int value = 0;  // the value written, the caret position or the typed character
    std::uint8_t h = 0, m = 0, s = 0, f = 0;
};

Step Set(int value) {
    return {Act::Set, value};
}
Step SetTc(std::uint8_t h, std::uint8_t m, std::uint8_t s, std::uint8_t f) {
    return {Act::SetTc, 0, h, m, s, f};
}
Step ClickAt(int caret) {
    return {Act::ClickAt, caret};
}
Step Type(char c) {
    return {Act::Type, c};
}
const Step Up{Act::Up};
const Step Down{Act::Down};

// With a fresh memory's step of 33 ms, one click still shows frame 0, two reach 66 ms and show
// frame 1, and 31 reach 1,023 ms, which is 00:00:01.00.
std::vector<Step> Ups(int count) {
    return std::vector<Step>(static_cast<std::size_t>(count), Up);
}

// The text and the timecode are given separately because they can differ: the hours of the
// timecode are one byte, so a text of 256 hours goes with 0, and 596 hours with 596 - 512 = 84.
struct TimecodeCase {
    const char* name;
    std::vector<Step> steps;
    std::string text;
    int value;
    TimecodeBytes timecode;
};

class TimecodeSpinEditValues : public ::testing::TestWithParam<TimecodeCase> {};

TEST_P(TimecodeSpinEditValues, AreShownAndSplitIntoTheirFields) {
    const TimecodeCase& c = GetParam();
    Memory memory;
    TimecodeSpinEdit& edit = memory.edit;
    for (const Step& step : c.steps) {
        switch (step.act) {
            case Act::Set:
                edit.SetValueProperty(step.value);
                break;
            case Act::SetTc:
                edit.SetValueProperty(MillisecondsOf({step.h, step.m, step.s, step.f}));
                break;
            case Act::Up:
                edit.UpClick();
                break;
            case Act::Down:
                edit.DownClick();
                break;
            case Act::ClickAt:
                edit.ClickAt(step.value);
                break;
            case Act::Type: {
                // KeyPressInput changes the key through a reference and sets it to zero to discard
                // it, so it needs a variable of its own.
                char key = static_cast<char>(step.value);
                edit.KeyPressInput(key);
                EXPECT_EQ(key, '\0') << "typed character not discarded";
                break;
            }
        }
    }
    EXPECT_EQ(edit.Text(), c.text);
    EXPECT_EQ(edit.Value(), c.value);
    // Split from the value and not from the text, so milliseconds that the text does not show
    // still count.
    const TimecodeBytes tc = TimecodeOf(edit.Value());
    EXPECT_EQ(tc.Hours, c.timecode.Hours);
    EXPECT_EQ(tc.Minutes, c.timecode.Minutes);
    EXPECT_EQ(tc.Seconds, c.timecode.Seconds);
    EXPECT_EQ(tc.Frames, c.timecode.Frames);
}

// A frame is a whole 34 ms within the second, so 986 and 999 ms both show frame 29. Carets 0 and 2
// step the hours, 3 and 5 the minutes, 6 and 8 the seconds, 9 and 11 the frames; 12 and -3 keep
// the last step. A written value may lie past LargestLocateTime, but an arrow click from there
// ends on it: one hour down from the largest int gives 31:59:59.29, not 595 hours. Stepping below
// zero gives zero, as 340 - 1,000 does.
const TimecodeCase TimecodeCases[] = {
    {"Fresh", {}, "00:00:00.00", 0, {0, 0, 0, 0}},
    {"WorkedExample", {SetTc(1, 2, 3, 4)}, "01:02:03.04", 3'723'136, {1, 2, 3, 4}},
    {"FreshFirstStepOf33", Ups(1), "00:00:00.00", 33, {0, 0, 0, 0}},
    {"FreshSecondStep", Ups(2), "00:00:00.01", 66, {0, 0, 0, 1}},
    {"FreshThirdStep", Ups(3), "00:00:00.02", 99, {0, 0, 0, 2}},
    {"FreshThirtyFirstStep", Ups(31), "00:00:01.00", 1'023, {0, 0, 1, 0}},
    {"LastFrame", {Set(986)}, "00:00:00.29", 986, {0, 0, 0, 29}},
    {"FrameStepSpillsIntoSeconds", {Set(986), ClickAt(9), Up}, "00:00:01.00", 1'020, {0, 0, 1, 0}},
    {"RemainderPastLastFrame", {Set(999)}, "00:00:00.29", 999, {0, 0, 0, 29}},
    {"JustPastOneSecond", {Set(1'033)}, "00:00:01.00", 1'033, {0, 0, 1, 0}},
    {"CaretInMinutes", {Set(600'000), ClickAt(4), Up}, "00:11:00.00", 660'000, {0, 11, 0, 0}},
    {"BelowZeroIsZero", {Set(340), ClickAt(7), Down}, "00:00:00.00", 0, {0, 0, 0, 0}},
    {"NegativeWriteIsZero", {Set(5'000), Set(-1)}, "00:00:00.00", 0, {0, 0, 0, 0}},
    {"LastMsOfFirstHour", {Set(3'599'999)}, "00:59:59.29", 3'599'999, {0, 59, 59, 29}},
    {"OneHour", {Set(3'600'000)}, "01:00:00.00", 3'600'000, {1, 0, 0, 0}},
    {"HundredHoursTakeThreeDigits",
     {Set(360'000'000)},
     "100:00:00.00",
     360'000'000,
     {100, 0, 0, 0}},
    {"AStepFromALongTextEndsOnTheLatestLocateTime",
     {Set(360'000'000), ClickAt(4), ClickAt(12), Up},
     "31:59:59.29",
     LargestLocateTime,
     {31, 59, 59, 29}},
    {"CaretAtEndKeepsInitialStep", {ClickAt(12), Up}, "00:00:00.00", 33, {0, 0, 0, 0}},
    {"CaretTwoStepsHours", {ClickAt(2), Up}, "01:00:00.00", 3'600'000, {1, 0, 0, 0}},
    {"CaretThreeStepsMinutes", {ClickAt(3), Up}, "00:01:00.00", 60'000, {0, 1, 0, 0}},
    {"CaretFiveStepsMinutes", {ClickAt(5), Up}, "00:01:00.00", 60'000, {0, 1, 0, 0}},
    {"CaretSixStepsSeconds", {ClickAt(6), Up}, "00:00:01.00", 1'000, {0, 0, 1, 0}},
    {"CaretEightStepsSeconds", {ClickAt(8), Up}, "00:00:01.00", 1'000, {0, 0, 1, 0}},
    {"CaretElevenStepsFrames", {ClickAt(11), Up}, "00:00:00.01", 34, {0, 0, 0, 1}},
    {"NegativeCaretKeepsStep",
     {ClickAt(0), ClickAt(-3), Up},
     "01:00:00.00",
     3'600'000,
     {1, 0, 0, 0}},
    {"TypedDigitsChangeNothing",
     {Set(600'000), Type('5'), Type('1'), Type('\b')},
     "00:10:00.00",
     600'000,
     {0, 10, 0, 0}},
    {"LargestValue", {Set(Largest)}, "596:31:23.19", Largest, {84, 31, 23, 19}},
    // The arrows never pass the latest time a locate carries, so what a
    // memory shows is what it sends.
    {"SteppingStopsAtTheLatestLocateTime",
     {SetTc(31, 30, 0, 0), ClickAt(0), Up, Up},
     "31:59:59.29",
     LargestLocateTime,
     {31, 59, 59, 29}},
    {"AFrameStepStopsThereToo",
     {Set(LargestLocateTime - 10), Up},
     "31:59:59.29",
     LargestLocateTime,
     {31, 59, 59, 29}},
    {"StepDownFromTheLatestLocateTime",
     {Set(LargestLocateTime), ClickAt(0), Down},
     "30:59:59.29",
     LargestLocateTime - 3'600'000,
     {30, 59, 59, 29}},
    {"StepDownFromALaterTimeComesBackToIt",
     {Set(Largest), ClickAt(0), Down},
     "31:59:59.29",
     LargestLocateTime,
     {31, 59, 59, 29}},
    {"HoursPast255WrapInTheTimecode",
     {Set(921'661'000)},
     "256:01:01.00",
     921'661'000,
     {0, 1, 1, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, TimecodeSpinEditValues, ::testing::ValuesIn(TimecodeCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ATimecodeSpinEdit, StartsAtZeroWithAFrameStep) {
    Panel parent("parent", nullptr);
    TimecodeSpinEdit edit("memory", &parent);
    EXPECT_EQ(edit.Value(), 0);
    EXPECT_EQ(edit.Text(), "00:00:00.00");
    // One whole frame, so a single click from zero reaches frame 1; the window's memories replace
    // it with 33.
    EXPECT_EQ(edit.Increment, 34);
}

// TimecodeOf gives back exactly what MillisecondsOf was given, through the
// edit's value, for every time a capture can produce.
TEST(ATimecodeSpinEdit, GivesBackEveryTimeItIsSetTo) {
    Memory memory;
    TimecodeSpinEdit& edit = memory.edit;
    // Mismatches are counted and only the first is described, because the loops try 27,648,000
    // times and a failure for each would flood the output.
    long mismatches = 0;
    std::string first;
    // Hours run over the whole byte; the last time, 255:59:59.29, is 921,599,986 ms and still fits
    // an int.
    for (int h = 0; h <= 255; ++h) {
        for (int m = 0; m <= 59; ++m) {
            for (int s = 0; s <= 59; ++s) {
                for (int f = 0; f <= 29; ++f) {
                    edit.SetValueProperty(MillisecondsOf(
                        {static_cast<std::uint8_t>(h), static_cast<std::uint8_t>(m),
                         static_cast<std::uint8_t>(s), static_cast<std::uint8_t>(f)}));
                    const TimecodeBytes tc = TimecodeOf(edit.Value());
                    if (tc.Hours != h || tc.Minutes != m || tc.Seconds != s || tc.Frames != f) {
                        if (mismatches++ == 0) {
                            first = std::to_string(h) + ":" + std::to_string(m) + ":" +
                                    std::to_string(s) + "." + std::to_string(f);
                        }
                    }
                }
            }
        }
    }
    EXPECT_EQ(mismatches, 0) << "first mismatch at " << first;
}

TEST(ATimecodeSpinEdit, AsksForARepaintWhenItsValueIsWritten) {
    Memory memory;
    int repaints = 0;
    // Set after the memory is built, so the write of zero in its constructor is not counted.
    memory.edit.OnViewChange = [&] { ++repaints; };
    memory.edit.SetValueProperty(MillisecondsOf({0, 10, 0, 0}));
    // At least one request is needed; how many one write makes is left open.
    EXPECT_GE(repaints, 1);
}

}  // namespace
