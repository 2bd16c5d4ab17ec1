// SPDX-License-Identifier: GPL-3.0-or-later
// The recorder model on its own: what each operation changes and what it
// tells its listeners, so that a surface redraws only what changed.
#include "model/RecorderModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace {

// Each test gets a new fixture, so a model with its start values. SetUp hooks the model up before
// the test body runs, so every mask it tells during a test is kept in call order until Told()
// takes it.
class TheRecorderModel : public ::testing::Test {
  protected:
    void SetUp() override {
        model.Listen([this](ChangeMask changed) { told.push_back(changed); });
    }
    // What was told since the last call.
    std::vector<ChangeMask> Told() { return std::exchange(told, {}); }

    RecorderModel model;
    std::vector<ChangeMask> told;
};

// Each operation tells its part once when it changes something, and nothing
// when it leaves the model as it was.
TEST_F(TheRecorderModel, TellsEachChangeOnceAndNothingForNoChange) {
    // Each operation sets a value that differs from that of a new model and gives the same result
    // when repeated. A toggle would not fit here, since its second run changes the model back and
    // is told again.
    const struct {
        const char* name;
        std::function<void(RecorderModel&)> operation;
        ChangeMask change;
    } cases[] = {
        {"lamp", [](RecorderModel& m) { m.SetLamp(Lamp::Play, true); }, LampsChanged},
        {"track", [](RecorderModel& m) { m.SetArmed(TrackSet{0b101}); }, TracksChanged},
        {"mode", [](RecorderModel& m) { m.SetMode(RecordMode::Rehearse, true); }, ModesChanged},
        {"rate", [](RecorderModel& m) { m.SetRate(FrameRate::Fps25); }, HealthChanged},
        {"silence", [](RecorderModel& m) { m.SetSilent(true); }, HealthChanged},
        {"memory", [](RecorderModel& m) { m.SetMemoryTime(3, 600'000); }, MemoriesChanged},
        {"name", [](RecorderModel& m) { m.SetMemoryName(6, "Verse"); }, MemoriesChanged},
        {"configuration", [](RecorderModel& m) { m.SetConfiguration(2); }, ConfigurationChanged},
        {"links",
         [](RecorderModel& m) {
             // One flag that differs from a new model's links is enough for the whole status to
             // count as changed.
             LinkStatus links;
             links.nothingSent = true;
             m.SetLinks(links);
         },
         LinksChanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A model shared by the cases could already hold the value a case sets, and the case would
        // then see no change. The list of masks is new for the same reason.
        RecorderModel fresh;
        std::vector<ChangeMask> seen;
        fresh.Listen([&seen](ChangeMask changed) { seen.push_back(changed); });
        c.operation(fresh);
        // Comparing the whole list checks two things at once: the listener ran exactly once, and
        // its mask holds no bit besides the expected one.
        EXPECT_EQ(seen, std::vector<ChangeMask>{c.change});
        c.operation(fresh);
        EXPECT_EQ(seen.size(), 1U) << "the same value again changed something";
    }
}

TEST_F(TheRecorderModel, LightsTheLampsOfAnEchoAndLeavesThemForOtherCommands) {
    // Rows with no lamps mean that all five go out. Even the Stop echo leaves the Stop lamp dark.
    const struct {
        MmcCommand echo;
        std::vector<Lamp> lit;
    } cases[] = {
        {MmcCommand::DeferredPlay, {Lamp::Play}},
        {MmcCommand::RecordExit, {Lamp::Play}},
        {MmcCommand::RecordStrobe, {Lamp::Play, Lamp::Record}},
        {MmcCommand::Rewind, {Lamp::Rewind}},
        {MmcCommand::FastForward, {Lamp::FastForward}},
        {MmcCommand::Pause, {}},
        {MmcCommand::Stop, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.echo));
        // Lit by hand before each echo, so every row proves that the echo puts out a lamp it does
        // not name. The model also carries over from row to row: the Rewind echo has to clear the
        // Play and Record lamps left by RecordStrobe.
        model.SetLamp(Lamp::Stop, true);
        model.ShowTransportEcho(c.echo);
        for (const Lamp lamp :
             {Lamp::Rewind, Lamp::Stop, Lamp::FastForward, Lamp::Play, Lamp::Record}) {
            const bool expected = std::find(c.lit.begin(), c.lit.end(), lamp) != c.lit.end();
            EXPECT_EQ(model.Lit(lamp), expected) << static_cast<int>(lamp);
        }
        // Any lit lamp in the table means motion, so winding counts as much as playing.
        EXPECT_EQ(model.Moving(), !c.lit.empty());
    }
    // An echo that is no transport state must leave this lamp alone. Told() then drops the masks
    // gathered so far, so that the last check sees only what Eject tells.
    model.SetLamp(Lamp::Rewind, true);
    Told();
    model.ShowTransportEcho(MmcCommand::Eject);
    EXPECT_TRUE(model.Lit(Lamp::Rewind));
    EXPECT_TRUE(Told().empty());
}

// A field is told once its second piece completes it; the first piece
// already holds its low nibble.
TEST_F(TheRecorderModel, TellsAQuarterFrameFieldOnceItsSecondPieceCompletesIt) {
    // The high nibble of a byte is the piece number, the low nibble its data; the second piece of
    // a field holds the upper bits. Frames: 0x0A gives 10 and 0x11 adds 16, making 26. Seconds: 11
    // + 48 = 59. Minutes: 12 + 32 = 44. Hours: 5 + 16 = 21.
    const struct {
        Byte low;
        Byte high;
        Change field;
    } pieces[] = {
        {0x0A, 0x11, FramesChanged},
        {0x2B, 0x33, SecondsChanged},
        {0x4C, 0x52, MinutesChanged},
        {0x65, 0x71, HoursChanged},
    };
    for (const auto& p : pieces) {
        model.ApplyQuarterFrame(p.low);
        EXPECT_TRUE(Told().empty()) << int{p.low};
        model.ApplyQuarterFrame(p.high);
        EXPECT_EQ(Told(), std::vector<ChangeMask>{p.field}) << int{p.high};
    }
    const TimecodePosition& at = model.Position();
    EXPECT_EQ(at.Frames, 26);
    EXPECT_EQ(at.Seconds, 59);
    EXPECT_EQ(at.Minutes, 44);
    EXPECT_EQ(at.Hours, 21) << "the rate bits are no part of the hours";
    model.ApplyQuarterFrame(0x80);
    EXPECT_TRUE(Told().empty());

    // A first piece changes the position but not what is shown, until the
    // second completes the field.
    model.ApplyQuarterFrame(0x03);
    // The first piece replaces the whole field rather than its low nibble alone: 26 is 0x1A, and
    // keeping the upper bits would give 19 here instead of 3.
    EXPECT_EQ(model.Position().Frames, 3);
    EXPECT_EQ(model.Shown().Frames, 26);
    model.ApplyQuarterFrame(0x11);
    // 3 from the first piece plus 16 from the second.
    EXPECT_EQ(model.Shown().Frames, 19);
    EXPECT_EQ(model.Shown().Hours, 21);
}

TEST_F(TheRecorderModel, TurnsTracksAndSwitchesOverAndTakesAnEchoOfTheModes) {
    // Track 23 is turned over twice and ends as it began, so only index 0, the lowest bit of the
    // set, stays armed.
    model.ToggleTrack(23);
    model.ToggleTrack(0);
    model.ToggleTrack(23);
    EXPECT_EQ(model.Armed(), TrackSet{1});
    model.ToggleMode(RecordMode::AutoInput);
    EXPECT_TRUE(model.ModeLit(RecordMode::AutoInput));
    // An echo sets the mode to the echoed value and does not turn it over: 0 puts out the
    // AutoInput lamp lit just above, while the two echoes after it light lamps that were dark.
    model.ShowSettingEcho(MmcField::RecordMonitor, 0);
    model.ShowSettingEcho(MmcField::GlobalMonitor, MonitorOn);
    model.ShowSettingEcho(MmcField::RecordMode, RecordModeRehearse);
    EXPECT_FALSE(model.ModeLit(RecordMode::AutoInput));
    EXPECT_TRUE(model.ModeLit(RecordMode::AllInput));
    EXPECT_TRUE(model.ModeLit(RecordMode::Rehearse));
}

TEST_F(TheRecorderModel, KeepsNoConfigurationOutsideTheThree) {
    model.SetConfiguration(1);
    model.SetConfiguration(3);
    EXPECT_EQ(model.Configuration(), -1);
    model.SetConfiguration(-7);
    EXPECT_EQ(model.Configuration(), -1);
    // Three calls give two masks. The first is for 1, the second for the fall from 1 to -1; -7
    // also ends at -1, which the model already holds, so nothing is told.
    EXPECT_EQ(Told(), (std::vector<ChangeMask>{ConfigurationChanged, ConfigurationChanged}));
}

}  // namespace
