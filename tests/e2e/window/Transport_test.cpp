// SPDX-License-Identifier: GPL-3.0-or-later
// The transport buttons of the real window put their exact bytes on a real
// port: the output is opened on the peer by its name, and the peer receives.
#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest/QTest>

#include <unistd.h>

#include <ostream>
#include <string>
#include <vector>

#include "WindowE2e.h"

namespace {

const Bytes DeferredPlay = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};
const Bytes Pause = {0xF0, 0x7F, 0x7F, 0x06, 0x09, 0xF7};
const Bytes RecordStrobe = {0xF0, 0x7F, 0x7F, 0x06, 0x06, 0xF7};
const Bytes Eject = {0xF0, 0x7F, 0x7F, 0x06, 0x0A, 0xF7};
// The maker's unthread message: manufacturer 00 00 0E, all machines.
const Bytes Unthread = {0xF0, 0x00, 0x00, 0x0E, 0x08, 0x7F, 0x14, 0xF7};

void LeftClick(QWidget& w) {
    QTest::mouseClick(&w, Qt::LeftButton);
}
void RightClick(QWidget& w) {
    QTest::mouseClick(&w, Qt::RightButton);
}
// Qt's order for a double click: press, release, double click, release.
void LeftDoubleClick(QWidget& w) {
    QTest::mouseClick(&w, Qt::LeftButton);
    QTest::mouseDClick(&w, Qt::LeftButton);
    QTest::mouseRelease(&w, Qt::LeftButton);
}

struct Gesture {
    const char* name;
    SpeedButton WindowControls::Transport::*button;
    void (*drive)(QWidget&);
    std::vector<Bytes> sent;
    bool downAfter;
};

// Names the case in test output.
void PrintTo(const Gesture& c, std::ostream* os) {
    *os << c.name;
}

// The window with its output opened on the peer from code, by name.
class OutputOnPeer : public WindowE2e {
  protected:
    void SetUp() override {
        WindowE2e::SetUp();
        Start();
        Controller().output.SetDeviceName(peer.InputName());
        Controller().output.Open();
        ASSERT_TRUE(Controller().output.IsOpen());
        ASSERT_TRUE(peer.AwaitInputLink());
    }
};

class EachTransportGesture : public OutputOnPeer, public ::testing::WithParamInterface<Gesture> {};

// EJCT closes each gesture: once its EJECT has arrived, everything the
// gesture sent before it has arrived too.
TEST_P(EachTransportGesture, SendsExactlyItsMessages) {
    const Gesture& g = GetParam();
    SpeedButton& button = Controller().controls.transport.*g.button;
    g.drive(View(button));
    EXPECT_EQ(button.Down(), g.downAfter);

    Click(Controller().controls.transport.eject);
    std::vector<Bytes> expected = g.sent;
    expected.push_back(Eject);
    ASSERT_TRUE(AwaitReceived(expected.size()));
    EXPECT_EQ(peer.Received(), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, EachTransportGesture,
    ::testing::Values(
        Gesture{"PlayClick", &WindowControls::Transport::play, LeftClick, {DeferredPlay}, false},
        Gesture{"StopLeftClick", &WindowControls::Transport::stop, LeftClick, {Pause}, false},
        Gesture{"StopRightClick", &WindowControls::Transport::stop, RightClick, {Unthread}, false},
        Gesture{"RecSingleClick", &WindowControls::Transport::record, LeftClick, {}, false},
        Gesture{"RecDoubleClick",
                &WindowControls::Transport::record,
                LeftDoubleClick,
                {RecordStrobe},
                true}),
    [](const ::testing::TestParamInfo<Gesture>& info) { return std::string(info.param.name); });

using TheStopButton = OutputOnPeer;

TEST_F(TheStopButton, UnthreadsAtOnceOnARightPressAndStaysDownUntilRelease) {
    QWidget& stop = View(Controller().controls.transport.stop);
    QTest::mousePress(&stop, Qt::RightButton);
    EXPECT_TRUE(Controller().controls.transport.stop.Down());
    ASSERT_TRUE(AwaitReceived(1));
    EXPECT_EQ(peer.Received(), std::vector<Bytes>{Unthread});
    QTest::mouseRelease(&stop, Qt::RightButton);
    EXPECT_FALSE(Controller().controls.transport.stop.Down());
}

// With no JACK server (and no ALSA sequencer) the program still starts:
// the selectors list no device, only a greyed line that says why and what
// to do, a saved port shows "SELECT", and clicks that send go nowhere
// without a word.
TEST(TheWindowWithoutJack, StartsListsNothingAndClicksQuietly) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    ScopedEnvironment configHome("XDG_CONFIG_HOME", folder.path().toStdString());
    ScopedEnvironment server("JACK_DEFAULT_SERVER",
                             "kestrune-absent-" + std::to_string(::getpid()));
    RecordingErrorSink errors;
    ProgramOptions options;
    options.errors = &errors;
    Program app(options);
    app.Window().show();
    WindowController& controller = app.Controller();

    auto* out = qobject_cast<QComboBox*>(app.ViewOf(controller.controls.ports.output));
    auto* in = qobject_cast<QComboBox*>(app.ViewOf(controller.controls.ports.input));
    ASSERT_NE(out, nullptr);
    ASSERT_NE(in, nullptr);
    EXPECT_EQ(out->currentText(), "SELECT");
    EXPECT_EQ(in->currentText(), "SELECT");
    for (QComboBox* selector : {out, in}) {
        selector->showPopup();
        ASSERT_EQ(selector->count(), 1);
        const std::string why = selector->itemText(0).toStdString();
        EXPECT_NE(why.find("start JACK"), std::string::npos) << why;
        EXPECT_NE(why.find("ALSA sequencer"), std::string::npos) << why;
        EXPECT_NE(why.find("pw-jack"), std::string::npos) << why;
        const QModelIndex note = selector->model()->index(0, 0);
        EXPECT_FALSE(selector->model()->flags(note).testFlag(Qt::ItemIsEnabled));
        selector->hidePopup();
    }

    QTest::mouseClick(app.ViewOf(controller.controls.transport.play), Qt::LeftButton);
    QTest::mouseClick(app.ViewOf(controller.controls.transport.stop), Qt::RightButton);
    EXPECT_FALSE(controller.output.IsOpen());
    EXPECT_FALSE(controller.controls.transport.play.Down());
    EXPECT_TRUE(errors.boxes.empty());
}

}  // namespace
