// SPDX-License-Identifier: GPL-3.0-or-later
// Track arming through the real window on a real port: in "ADAT" every
// click writes the arming of all three machines, in device order.
#include <QRadioButton>
#include <QtTest/QTest>

#include <vector>

#include "WindowE2e.h"
#include "app/qt/views/RadioGroupView.h"

namespace {

// MMC WRITE of TRACK RECORD READY for one 8-track machine: the bitmap's
// first byte holds tracks 1 (bit 5) and 2 (bit 6), the second tracks 3 to 8.
Bytes ArmEight(std::uint8_t device, std::uint8_t r0, std::uint8_t r1) {
    return {0xF0, 0x7F, device, 0x06, 0x40, 0x04, 0x4F, 0x02, r0, r1, 0xF7};
}

// WRITE of TRACK RECORD READY for all 24 tracks of device 0, only track 5
// armed or none.
Bytes ArmTwentyFour(bool trackFive) {
    return {0xF0, 0x7F, 0x00, 0x06, 0x40,
            0x07, 0x4F, 0x05, 0x00, static_cast<std::uint8_t>(trackFive ? 0x04 : 0x00),
            0x00, 0x00, 0x00, 0xF7};
}

using TrackArmingOnThePeer = WindowE2e;

// Qt's order for a double click: press, release, double click, release. The
// second press sets the lamp up again; the recorder must follow it.
TEST_F(TrackArmingOnThePeer, LeavesRecorderAndLampAgreeingAfterADoubleClick) {
    ASSERT_NO_FATAL_FAILURE(StartOnPeer());
    ASSERT_EQ(Controller().controls.configChoice.CurrentIndex(), 0);
    QWidget& track = View(Controller().controls.tracks.buttons[4]);
    QTest::mouseClick(&track, Qt::LeftButton);
    QTest::mouseDClick(&track, Qt::LeftButton);
    QTest::mouseRelease(&track, Qt::LeftButton);
    EXPECT_FALSE(Controller().controls.tracks.buttons[4].Down());
    ASSERT_TRUE(AwaitReceived(2));
    EXPECT_EQ(peer.Received(), (std::vector<Bytes>{ArmTwentyFour(true), ArmTwentyFour(false)}));
}

TEST_F(TrackArmingOnThePeer, WritesAllThreeAdatMachinesInDeviceOrder) {
    ASSERT_NO_FATAL_FAILURE(StartOnPeer());
    auto* config = qobject_cast<RadioGroupView*>(&View(Controller().controls.configChoice));
    ASSERT_NE(config, nullptr);
    QTest::mouseClick(config->Item(2), Qt::LeftButton);
    ASSERT_EQ(Controller().controls.configChoice.CurrentIndex(), 2);

    Click(Controller().controls.tracks.buttons[8]);
    EXPECT_TRUE(Controller().controls.tracks.buttons[8].Down());
    ASSERT_TRUE(AwaitReceived(3));
    const std::vector<Bytes> rb9 = {ArmEight(0, 0x00, 0x00), ArmEight(1, 0x20, 0x00),
                                    ArmEight(2, 0x00, 0x00)};
    EXPECT_EQ(peer.Received(), rb9);

    // The last track of the third machine; the second keeps its armed track.
    Click(Controller().controls.tracks.buttons[23]);
    ASSERT_TRUE(AwaitReceived(6));
    std::vector<Bytes> both = rb9;
    both.insert(both.end(),
                {ArmEight(0, 0x00, 0x00), ArmEight(1, 0x20, 0x00), ArmEight(2, 0x00, 0x20)});
    EXPECT_EQ(peer.Received(), both);
}

}  // namespace
