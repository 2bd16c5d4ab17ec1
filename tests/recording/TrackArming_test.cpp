// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "support/WindowFixture.h"

namespace {

// The long TRACK RECORD READY write for one 24-track machine, around its
// five bitmap bytes.
Bytes Long(std::uint8_t device, std::uint8_t r0, std::uint8_t r1, std::uint8_t r2, std::uint8_t r3,
           std::uint8_t r4) {
    // The count 0x07 covers the field 0x4F, the length 0x05 and the five bitmap bytes. Tracks fill
    // seven bits a byte, beginning at bit 5 of the first: track 1 is 0x20 in r0, track 3 is 0x01
    // in r1, and track 24 is 0x01 in r4.
    return {0xF0, 0x7F, device, 0x06, 0x40, 0x07, 0x4F, 0x05, r0, r1, r2, r3, r4, 0xF7};
}

// The short write for one 8-track machine, around its two bitmap bytes.
Bytes Short(std::uint8_t device, std::uint8_t r0, std::uint8_t r1) {
    // The count 0x04 covers the field, the length 0x02 and two bitmap bytes. The layout is that of
    // the long write, with tracks counted from 1 within the machine: track 8 is 0x20 in r1, and
    // all eight together are 0x60 and 0x3F.
    return {0xF0, 0x7F, device, 0x06, 0x40, 0x04, 0x4F, 0x02, r0, r1, 0xF7};
}

// Toggle calls the command directly, without touching a button; the other acts go through the
// controls.
enum class Act { Click, DoubleClick, TripleClick, PressAway, Toggle, ArmAll, Safe, Config };

// ArmAll and Safe ignore the argument. For Config it is an index into the choice, counted from 0,
// while tracks count from 1.
struct Step {
    Act act;
    int arg = 0;  // track number 1 to 24, or the configuration
};

// The messages count from after the starting configuration is chosen. A configuration of -1 means
// none is chosen.
struct ArmingCase {
    const char* name;
    int config;
    std::vector<Step> steps;
    std::vector<Bytes> sent;
    std::set<int> armed;  // tracks whose button is down afterwards
};

class ATrackArmButton : public WindowFixture, public ::testing::WithParamInterface<ArmingCase> {
  protected:
    SpeedButton& Track(int number) {
        // The buttons are indexed from 0. A number of 0 would turn into a huge index, so callers
        // must stay within 1 to 24.
        return controller->controls.tracks.buttons[static_cast<std::size_t>(number - 1)];
    }

    void Run(const Step& step) {
        switch (step.act) {
            case Act::Click:
                Track(step.arg).Click();
                break;
            case Act::DoubleClick:
                // The second press of a double click arrives as DoubleClick in place of MouseDown,
                // followed by a release of its own. Both presses have to count: track 5 is armed
                // by the first write and disarmed by the second.
                Track(step.arg).Click();
                Track(step.arg).DoubleClick(MouseButton::Left);
                Track(step.arg).MouseUp(MouseButton::Left, true);
                break;
            case Act::TripleClick:
                Track(step.arg).Click();
                Track(step.arg).DoubleClick(MouseButton::Left);
                Track(step.arg).MouseUp(MouseButton::Left, true);
                // The third press is an ordinary click again, so the track is turned over three
                // times and ends armed after three writes.
                Track(step.arg).Click();
                break;
            case Act::PressAway:
                Track(step.arg).MouseDown(MouseButton::Left);
                // Released outside the button: the track changes in the window but no write goes
                // out. The next write carries it, as when track 2 is pressed away and a click on
                // track 3 sends 0x40 and 0x01 together.
                Track(step.arg).MouseUp(MouseButton::Left, false);
                break;
            case Act::Toggle:
                // The command counts tracks from 0, unlike the table.
                controller->commands.ToggleTrack(static_cast<std::size_t>(step.arg) - 1);
                break;
            case Act::ArmAll:
                controller->controls.commands.armAll.Click();
                break;
            case Act::Safe:
                controller->controls.commands.safe.Click();
                break;
            case Act::Config:
                controller->controls.configChoice.Choose(step.arg);
                break;
        }
    }
};

TEST_P(ATrackArmButton, SendsTheWholeArmingAndLatchesTheTracks) {
    const ArmingCase& c = GetParam();
    StartWithOutput();
    controller->controls.configChoice.Choose(c.config);
    // Stops the case here if the choice did not take, since every expected message depends on it.
    ASSERT_EQ(controller->controls.configChoice.CurrentIndex(), c.config);
    // Choosing a configuration sends nothing by itself, and the steps begin with an empty record
    // of sent messages.
    ASSERT_TRUE(TakeSent().empty());

    for (const Step& step : c.steps) {
        Run(step);
    }

    // Each write carries the full arming and not just the track that changed, so the order and the
    // number of messages both matter.
    EXPECT_EQ(TakeSent(), c.sent);
    for (int track = 1; track <= 24; ++track) {
        // All 24 buttons are checked, so a track armed by mistake fails the case as well as one
        // that is missing.
        EXPECT_EQ(Track(track).Down(), c.armed.count(track) == 1) << "track " << track;
    }
    // These two act once and come up again; they do not latch as the track buttons do.
    EXPECT_FALSE(controller->controls.commands.armAll.Down());
    EXPECT_FALSE(controller->controls.commands.safe.Down());
}

// An empty set gives all 24 tracks.
std::set<int> AllTracksBut(std::set<int> leftOut) {
    std::set<int> out;
    for (int track = 1; track <= 24; ++track) {
        if (leftOut.count(track) == 0) {
            out.insert(track);
        }
    }
    return out;
}

// With configuration 2 every arming act sends three short writes, one per machine, even to
// machines where nothing changed. Track 9 is track 1 of device 1, so its write is 0x20, 0.
// Changing to configuration 1 keeps track 9 armed but sends nothing; the click on track 1 then
// sends both as 0x20, 0x40. With no configuration the buttons still latch: click 1, arm all, then
// turn 2 and 24 over, which leaves 22 tracks armed and nothing sent.
const ArmingCase ArmingCases[] = {
    {"Hd24FirstAndLastTrack",
     0,
     {{Act::Click, 1}, {Act::Click, 24}},
     {Long(0, 0x20, 0, 0, 0, 0), Long(0, 0x20, 0, 0, 0, 0x01)},
     {1, 24}},
    {"TrackHdArmsLikeHd24",
     1,
     {{Act::Click, 1}, {Act::Click, 24}},
     {Long(0, 0x20, 0, 0, 0, 0), Long(0, 0x20, 0, 0, 0, 0x01)},
     {1, 24}},
    {"AdatFirstTrackOfSecondMachine",
     2,
     {{Act::Click, 9}},
     {Short(0, 0, 0), Short(1, 0x20, 0), Short(2, 0, 0)},
     {9}},
    {"AdatLastTrackOfThirdMachine",
     2,
     {{Act::Click, 24}},
     {Short(0, 0, 0), Short(1, 0, 0), Short(2, 0, 0x20)},
     {24}},
    {"AdatArmAll",
     2,
     {{Act::ArmAll}},
     {Short(0, 0x60, 0x3F), Short(1, 0x60, 0x3F), Short(2, 0x60, 0x3F)},
     AllTracksBut({})},
    {"Hd24ArmAll", 0, {{Act::ArmAll}}, {Long(0, 0x60, 0x7F, 0x7F, 0x7F, 0x01)}, AllTracksBut({})},
    {"Hd24Safe",
     0,
     {{Act::Click, 3}, {Act::Safe}},
     {Long(0, 0, 0x01, 0, 0, 0), Long(0, 0, 0, 0, 0, 0)},
     {}},
    {"ToggleArmedTrackFive",
     0,
     {{Act::Click, 5}, {Act::Toggle, 5}},
     {Long(0, 0, 0x04, 0, 0, 0), Long(0, 0, 0, 0, 0, 0)},
     {}},
    {"KeyboardToggleInAdat",
     2,
     {{Act::Toggle, 16}},
     {Short(0, 0, 0), Short(1, 0, 0x20), Short(2, 0, 0)},
     {16}},
    {"AdatToTrackHdSendsNothingUntilNextArming",
     2,
     {{Act::Click, 9}, {Act::Config, 1}, {Act::Click, 1}},
     {Short(0, 0, 0), Short(1, 0x20, 0), Short(2, 0, 0), Long(0, 0x20, 0x40, 0, 0, 0)},
     {1, 9}},
    {"DoubleClickLeavesTheRecorderAsTheLampShows",
     0,
     {{Act::DoubleClick, 5}},
     {Long(0, 0, 0x04, 0, 0, 0), Long(0, 0, 0, 0, 0, 0)},
     {}},
    {"TripleClickEndsArmed",
     0,
     {{Act::TripleClick, 5}},
     {Long(0, 0, 0x04, 0, 0, 0), Long(0, 0, 0, 0, 0, 0), Long(0, 0, 0x04, 0, 0, 0)},
     {5}},
    {"AdatDoubleClickOnAnArmedTrack",
     2,
     {{Act::Click, 9}, {Act::DoubleClick, 9}},
     {Short(0, 0, 0), Short(1, 0x20, 0), Short(2, 0, 0), Short(0, 0, 0), Short(1, 0, 0),
      Short(2, 0, 0), Short(0, 0, 0), Short(1, 0x20, 0), Short(2, 0, 0)},
     {9}},
    {"PressReleasedAwayIsCarriedByTheNextSend",
     0,
     {{Act::PressAway, 2}, {Act::Click, 3}},
     {Long(0, 0x40, 0x01, 0, 0, 0)},
     {2, 3}},
    {"NoConfigurationTogglesButSendsNothing",
     -1,
     {{Act::Click, 1}, {Act::ArmAll}, {Act::Toggle, 2}, {Act::Click, 24}},
     {},
     AllTracksBut({2, 24})},
    {"NoConfigurationSafe", -1, {{Act::Click, 7}, {Act::Safe}}, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ATrackArmButton, ::testing::ValuesIn(ArmingCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What the window must show after going from one configuration to another. A target of -1 keeps
// the captions and numbers of the configuration before it and clears the status text.
struct ConfigCase {
    const char* name;
    int from;
    int to;
    std::vector<std::string> groups;  // captions of M1, M2, M3
    bool hdNumbers;                   // rows two and three read 9-16 and 17-24, else 1-8
    std::string status;
};

// Expected with configuration 0 only, whether it is chosen later or is the one at start.
const std::string Caution = "Caution: Don't use RW/FF on a tape machine";

// A fixture of its own, since a parameterized fixture has one parameter type and this table has
// other rows than the arming cases.
class AConfigurationChange : public WindowFixture,
                             public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(AConfigurationChange, RelabelsWithoutSendingOrDisarming) {
    const ConfigCase& c = GetParam();
    StartWithOutput();
    controller->controls.configChoice.Choose(c.from);
    // Indexes 9 and 19 are tracks 10 and 20, one in the second row and one in the third, where the
    // numbering can change.
    controller->controls.tracks.buttons[9].Click();
    controller->controls.tracks.buttons[19].Click();
    // Drops the writes caused by the two clicks, so that the last check sees only what the change
    // itself sends.
    TakeSent();

    controller->controls.configChoice.Choose(c.to);

    EXPECT_EQ(controller->controls.configChoice.CurrentIndex(), c.to);
    EXPECT_EQ(controller->controls.tracks.machines[0].Caption(), c.groups[0]);
    EXPECT_EQ(controller->controls.tracks.machines[1].Caption(), c.groups[1]);
    EXPECT_EQ(controller->controls.tracks.machines[2].Caption(), c.groups[2]);
    const auto& tracks = controller->controls.tracks.buttons;
    for (std::size_t slot = 0; slot < tracks.size(); ++slot) {
        // The first eight slots read 1 to 8 in either numbering. Slot 9 reads 10 when numbered
        // through, else 9 % 8 + 1 = 2; slot 23 reads 24 or 8.
        const std::size_t shown = slot < 8 || c.hdNumbers ? slot + 1 : slot % 8 + 1;
        EXPECT_EQ(tracks[slot].Caption(), std::to_string(shown)) << tracks[slot].Name();
        // Only the captions may change: the two tracks armed before stay down and no other goes
        // down.
        EXPECT_EQ(tracks[slot].Down(), slot == 9 || slot == 19) << tracks[slot].Name();
    }
    EXPECT_EQ(controller->controls.statusBar.SimpleText(), c.status);
    EXPECT_TRUE(TakeSent().empty());
}

// The spaces at both ends are part of the captions and are compared too.
const std::vector<std::string> Hd = {" HD 1-8 ", " HD 9-16 ", " HD 17-24 "};
const std::vector<std::string> Adat = {" ADAT 1 ", " ADAT 2 ", " ADAT 3 "};

INSTANTIATE_TEST_SUITE_P(Cases, AConfigurationChange,
                         ::testing::Values(ConfigCase{"AdatToHd24", 2, 0, Hd, true, Caution},
                                           ConfigCase{"AdatToTrackHd", 2, 1, Hd, true, ""},
                                           ConfigCase{"Hd24ToAdat", 0, 2, Adat, false, ""},
                                           ConfigCase{"TrackHdToHd24", 1, 0, Hd, true, Caution},
                                           ConfigCase{"AdatToNone", 2, -1, Adat, false, ""},
                                           ConfigCase{"Hd24ToNone", 0, -1, Hd, true, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

using TheConfigurationChoice = WindowFixture;

TEST_F(TheConfigurationChoice, StartsOnTheHd24LabelsWithNothingSent) {
    // No configuration is chosen here, so the checks show what the window sets up by itself.
    StartWithOutput();
    EXPECT_EQ(controller->controls.configChoice.CurrentIndex(), 0);
    EXPECT_EQ(controller->controls.tracks.machines[0].Caption(), Hd[0]);
    EXPECT_EQ(controller->controls.tracks.machines[1].Caption(), Hd[1]);
    EXPECT_EQ(controller->controls.tracks.machines[2].Caption(), Hd[2]);
    // Index 8 is the first button whose caption tells the two numberings apart: 9 here, 1 when
    // each row counts from 1.
    EXPECT_EQ(controller->controls.tracks.buttons[8].Caption(), "9");
    EXPECT_EQ(controller->controls.tracks.buttons[23].Caption(), "24");
    EXPECT_EQ(controller->controls.statusBar.SimpleText(), Caution);
    for (const SpeedButton& track : controller->controls.tracks.buttons) {
        EXPECT_FALSE(track.Down()) << track.Name();
    }
    EXPECT_TRUE(TakeSent().empty());
}

}  // namespace
