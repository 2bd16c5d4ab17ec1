// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop keys of the real window on the private JACK server: the space
// bar plays and stops as the lamps say, with the bytes at the peer, and
// Ctrl+Q ends the run as closing the window does.
#include <QtTest/QTest>

#include <vector>

#include "WindowE2e.h"

namespace {

const Bytes DeferredPlay = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};
const Bytes Pause = {0xF0, 0x7F, 0x7F, 0x06, 0x09, 0xF7};

using TheWindowKeys = WindowE2e;

TEST_F(TheWindowKeys, SpacePlaysAndOnceTheRecorderPlaysStops) {
    ASSERT_NO_FATAL_FAILURE(StartOnPeer());
    QTest::keyClick(&app->Window(), Qt::Key_Space);
    ASSERT_TRUE(AwaitReceived(1));
    // The recorder answers that it plays: PLAY lights, and the space bar
    // now stops.
    peer.Send(DeferredPlay);
    ASSERT_TRUE(RunWithin(5000, [this] { return Controller().controls.transport.play.Down(); }));
    QTest::keyClick(&app->Window(), Qt::Key_Space);
    ASSERT_TRUE(AwaitReceived(2));
    EXPECT_EQ(peer.Received(), (std::vector<Bytes>{DeferredPlay, Pause}));
    EXPECT_FALSE(Controller().controls.transport.play.Down());
}

TEST_F(TheWindowKeys, CtrlQClosesTheWindowAndSavesItsSettings) {
    Start();
    app->Guard().Run([this] { Controller().controls.configChoice.Choose(2); });
    QTest::keyClick(&app->Window(), Qt::Key_Q, Qt::ControlModifier);
    EXPECT_TRUE(app->Window().isHidden());
    // Saved by the close itself, while the program still runs.
    EXPECT_EQ(ReadSettings().value("Config").toInt(-1), 2);
}

}  // namespace
