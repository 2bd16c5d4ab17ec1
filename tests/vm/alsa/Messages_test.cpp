// SPDX-License-Identifier: GPL-3.0-or-later
// Messages both ways between the real window and a peer on the ALSA
// sequencer: what the buttons send arrives byte for byte, and what the
// peer sends is shown.
#include <QLineEdit>
#include <QtTest/QTest>

#include <vector>

#include "AlsaWindow.h"
#include "EventLoop.h"

namespace {

const Bytes DeferredPlay = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};
const Bytes FullFrame = {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7};
// LOCATE to 01:02:03.04 at 30 frames a second, as the full frame gave it.
const Bytes LocateToFullFrame = {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01,
                                 0x61, 0x02, 0x03, 0x04, 0x00, 0xF7};
// WRITE of TRACK RECORD READY for all 24 tracks of device 0, track 5 armed.
const Bytes ArmTrackFive = {0xF0, 0x7F, 0x00, 0x06, 0x40, 0x07, 0x4F,
                            0x05, 0x00, 0x04, 0x00, 0x00, 0x00, 0xF7};

class TheAlsaSequencer : public AlsaWindow {
  protected:
    void SetUp() override {
        AlsaWindow::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOnPeer());
        ASSERT_TRUE(RunUntil(
            [&] { return !peer.InputConnections().empty() && !peer.OutputConnections().empty(); }));
    }
};

TEST_F(TheAlsaSequencer, CarriesPlayLocateAndArmingToThePeerByteForByte) {
    Click(Controller().controls.transport.play);
    ASSERT_TRUE(AwaitReceived(1));

    peer.Send(FullFrame);
    ASSERT_TRUE(RunUntil([&] { return ShownTime() == "01:02:03.04"; })) << ShownTime();
    Click(Controller().controls.locates.capture[0]);
    auto* memory = View(Controller().controls.locates.memories[0]).findChild<QLineEdit*>();
    ASSERT_NE(memory, nullptr);
    QTest::mouseDClick(memory, Qt::LeftButton);
    ASSERT_TRUE(AwaitReceived(2));

    Click(Controller().controls.tracks.buttons[4]);
    ASSERT_TRUE(AwaitReceived(3));
    EXPECT_EQ(peer.Received(), (std::vector<Bytes>{DeferredPlay, LocateToFullFrame, ArmTrackFive}));
}

TEST_F(TheAlsaSequencer, CarriesFullFrameAndQuarterFramesFromThePeerToTheWindow) {
    peer.Send(FullFrame);
    EXPECT_TRUE(RunUntil([&] { return ShownTime() == "01:02:03.04"; })) << ShownTime();
    for (const Bytes& piece : std::vector<Bytes>{{0xF1, 0x02},
                                                 {0xF1, 0x11},
                                                 {0xF1, 0x23},
                                                 {0xF1, 0x32},
                                                 {0xF1, 0x42},
                                                 {0xF1, 0x50},
                                                 {0xF1, 0x61},
                                                 {0xF1, 0x72}}) {
        peer.Send(piece);
    }
    EXPECT_TRUE(RunUntil([&] { return ShownTime() == "01:02:35.18"; })) << ShownTime();
}

}  // namespace
