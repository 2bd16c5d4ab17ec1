// SPDX-License-Identifier: GPL-3.0-or-later
// The device IDs and the locate memories in the settings file: what the
// operator set comes back at the next start; a member that is missing, of
// another type or out of range takes its default alone; a run that changes
// none of them writes none of them; and each change the operator makes is
// in the file shortly after, without waiting for the end.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "settings/SaveScheduler.h"
#include "support/MmcBytes.h"
#include "support/WindowFixture.h"

namespace {

class TheKeptMembers : public WindowFixture {
  protected:
    // Starts with these values in the file, the output open on "Recorder".
    void StartOn(const MemorySettingsFile::Values& values) {
        settings.values = values;
        StartWithOutput();
    }

    StoredValue Saved(const std::string& name) {
        const auto found = settings.values->find(name);
        return found == settings.values->end() ? StoredValue{MissingValue{}} : found->second;
    }
};

TEST_F(TheKeptMembers, ComeBackAfterARestart) {
    StartOn({});
    controller->recorder.SetDevices({0x05, 0x10});
    controller->locates.SetTime(0, MillisecondsOf({1, 2, 3, 4}));
    controller->locates.SetName(0, "Verse");
    controller->locates.SetTime(6, 33);
    controller->locates.SetName(3, "Bridge");
    Stop();

    Start();
    ASSERT_TRUE(controller->output.IsOpen());
    EXPECT_EQ(controller->recorder.Devices(), (MmcDevices{0x05, 0x10}));
    EXPECT_EQ(controller->controls.locates.memories[0].Text(), "01:02:03.04");
    EXPECT_EQ(controller->locates.Time(0), 3723136);
    EXPECT_EQ(controller->locates.Time(6), 33) << "the milliseconds, not the shown frames";
    EXPECT_EQ(controller->locates.Name(0), "Verse");
    EXPECT_EQ(controller->locates.Name(3), "Bridge");
    EXPECT_EQ(controller->locates.Time(3), 0);
    EXPECT_EQ(controller->locates.Name(1), "");
    // The restored devices are the ones the verbs use.
    controller->controls.locates.memories[0].DoubleClickInput();
    EXPECT_EQ(TakeSent(), (std::vector<Bytes>{{0xF0, 0x7F, 0x05, 0x06, 0x44, 0x06, 0x01, 0x61, 0x02,
                                               0x03, 0x04, 0x00, 0xF7}}));
}

TEST_F(TheKeptMembers, TakeTheirDefaultsAloneWhenBroken) {
    StartOn({{"Config", std::string("broken")},
             {"DeviceId", 128},
             {"ArmingDeviceId", 6},
             {"Locate1", -5},
             {"Locate1Name", 7},
             {"Locate2", std::string("1000")},
             {"Locate2Name", std::string("  Chorus\tone \n")},
             {"Locate3", OtherValue{}},
             {"Locate3Name", std::string(40, 'x')},
             {"Locate4", 3723136},
             {"Locate5Name", std::string("\xC3\xA9t\xC3\xA9")}});
    EXPECT_EQ(controller->recorder.Devices(), (MmcDevices{DeviceAll, 6}));
    EXPECT_EQ(controller->locates.Time(0), 0);
    EXPECT_EQ(controller->locates.Name(0), "");
    EXPECT_EQ(controller->locates.Time(1), 0);
    EXPECT_EQ(controller->locates.Name(1), "Chorusone");
    EXPECT_EQ(controller->locates.Time(2), 0);
    EXPECT_EQ(controller->locates.Name(2), std::string(LocateMemories::MaxNameLength, 'x'));
    EXPECT_EQ(controller->controls.locates.memories[3].Text(), "01:02:03.04");
    EXPECT_EQ(controller->locates.Name(4), "\xC3\xA9t\xC3\xA9");

    EXPECT_EQ(TakeSent(), std::vector<Bytes>{}) << "nothing is sent at the start";
    controller->controls.configChoice.Choose(2);
    controller->controls.commands.armAll.Click();
    const Bytes allEight = {0xF0, 0x7F, 0x06, 0x06, 0x40, 0x04, 0x4F, 0x02, 0x60, 0x3F, 0xF7};
    Bytes second = allEight;
    second[2] = 0x07;
    Bytes third = allEight;
    third[2] = 0x08;
    EXPECT_EQ(TakeSent(), (std::vector<Bytes>{allEight, second, third}));

    controller->controls.transport.play.Click();
    EXPECT_EQ(TakeSent(), std::vector<Bytes>{Mmc(0x03)});

    // What was not changed stays in the file as it was, broken or not.
    Stop();
    EXPECT_EQ(Saved("DeviceId"), StoredValue{128});
    EXPECT_EQ(Saved("Locate1"), StoredValue{-5});
    EXPECT_EQ(Saved("Locate2Name"), StoredValue{std::string("  Chorus\tone \n")});
}

// A time past 31:59:59.29 does not fit the locate's hours: it comes back as
// 31:59:59.29, which is what goes out; hours 24 to 31 stay as they are.
TEST_F(TheKeptMembers, ComeBackNoLaterThanTheLocateCarriesSoThatWhatIsShownGoesOut) {
    struct Kept {
        std::int32_t stored;
        const char* shown;
        Bytes sent;
    };
    const Kept cases[] = {
        {2'147'483'647, "31:59:59.29", Locate(31, 59, 59, 29)},
        {360'000'000, "31:59:59.29", Locate(31, 59, 59, 29)},
        {115'200'000, "31:59:59.29", Locate(31, 59, 59, 29)},
        {115'199'999, "31:59:59.29", Locate(31, 59, 59, 29)},
        {111'600'000, "31:00:00.00", Locate(31, 0, 0, 0)},
        {86'400'000, "24:00:00.00", Locate(24, 0, 0, 0)},
    };
    MemorySettingsFile::Values values;
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        values["Locate" + std::to_string(row + 1)] = cases[row].stored;
    }
    StartOn(values);
    for (std::size_t row = 0; row < std::size(cases); ++row) {
        EXPECT_EQ(controller->controls.locates.memories[row].Text(), cases[row].shown)
            << cases[row].stored;
        controller->controls.locates.memories[row].DoubleClickInput();
        EXPECT_EQ(TakeSent(), std::vector<Bytes>{cases[row].sent}) << cases[row].stored;
    }
}

TEST_F(TheKeptMembers, AreNotWrittenWhenNothingChangedThemAndAreWhenSetBack) {
    StartOn({});
    Stop();
    for (const char* member : {"DeviceId", "ArmingDeviceId", "Locate1", "Locate1Name"}) {
        EXPECT_EQ(Saved(member), StoredValue{MissingValue{}}) << member;
    }
    EXPECT_EQ(Saved("Config"), StoredValue{0});

    StartOn({{"DeviceId", 9}, {"Locate7", 1000}, {"Locate7Name", std::string("Outro")}});
    controller->recorder.SetDevices({});
    controller->locates.SetTime(6, 0);
    controller->locates.SetName(6, "");
    Stop();
    EXPECT_EQ(Saved("DeviceId"), StoredValue{127});
    EXPECT_EQ(Saved("ArmingDeviceId"), StoredValue{MissingValue{}});
    EXPECT_EQ(Saved("Locate7"), StoredValue{0});
    EXPECT_EQ(Saved("Locate7Name"), StoredValue{std::string()});
}

// Each way the operator changes a kept value, through the window's own
// controls and questions, reaches the file one delay later.
TEST_F(TheKeptMembers, ReachTheFileShortlyAfterEachChangeWithoutAnEnd) {
    struct Change {
        const char* what;
        std::function<void()> make;
        const char* member;
        StoredValue stored;
    };
    midi.inputs = {"Desk"};
    const Change changes[] = {
        {"capture",
         [this] {
             controller->model.SetPosition({0, 2, 0, 0});
             controller->controls.locates.capture[0].Click();
         },
         "Locate1", StoredValue{120000}},
        {"arrow", [this] { controller->controls.locates.memories[1].UpClick(); }, "Locate2",
         StoredValue{33}},
        {"name",
         [this] {
             controller->locates.AskName(2);
             prompts.AnswerText("Coda");
         },
         "Locate3Name", StoredValue{std::string("Coda")}},
        {"device IDs",
         [this] {
             controller->deviceChoice.Ask();
             prompts.AnswerNumbers({5, 16});
         },
         "DeviceId", StoredValue{5}},
        {"pairing",
         [this] {
             controller->web.Toggle();
             web.OnPairings({"aa11"});
         },
         "WebRemoteTokenDigests", StoredValue{std::string("aa11")}},
        {"input",
         [this] {
             controller->controls.ports.input.OpenList();
             controller->controls.ports.input.Pick(0);
         },
         "MidiIn", StoredValue{std::string("Desk")}},
        {"configuration", [this] { controller->controls.configChoice.Choose(2); }, "Config",
         StoredValue{2}},
    };
    for (const Change& change : changes) {
        StartOn({});
        change.make();
        clock.Advance(SaveScheduler::SaveDelay - 1);
        EXPECT_EQ(settings.values, MemorySettingsFile::Values{}) << change.what;
        clock.Advance(1);
        EXPECT_EQ(Saved(change.member), change.stored) << change.what;
        Stop();
    }
}

// A save on change that fails is told in the status bar, not in a box, and
// the next change that saves takes the words away.
TEST_F(TheKeptMembers, TellAFailedSaveInTheStatusBarUntilASaveSucceeds) {
    StartOn({});
    const std::string& shown = controller->controls.links.Text();
    settings.failCommits = true;
    controller->locates.SetName(0, "Verse");
    clock.Advance(SaveScheduler::SaveDelay);
    EXPECT_NE(shown.find("Settings not saved"), std::string::npos) << shown;
    EXPECT_TRUE(errors.boxes.empty());

    settings.failCommits = false;
    controller->locates.SetName(1, "Bridge");
    clock.Advance(SaveScheduler::SaveDelay);
    EXPECT_EQ(shown.find("Settings not saved"), std::string::npos) << shown;
    EXPECT_EQ(Saved("Locate1Name"), StoredValue{std::string("Verse")});
    EXPECT_EQ(Saved("Locate2Name"), StoredValue{std::string("Bridge")});
}

}  // namespace
