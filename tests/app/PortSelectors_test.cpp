// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PortSelectors.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi/MidiSystem.h"
#include "support/WindowFixture.h"

namespace {

using Items = std::vector<std::string>;

// The window restored onto "peer:in" and "peer:out" among two devices of
// each kind.
class PortSelectors : public WindowFixture {
  protected:
    PortSelectors() {
        midi.outputs = {"Through", "peer:in"};
        midi.inputs = {"Through", "peer:out"};
        settings.values = MemorySettingsFile::Values{{"MidiOut", std::string("peer:in")},
                                                     {"MidiIn", std::string("peer:out")},
                                                     {"Config", std::int32_t{0}}};
    }
    PortSelector& Out() { return controller->controls.ports.output; }
    PortSelector& In() { return controller->controls.ports.input; }
    // The tests read this after Stop(), since the save runs as the window stops.
    StoredValue SavedValue(const std::string& name) { return settings.Read(name); }
};

TEST_F(PortSelectors, ListDevicesAsNumberDashName) {
    Start();
    EXPECT_EQ(Out().Items(), (Items{"0-Through", "1-peer:in"}));
    EXPECT_EQ(Out().Text(), "1-peer:in");
    EXPECT_EQ(In().Items(), (Items{"0-Through", "1-peer:out"}));
    EXPECT_EQ(In().CurrentIndex(), 1);
}

TEST_F(PortSelectors, ShowSelectForAMissingDeviceAndLeaveTheOtherRestored) {
    (*settings.values)["MidiIn"] = std::string("unplugged");
    Start();
    // The placeholder stands alone: "Through" is present, but it is not listed beside SELECT.
    EXPECT_EQ(In().Items(), Items{"SELECT"});
    EXPECT_EQ(In().Text(), "SELECT");
    EXPECT_EQ(In().CurrentIndex(), 0);
    EXPECT_FALSE(controller->input.IsOpen());
    EXPECT_EQ(Out().Text(), "1-peer:in");
    EXPECT_TRUE(controller->output.IsOpen());
}

TEST_F(PortSelectors, SwitchThePortOnAPickAndSaveTheDevicesName) {
    Start();
    Out().OpenList();
    Out().Pick(0);
    EXPECT_TRUE(controller->output.IsOpen());
    EXPECT_EQ(controller->output.DeviceName(), "Through");
    // Counts the outputs open at once: "peer:in" must have been closed in the switch to "Through",
    // or this would be 2.
    EXPECT_EQ(midi.openOutputs, 1);
    controller->controls.transport.play.Click();
    ASSERT_EQ(midi.sent.size(), 1U);
    EXPECT_EQ(midi.sent[0].device, "Through");

    In().OpenList();
    In().Pick(0);
    EXPECT_EQ(midi.openInputName, "Through");
    // Quarter frame piece 0 with the value 5, the low half of the frames. Only a port that was
    // opened, started and polled brings it to the model; the clock step lets the poll run.
    midi.Inject({0xF1, 0x05});
    clock.Advance(MidiInputPort::QuietPollInterval);
    EXPECT_EQ(controller->model.Position().Frames, 5) << "the picked input was not started";

    Stop();
    EXPECT_EQ(SavedValue("MidiOut"), StoredValue{std::string("Through")});
    EXPECT_EQ(SavedValue("MidiIn"), StoredValue{std::string("Through")});
}

// A device that is off at start keeps its saved name through the run; the
// operator's own pick replaces it.
TEST_F(PortSelectors, KeepADeviceAbsentAtStartSavedUntilAnotherIsPicked) {
    (*settings.values)["MidiIn"] = std::string("unplugged");
    (*settings.values)["MidiOut"] = std::string("switched off");
    Start();
    EXPECT_EQ(In().Items(), Items{"SELECT"});
    Out().OpenList();
    Out().Pick(0);
    Stop();
    // The selector showed SELECT, but the save must not put that or a blank over the name read at
    // start.
    EXPECT_EQ(SavedValue("MidiIn"), StoredValue{std::string("unplugged")});
    EXPECT_EQ(SavedValue("MidiOut"), StoredValue{std::string("Through")});
}

// The list was filled with "0-Through 1-peer:in 2-later"; "Through" goes
// before the click.
TEST_F(PortSelectors, OpenTheDeviceTheClickedLineNames) {
    midi.outputs = {"Through", "peer:in", "later"};
    Start();
    Out().OpenList();
    midi.outputs = {"peer:in", "later"};
    Out().Pick(1);
    EXPECT_EQ(controller->output.DeviceName(), "peer:in");
    EXPECT_EQ(Out().Text(), "0-peer:in");
    controller->controls.transport.play.Click();
    EXPECT_EQ(midi.sent.back().device, "peer:in");

    Out().OpenList();
    midi.outputs = {"later"};
    Out().Pick(1);
    EXPECT_EQ(controller->output.DeviceName(), "later");
    EXPECT_EQ(Out().Text(), "0-later");
}

TEST_F(PortSelectors, SaySoAndChangeNothingWhenThePickedDeviceHasGone) {
    midi.outputs = {"Through", "peer:in", "later"};
    Start();
    Out().OpenList();
    midi.outputs = {"Through", "peer:in"};
    try {
        Out().Pick(2);
        ADD_FAILURE() << "the pick of a device that has gone was not reported";
    } catch (const MidiPortError& e) {
        EXPECT_NE(std::string(e.what()).find("\"later\""), std::string::npos) << e.what();
    }
    EXPECT_TRUE(controller->output.IsOpen());
    EXPECT_EQ(controller->output.DeviceName(), "peer:in");
    // Counts opens since the start, not ports open now: 1 means that the old port was not even
    // closed and opened again.
    EXPECT_EQ(midi.outputOpens, 1);
    EXPECT_EQ(Out().Text(), "1-peer:in");
    EXPECT_EQ(Out().Items(), (Items{"0-Through", "1-peer:in"}));
}

TEST_F(PortSelectors, OpenTheOpenDeviceAgainWhenItIsPicked) {
    Start();
    Out().OpenList();
    Out().Pick(1);
    EXPECT_TRUE(controller->output.IsOpen());
    EXPECT_EQ(controller->output.DeviceName(), "peer:in");
    EXPECT_EQ(midi.openOutputs, 1);
}

TEST_F(PortSelectors, LeaveThePortClosedWhenThePickedDeviceCannotOpen) {
    midi.unopenable = {"Through"};
    Start();
    In().OpenList();
    // Pick() does not throw here, unlike for a device that has gone: the port stays closed but
    // takes the new name.
    In().Pick(0);
    EXPECT_FALSE(controller->input.IsOpen());
    EXPECT_EQ(controller->input.DeviceName(), "Through");
}

TEST_F(PortSelectors, ChangeNoPortWhenTheListClosesWithoutAChoice) {
    Start();
    Out().OpenList();
    // Opening the list clears the text and the selection, and no Pick() follows. The name saved
    // must still be that of the open port, not this blank.
    EXPECT_EQ(Out().Text(), "");
    EXPECT_EQ(Out().CurrentIndex(), -1);
    EXPECT_EQ(Out().Items(), (Items{"0-Through", "1-peer:in"}));
    EXPECT_TRUE(controller->output.IsOpen());
    EXPECT_EQ(controller->output.DeviceName(), "peer:in");
    Stop();
    EXPECT_EQ(SavedValue("MidiOut"), StoredValue{std::string("peer:in")});
}

TEST_F(PortSelectors, ShowTheDevicesPresentNowWhenTheListOpens) {
    settings.values.reset();
    Start();
    EXPECT_EQ(Out().Items(), Items{"SELECT"});
    midi.outputs.emplace_back("new:port");
    midi.inputs.clear();
    Out().OpenList();
    EXPECT_EQ(Out().Items(), (Items{"0-Through", "1-peer:in", "2-new:port"}));
    In().OpenList();
    // With no devices the opened list is empty; SELECT is not put back.
    EXPECT_TRUE(In().Items().empty());
    Out().Pick(2);
    EXPECT_EQ(controller->output.DeviceName(), "new:port");
    EXPECT_TRUE(controller->output.IsOpen());
}

TEST_F(PortSelectors, TakeTheSelectPlaceholderAsNoDevice) {
    settings.values.reset();
    Start();
    Out().Pick(0);
    EXPECT_FALSE(controller->output.IsOpen());
    EXPECT_EQ(controller->output.DeviceName(), "");
    Stop();
    EXPECT_EQ(SavedValue("MidiOut"), StoredValue{std::string("")});
    EXPECT_EQ(SavedValue("MidiIn"), StoredValue{std::string("")});
    EXPECT_EQ(SavedValue("Config"), StoredValue{std::int32_t{0}});
}

TEST_F(PortSelectors, StopTheSaveAndShowTheErrorWhenWritesFail) {
    Start();
    // Emptied after the start, so whatever is found here later was written by the save.
    settings.values.reset();
    // The second of the three writes fails: the first must not be stored later.
    settings.failWritesAfter = 1;
    Stop();
    ASSERT_EQ(errors.boxes.size(), 1U);
    EXPECT_EQ(errors.boxes[0].caption, "Kestrune");
    // Would store any write still pending, so the empty result shows that the first write was
    // dropped with the rest.
    settings.Commit();
    EXPECT_FALSE(settings.values.has_value());
}

}  // namespace
