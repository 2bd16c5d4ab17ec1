// SPDX-License-Identifier: GPL-3.0-or-later
// The port selectors as devices come and go while the window runs: a chosen
// device that goes is shown absent, one that returns is opened again by
// name, a saved device that appears late is opened, and the operator's own
// pick always wins.
#include "midi/PortWatch.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/WindowFixture.h"

namespace {

using Items = std::vector<std::string>;

class ThePortWatch : public WindowFixture {
  protected:
    ThePortWatch() {
        midi.outputs = {"Through", "peer:in"};
        midi.inputs = {"Through", "peer:out"};
        Save("peer:in", "peer:out");
    }
    void Save(const std::string& output, const std::string& input) {
        settings.values =
            MemorySettingsFile::Values{{"MidiOut", output}, {"MidiIn", input}, {"Config", 0}};
    }
    PortSelector& Out() { return controller->controls.ports.output; }
    PortSelector& In() { return controller->controls.ports.input; }
    StoredValue SavedValue(const std::string& name) { return settings.Read(name); }
    // The system reports a change and the window's thread handles it.
    void Announce() {
        midi.Announce();
        ui.RunPending();
    }
    // PLAY goes out once, on the named device.
    void ExpectPlayReaches(const std::string& device) {
        midi.sent.clear();
        controller->controls.transport.play.Click();
        ASSERT_EQ(midi.sent.size(), 1U);
        EXPECT_EQ(midi.sent[0].device, device);
    }
};

TEST_F(ThePortWatch, ShowsChosenDevicesThatGoAbsentAndReopensThemWhenTheyReturn) {
    Start();
    ASSERT_EQ(midi.outputOpens, 1);
    ASSERT_EQ(midi.inputOpens, 1);

    midi.outputs = {"Through"};
    midi.inputs = {"Through"};
    Announce();
    EXPECT_EQ(Out().Text(), "peer:in (absent)");
    EXPECT_TRUE(Out().IsNote(Out().CurrentIndex()));
    EXPECT_EQ(In().Text(), "peer:out (absent)");
    EXPECT_EQ(controller->output.DeviceName(), "peer:in");
    controller->controls.transport.play.Click();
    EXPECT_TRUE(errors.boxes.empty()) << "a send to an absent device is dropped quietly";

    // They come back at other positions in the lists.
    midi.outputs = {"new", "Through", "peer:in"};
    midi.inputs = {"peer:out", "Through"};
    Announce();
    EXPECT_EQ(Out().Text(), "2-peer:in");
    EXPECT_EQ(In().Text(), "0-peer:out");
    EXPECT_EQ(midi.outputOpens, 2) << "the returned output was not opened again";
    EXPECT_EQ(midi.openOutputs, 1);
    EXPECT_EQ(midi.inputOpens, 2);
    EXPECT_EQ(midi.openInputName, "peer:out");
    midi.Inject({0xF1, 0x05});
    clock.Advance(MidiInputPort::QuietPollInterval);
    EXPECT_EQ(controller->model.Position().Frames, 5) << "the reopened input was not started";
    ASSERT_NO_FATAL_FAILURE(ExpectPlayReaches("peer:in"));

    Stop();
    EXPECT_EQ(SavedValue("MidiOut"), StoredValue{std::string("peer:in")});
    EXPECT_EQ(SavedValue("MidiIn"), StoredValue{std::string("peer:out")});
}

// A system that reports a removal while it still lists the device, and
// drops the device a moment later without a word.
TEST_F(ThePortWatch, LooksAtTheDevicesAgainOnceTheListsHaveSettled) {
    Start();
    Announce();
    midi.outputs = {"Through"};
    midi.inputs = {"Through"};
    clock.Advance(PortWatch::SettleDelay - 1);
    EXPECT_EQ(Out().Text(), "1-peer:in");
    clock.Advance(1);
    EXPECT_EQ(Out().Text(), "peer:in (absent)");
    EXPECT_EQ(In().Text(), "peer:out (absent)");
    EXPECT_FALSE(controller->output.IsOpen());
    EXPECT_FALSE(controller->input.IsOpen());
    clock.Advance(10 * PortWatch::SettleDelay);

    midi.outputs = {"Through", "peer:in"};
    midi.inputs = {"Through", "peer:out"};
    Announce();
    EXPECT_EQ(Out().Text(), "1-peer:in");
    EXPECT_TRUE(controller->output.Linked());
    EXPECT_TRUE(controller->input.Linked());
}

// The devices went and others of the same names came before the window
// looked: listed all along, but the ports are linked to nothing. A link may
// show late right after a change, so the ports are opened again once the
// system has settled.
TEST_F(ThePortWatch, ReopensChosenDevicesReplacedUnderTheSameNames) {
    Start();
    midi.Replace("peer:in");
    midi.Replace("peer:out");
    Announce();
    EXPECT_EQ(midi.outputOpens, 1);
    clock.Advance(PortWatch::SettleDelay);
    EXPECT_EQ(midi.outputOpens, 2);
    EXPECT_EQ(midi.inputOpens, 2);
    EXPECT_TRUE(controller->output.Linked());
    EXPECT_TRUE(controller->input.Linked());
    EXPECT_EQ(Out().Text(), "1-peer:in");
    EXPECT_EQ(In().Text(), "1-peer:out");

    // Replaced again, and the new one refuses to open: absent until it opens.
    midi.Replace("peer:in");
    midi.unopenable = {"peer:in"};
    Announce();
    clock.Advance(PortWatch::SettleDelay);
    EXPECT_EQ(Out().Text(), "peer:in (absent)");
    EXPECT_FALSE(controller->output.IsOpen());
    midi.unopenable.clear();
    Announce();
    EXPECT_EQ(Out().Text(), "1-peer:in");
    EXPECT_TRUE(controller->output.Linked());
}

// The chosen device is renamed: the port lets go of it, and takes the new
// device that comes under the wanted name.
TEST_F(ThePortWatch, ShowsARenamedDeviceAbsentAndTakesANewOneOfTheWantedName) {
    Start();
    midi.outputs = {"Through", "peer:renamed"};
    Announce();
    EXPECT_EQ(Out().Text(), "peer:in (absent)");
    EXPECT_FALSE(controller->output.IsOpen()) << "the port stays on the renamed device";

    midi.outputs = {"Through", "peer:renamed", "peer:in"};
    Announce();
    EXPECT_EQ(Out().Text(), "2-peer:in");
    ASSERT_NO_FATAL_FAILURE(ExpectPlayReaches("peer:in"));
    Stop();
    EXPECT_EQ(SavedValue("MidiOut"), StoredValue{std::string("peer:in")});
}

TEST_F(ThePortWatch, ReopensNothingWhileTheChosenDevicesStayListed) {
    Start();
    midi.outputs.emplace_back("other");
    midi.inputs.erase(midi.inputs.begin());
    Announce();
    EXPECT_EQ(midi.outputOpens, 1);
    EXPECT_EQ(midi.inputOpens, 1);
    EXPECT_EQ(Out().Text(), "1-peer:in");
}

TEST_F(ThePortWatch, NotesTheAbsentDeviceAfterThoseListedInTheOpenList) {
    Start();
    midi.outputs = {"Through"};
    Announce();
    Out().OpenList();
    EXPECT_EQ(Out().Items(), (Items{"0-Through", "peer:in (absent)"}));
    EXPECT_FALSE(Out().IsNote(0));
    EXPECT_TRUE(Out().IsNote(1));
    Out().Pick(1);
    EXPECT_EQ(controller->output.DeviceName(), "peer:in") << "a note was picked";
}

TEST_F(ThePortWatch, OpensASavedDeviceThatAppearsAfterStart) {
    Save("later:in", "later:out");
    Start();
    EXPECT_EQ(Out().Text(), "SELECT");
    Announce();
    EXPECT_EQ(Out().Text(), "SELECT") << "an awaited device is not absent, only not yet here";

    midi.outputs.emplace_back("later:in");
    midi.inputs.emplace_back("later:out");
    Announce();
    EXPECT_EQ(Out().Text(), "2-later:in");
    EXPECT_TRUE(controller->output.IsOpen());
    EXPECT_EQ(In().Text(), "2-later:out");
    EXPECT_EQ(midi.openInputName, "later:out");
    Stop();
    EXPECT_EQ(SavedValue("MidiOut"), StoredValue{std::string("later:in")});
}

// The pick comes while the wanted device is away: the one awaited since the
// start for the output, the one that went for the input.
TEST_F(ThePortWatch, LetsAnOperatorsPickWinOverTheDeviceAwaited) {
    Save("later:in", "peer:out");
    Start();
    midi.inputs = {"Through"};
    Announce();
    ASSERT_EQ(In().Text(), "peer:out (absent)");

    Out().OpenList();
    Out().Pick(0);
    In().OpenList();
    In().Pick(0);
    In().OpenList();
    EXPECT_EQ(In().Items(), Items{"0-Through"}) << "the device given up is still noted absent";
    In().Pick(0);
    const int inputOpens = midi.inputOpens;
    midi.outputs.emplace_back("later:in");
    midi.inputs.emplace_back("peer:out");
    Announce();
    EXPECT_EQ(controller->output.DeviceName(), "Through");
    EXPECT_EQ(Out().Text(), "0-Through");
    EXPECT_EQ(midi.openInputName, "Through");
    EXPECT_EQ(midi.inputOpens, inputOpens) << "the picked input was opened again";
    EXPECT_EQ(In().Text(), "0-Through");
    Stop();
    EXPECT_EQ(SavedValue("MidiOut"), StoredValue{std::string("Through")});
    EXPECT_EQ(SavedValue("MidiIn"), StoredValue{std::string("Through")});
}

TEST_F(ThePortWatch, HandlesChangesWaitingTogetherOnce) {
    Start();
    midi.Announce();
    midi.Announce();
    midi.Announce();
    EXPECT_EQ(ui.Pending(), 1U);
    ui.RunPending();
    midi.Announce();
    EXPECT_EQ(ui.Pending(), 1U) << "a change after the handled ones was lost";
}

TEST_F(ThePortWatch, RunsNoRecheckOnceTheWindowIsGone) {
    Start();
    midi.Announce();
    midi.outputs.clear();
    controller.reset();
    EXPECT_FALSE(midi.watcher) << "the system still calls into the freed window";
    EXPECT_EQ(ui.RunPending(), 1);
}

TEST_F(ThePortWatch, SaysWhyInTheOpenListWithNoMidiSystem) {
    const std::string why = "No MIDI system: start one";
    midi.outputs.clear();
    midi.inputs.clear();
    midi.unreachable = why;
    Start();
    Out().OpenList();
    ASSERT_EQ(Out().Items(), Items{why});
    EXPECT_TRUE(Out().IsNote(0));
    Out().Pick(0);
    EXPECT_EQ(Out().CurrentIndex(), -1) << "the note was picked";
    In().OpenList();
    EXPECT_EQ(In().Items(), Items{why});

    midi.unreachable.clear();
    Out().OpenList();
    EXPECT_TRUE(Out().Items().empty()) << "a reachable system with no devices explains nothing";
}

}  // namespace
