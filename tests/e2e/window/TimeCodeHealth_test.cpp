// SPDX-License-Identifier: GPL-3.0-or-later
// The time code's health on the real window as the peer sends it: the rate
// of each kind in the group's caption and in what a screen reader reads,
// and "NO TIME CODE" with the time dimmed once the peer stops sending while
// PLAY is lit, until its next frame.
#include <QAccessible>
#include <QLabel>

#include <string>

#include "EventLoop.h"
#include "WindowE2e.h"
#include "app/qt/views/GroupBoxView.h"

namespace {

class TheTimeCodeHealth : public WindowE2e {
  protected:
    void SetUp() override {
        WindowE2e::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOnPeer());
    }

    std::string Caption() const {
        auto* group = qobject_cast<GroupBoxView*>(&View(Controller().controls.timecode.group));
        return group == nullptr ? "?" : group->Caption().toStdString();
    }
    std::string Spoken(QAccessible::Text part = QAccessible::Name) const {
        QAccessibleInterface* a =
            QAccessible::queryAccessibleInterface(&View(Controller().controls.timecode.group));
        return a == nullptr ? "?" : a->text(part).toStdString();
    }
    // The description's first line, which comes before the tool tip.
    std::string DescribedFirst() const {
        const std::string described = Spoken(QAccessible::Description);
        return described.substr(0, described.find('\n'));
    }
    QColor TimeColor() const {
        return View(Controller().controls.timecode.minutes).palette().color(QPalette::WindowText);
    }
};

TEST_F(TheTimeCodeHealth, ShowsEachRateTheRecorderSends) {
    struct Rate {
        Bytes message;
        const char* caption;
        const char* described;
    };
    for (const Rate& r :
         {Rate{{0xF1, 0x70}, "TIME CODE 24 FPS", "24 frames per second"},
          Rate{{0xF1, 0x72}, "TIME CODE 25 FPS", "25 frames per second"},
          Rate{{0xF1, 0x74}, "TIME CODE 29.97 DF", "29.97 frames per second drop-frame"},
          Rate{{0xF1, 0x76}, "TIME CODE 30 FPS", "30 frames per second"},
          Rate{{0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x21, 0x02, 0x03, 0x04, 0xF7},
               "TIME CODE 25 FPS",
               "25 frames per second"},
          Rate{{0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x41, 0x02, 0x03, 0x04, 0xF7},
               "TIME CODE 29.97 DF",
               "29.97 frames per second drop-frame"}}) {
        peer.Send(r.message);
        EXPECT_TRUE(RunUntil([&] { return Caption() == r.caption; }))
            << Caption() << " instead of " << r.caption;
        EXPECT_EQ(DescribedFirst(), r.described);
    }
}

TEST_F(TheTimeCodeHealth, SaysNoTimeCodeWhileThePeerIsSilentAndPlayIsLit) {
    const QColor shown = TimeColor();
    peer.Send({0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7});
    for (const Byte piece : {0x00, 0x10, 0x25, 0x30, 0x40, 0x50, 0x61, 0x76}) {
        peer.Send({0xF1, piece});
    }
    ASSERT_TRUE(RunUntil([&] {
        return Controller().controls.transport.play.Down() && ShownTime() == "01:00:05.00";
    })) << ShownTime();
    EXPECT_EQ(Caption(), "TIME CODE 30 FPS");

    ASSERT_TRUE(RunUntil([&] { return Caption() == "NO TIME CODE"; })) << Caption();
    EXPECT_EQ(Spoken(), "No time code, last position 01:00:05.00");
    EXPECT_NE(TimeColor(), shown);
    EXPECT_TRUE(Controller().controls.transport.play.Down());

    peer.Send({0xF1, 0x01});
    ASSERT_TRUE(RunUntil([&] { return Caption() == "TIME CODE 30 FPS"; })) << Caption();
    EXPECT_EQ(TimeColor(), shown);
    EXPECT_EQ(Spoken(), "Time code 01:00:05.00");
    EXPECT_EQ(DescribedFirst(), "30 frames per second");
}

}  // namespace
