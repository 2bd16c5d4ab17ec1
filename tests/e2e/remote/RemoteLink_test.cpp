// SPDX-License-Identifier: GPL-3.0-or-later
// The remote link through the real window against a real lircd (started by
// the lircd fixture, events injected with irsend SIMULATE), with the output
// on the peer of the private JACK server. The tests run in this order; the
// last one stops the daemon, and starts it again at its end.
#include <QProcess>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "EventLoop.h"
#include "WindowE2e.h"

namespace {

const Bytes DeferredPlay = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};
const Bytes Pause = {0xF0, 0x7F, 0x7F, 0x06, 0x09, 0xF7};
// One 24-track write to device 0 with only track 1 armed.
const Bytes ArmTrackOne = {0xF0, 0x7F, 0x00, 0x06, 0x40, 0x07, 0x4F,
                           0x05, 0x20, 0x00, 0x00, 0x00, 0x00, 0xF7};

// MMC LOCATE to all devices, 30 fps, at 00:00:SS.00.
Bytes LocateSeconds(std::uint8_t seconds) {
    return {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01, 0x60, 0x00, seconds, 0x00, 0x00, 0xF7};
}

std::string FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

bool RunTool(const QString& program, const QStringList& arguments) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::ForwardedChannels);
    tool.start(program, arguments);
    return tool.waitForFinished(20000) && tool.exitStatus() == QProcess::NormalExit &&
           tool.exitCode() == 0;
}

// Starts the fixture's lircd again when the test that stopped it ends,
// however it ends, so that a rerun of these tests finds the daemon as the
// fixture left it.
class LircdBackAtEnd {
  public:
    explicit LircdBackAtEnd(std::string state) : state_(std::move(state)) {}
    ~LircdBackAtEnd() {
        EXPECT_TRUE(RunTool(QString::fromStdString(FromEnvironment("KESTRUNE_LIRCD_START")),
                            {QString::fromStdString(state_),
                             QString::fromStdString(FromEnvironment("KESTRUNE_LIRCD_CONF"))}))
            << "lircd did not start again";
    }
    LircdBackAtEnd(const LircdBackAtEnd&) = delete;
    LircdBackAtEnd& operator=(const LircdBackAtEnd&) = delete;

  private:
    std::string state_;
};

class TheRemoteLinkToLircd : public WindowE2e {
  protected:
    void SetUp() override {
        WindowE2e::SetUp();
        state = FromEnvironment("KESTRUNE_LIRCD_STATE");
        ASSERT_FALSE(state.empty()) << "KESTRUNE_LIRCD_STATE names the lircd fixture's folder";
        ASSERT_NO_FATAL_FAILURE(StartOnPeer());
        Click(Controller().controls.commands.remote);
        ASSERT_TRUE(
            RunUntil([&] { return Controller().remote.State() != RemoteState::Connecting; }));
        ASSERT_EQ(Controller().remote.State(), RemoteState::Connected)
            << "no connection to lircd: " << Controller().remote.RefusedWhy();
        EXPECT_TRUE(Controller().controls.commands.remote.Down());
        EXPECT_EQ(Controller().remote.Socket().State(), SocketState::Connected);
    }

    // Has lircd publish one event of the remote "kestrune", as its driver
    // would for a received code: count in hexadecimal, then the button name.
    void Press(const char* count, const char* button) {
        const QString event = QStringLiteral("0000000000000001 %1 %2 kestrune").arg(count, button);
        ASSERT_TRUE(RunTool(
            "irsend",
            {"--device=" + QString::fromStdString(state) + "/lircd.socket", "SIMULATE", event}));
    }

    // "*stop" closes a sequence: once its PAUSE has arrived, everything sent
    // for the events before it has arrived too.
    std::vector<Bytes> ReceivedUpToStop(std::size_t expected) {
        Press("00", "*stop");
        EXPECT_TRUE(AwaitReceived(expected));
        return peer.Received();
    }

    std::string state;
};

TEST_F(TheRemoteLinkToLircd, ArmsTrackOneAndPlaysOnOneThenPlus) {
    Press("00", "1");
    Press("00", "+plus");
    ASSERT_TRUE(AwaitReceived(2));
    EXPECT_EQ(peer.Received(), (std::vector<Bytes>{ArmTrackOne, DeferredPlay}));
    EXPECT_TRUE(Controller().controls.tracks.buttons[0].Down());
}

TEST_F(TheRemoteLinkToLircd, WindsAtCountsZeroOneThreeAndFiveOnAHeldMinus) {
    for (const char* count : {"00", "01", "02", "03", "04", "05", "06"}) {
        Press(count, "-minus");
    }
    const std::vector<Bytes> expected = {LocateSeconds(5), LocateSeconds(10), LocateSeconds(15),
                                         LocateSeconds(20), Pause};
    EXPECT_EQ(ReceivedUpToStop(expected.size()), expected);
    EXPECT_EQ(ShownTime(), "00:00:20.00");
}

// A server that stops leaves the link lost, trying again by itself; a
// click on REMOTE ends that.
TEST_F(TheRemoteLinkToLircd, GoesDarkWhenTheServerStopsAndStopsRetryingOnAClick) {
    const LircdBackAtEnd restart(state);
    ASSERT_TRUE(RunTool(QString::fromStdString(FromEnvironment("KESTRUNE_LIRCD_STOP")),
                        {QString::fromStdString(state)}));
    EXPECT_TRUE(RunUntil([&] { return !Controller().controls.commands.remote.Down(); }));
    EXPECT_EQ(Controller().remote.State(), RemoteState::Lost);

    Click(Controller().controls.commands.remote);
    EXPECT_TRUE(RunUntil([&] { return !Controller().controls.commands.remote.Down(); }));
    EXPECT_EQ(Controller().remote.State(), RemoteState::Off);
    EXPECT_EQ(Controller().remote.Socket().State(), SocketState::Unconnected);
}

}  // namespace
