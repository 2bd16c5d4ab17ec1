// SPDX-License-Identifier: GPL-3.0-or-later
// The port selectors and the settings file through the real window on the
// private JACK server: saved ports open at start, a pick in the list
// switches the port, and the file holds the picked names after the run.
#include <QComboBox>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "EventLoop.h"
#include "WindowE2e.h"
#include "midi/PortWatch.h"

namespace {

const Bytes DeferredPlay = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};
const Bytes MmcPlay = {0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7};

using ThePortSettings = WindowE2e;

TEST_F(ThePortSettings, OpenTheSavedPortsAtStartAndSaveThePickedOneAtExit) {
    JackPeer other("kestrune-peer-2");
    WriteSettings({{"MidiOut", QString::fromStdString(peer.InputName())},
                   {"MidiIn", QString::fromStdString(peer.OutputName())},
                   {"Config", 2},
                   {"Theme", "dark"}});
    Start();

    EXPECT_TRUE(IsItemOf(ShownPort(Controller().controls.ports.output), peer.InputName()))
        << ShownPort(Controller().controls.ports.output);
    EXPECT_TRUE(IsItemOf(ShownPort(Controller().controls.ports.input), peer.OutputName()))
        << ShownPort(Controller().controls.ports.input);
    EXPECT_EQ(Controller().controls.configChoice.CurrentIndex(), 2);
    ASSERT_TRUE(peer.AwaitInputLink());
    ASSERT_TRUE(peer.AwaitOutputLink());
    EXPECT_EQ(peer.InputConnections(), std::vector<std::string>{"Kestrune:MidiOut"});
    EXPECT_EQ(peer.ConnectionsOf(peer.OutputName()), std::vector<std::string>{"Kestrune:MidiIn"});
    peer.Send(MmcPlay);
    ASSERT_TRUE(RunUntil([&] { return Controller().controls.transport.play.Down(); }));

    auto* out = qobject_cast<QComboBox*>(&View(Controller().controls.ports.output));
    ASSERT_NE(out, nullptr);
    PickInList(*out, other.InputName());
    EXPECT_TRUE(IsItemOf(ShownPort(Controller().controls.ports.output), other.InputName()))
        << ShownPort(Controller().controls.ports.output);
    ASSERT_TRUE(other.AwaitInputLink());
    Click(Controller().controls.transport.play);
    ASSERT_TRUE(RunUntil([&] { return !other.Received().empty(); }));
    EXPECT_EQ(other.Received(), std::vector<Bytes>{DeferredPlay});
    EXPECT_TRUE(peer.Received().empty());

    Close();
    const QJsonObject saved = ReadSettings();
    EXPECT_EQ(saved.value("MidiOut").toString().toStdString(), other.InputName());
    EXPECT_EQ(saved.value("MidiIn").toString().toStdString(), peer.OutputName());
    EXPECT_EQ(saved.value("Config").toInt(-9), 2);
    EXPECT_EQ(saved.value("Theme").toString(), "dark");
}

// The list is opened on "0-kestrune-peer:in 1-kestrune-aa:in 2-kestrune-bb:in
// ...", and aa quits before the click: the click on a line opens the port
// that line names, or says that it has gone and leaves the output as it was.
class APickAfterAChange : public WindowE2e {
  protected:
    void OpenTheListThenLoseAa() {
        WriteSettings({{"MidiOut", QString::fromStdString(peer.InputName())}});
        Start();
        ASSERT_TRUE(peer.AwaitInputLink());
        list = qobject_cast<QComboBox*>(&View(Controller().controls.ports.output));
        ASSERT_NE(list, nullptr);
        list->showPopup();
        ASSERT_EQ(list->findText(QStringLiteral("1-kestrune-aa:in")), 1)
            << "the list is not as shown";
        aa.reset();
        // The window handles the change while the list stays open.
        RunWithin(2 * PortWatch::SettleDelay, [] { return false; });
    }

    std::unique_ptr<JackPeer> aa = std::make_unique<JackPeer>("kestrune-aa");
    JackPeer bb{"kestrune-bb"};
    JackPeer cc{"kestrune-cc"};
    QComboBox* list = nullptr;
};

TEST_F(APickAfterAChange, OpensTheClickedLinesPort) {
    ASSERT_NO_FATAL_FAILURE(OpenTheListThenLoseAa());
    ClickInOpenList(*list, bb.InputName());
    ASSERT_TRUE(bb.AwaitInputLink());
    EXPECT_TRUE(cc.InputConnections().empty()) << "the port below the clicked line opened";
    EXPECT_TRUE(IsItemOf(ShownPort(Controller().controls.ports.output), bb.InputName()))
        << ShownPort(Controller().controls.ports.output);
    Close();
    EXPECT_EQ(ReadSettings().value("MidiOut").toString().toStdString(), bb.InputName());
}

TEST_F(APickAfterAChange, ReportsAPortThatHasGoneAndLeavesTheOutputAsItWas) {
    ASSERT_NO_FATAL_FAILURE(OpenTheListThenLoseAa());
    ClickInOpenList(*list, "kestrune-aa:in");
    ASSERT_EQ(errors.boxes.size(), 1U) << "the pick of a port that has gone was not reported";
    EXPECT_NE(errors.boxes[0].message.find("kestrune-aa:in"), std::string::npos)
        << errors.boxes[0].message;
    errors.boxes.clear();
    EXPECT_TRUE(bb.InputConnections().empty());
    EXPECT_TRUE(IsItemOf(ShownPort(Controller().controls.ports.output), peer.InputName()))
        << ShownPort(Controller().controls.ports.output);
    EXPECT_EQ(peer.InputConnections(), std::vector<std::string>{"Kestrune:MidiOut"});
    Close();
    EXPECT_EQ(ReadSettings().value("MidiOut").toString().toStdString(), peer.InputName());
}

struct MissingPort {
    const char* name;
    bool outGone;
};

// Names the case in test output.
void PrintTo(const MissingPort& c, std::ostream* os) {
    *os << c.name;
}

class AMissingPort : public WindowE2e, public ::testing::WithParamInterface<MissingPort> {};

// A saved port that does not exist at start shows "SELECT" and stays closed;
// the other selector opens its port as saved; the file keeps both names.
TEST_P(AMissingPort, ShowsSelectInItsOwnSelectorOnly) {
    const bool outGone = GetParam().outGone;
    const std::string gone = "kestrune-gone:port";
    WriteSettings({{"MidiOut", QString::fromStdString(outGone ? gone : peer.InputName())},
                   {"MidiIn", QString::fromStdString(outGone ? peer.OutputName() : gone)}});
    Start();

    const std::string out = ShownPort(Controller().controls.ports.output);
    const std::string in = ShownPort(Controller().controls.ports.input);
    if (outGone) {
        EXPECT_EQ(out, "SELECT");
        EXPECT_FALSE(Controller().output.IsOpen());
        EXPECT_TRUE(IsItemOf(in, peer.OutputName())) << in;
        ASSERT_TRUE(peer.AwaitOutputLink());
        peer.Send(MmcPlay);
        EXPECT_TRUE(RunUntil([&] { return Controller().controls.transport.play.Down(); }));
    } else {
        EXPECT_EQ(in, "SELECT");
        EXPECT_FALSE(Controller().input.IsOpen());
        EXPECT_TRUE(IsItemOf(out, peer.InputName())) << out;
        ASSERT_TRUE(peer.AwaitInputLink());
        Click(Controller().controls.transport.play);
        ASSERT_TRUE(AwaitReceived(1));
        EXPECT_EQ(peer.Received(), std::vector<Bytes>{DeferredPlay});
    }

    // The device may only be off: its name stays saved.
    Close();
    const QJsonObject saved = ReadSettings();
    EXPECT_EQ(saved.value(outGone ? "MidiOut" : "MidiIn").toString().toStdString(), gone);
    EXPECT_EQ(saved.value(outGone ? "MidiIn" : "MidiOut").toString().toStdString(),
              outGone ? peer.OutputName() : peer.InputName());
}

INSTANTIATE_TEST_SUITE_P(Ports, AMissingPort,
                         ::testing::Values(MissingPort{"OutputGone", true},
                                           MissingPort{"InputGone", false}),
                         [](const ::testing::TestParamInfo<MissingPort>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
