// SPDX-License-Identifier: GPL-3.0-or-later
// The link status in the status bar: right of the caution, which keeps its
// whole text, cut to its panel where it is longer, and whole for a screen
// reader.
#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>

#include "GuiFixture.h"

namespace {

using TheLinkStatusView = GuiFixture;

TEST_F(TheLinkStatusView, SitsRightOfTheWholeCautionAndGivesAReaderItsWholeText) {
    auto* caution = qobject_cast<QLabel*>(&View(Controller().controls.statusBar));
    auto* links = qobject_cast<QLabel*>(&View(Controller().controls.links));
    ASSERT_NE(caution, nullptr);
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(caution->text(), "Caution: Don't use RW/FF on a tape machine");
    const int cautionEnds = caution->contentsRect().left() + caution->indent() +
                            QFontMetrics(caution->font()).horizontalAdvance(caution->text());
    EXPECT_LT(cautionEnds, RectInWindow(Controller().controls.links).left() -
                               RectInWindow(Controller().controls.statusBar).left());
    EXPECT_EQ(links->text().toStdString(), "MIDI: not chosen");

    app->Guard().Run([this] { Controller().controls.transport.play.Click(); });
    const QString whole = "Nothing sent: no MIDI OUT open \u00b7 MIDI: not chosen";
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(links);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), whole.toStdString());
    EXPECT_TRUE(reader->text(QAccessible::Description)
                    .startsWith("Nothing was sent: no MIDI OUT is open.\n"))
        << reader->text(QAccessible::Description).toStdString();
    EXPECT_TRUE(links->text().startsWith("Nothing sent")) << links->text().toStdString();
    EXPECT_TRUE(links->text().endsWith(QChar(0x2026))) << links->text().toStdString();
    EXPECT_LE(QFontMetrics(links->font()).horizontalAdvance(links->text()),
              links->contentsRect().width());
    EXPECT_EQ(links->toolTip(), reader->text(QAccessible::Description));
}

class TheLinkStatusViewOfAStartWithoutAClaim : public GuiFixture {
  protected:
    TheLinkStatusViewOfAStartWithoutAClaim() { unclaimed = "no place takes the claim"; }
};

TEST_F(TheLinkStatusViewOfAStartWithoutAClaim, SaysASecondStartWouldRunBesideIt) {
    QAccessibleInterface* reader =
        QAccessible::queryAccessibleInterface(&View(Controller().controls.links));
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->text(QAccessible::Name).toStdString(),
              "Second start not kept out \u00b7 MIDI: not chosen");
    EXPECT_TRUE(reader->text(QAccessible::Description)
                    .startsWith("Start: a second start with the same settings would run beside "
                                "this one and both would write the file: no place takes the "
                                "claim.\n"))
        << reader->text(QAccessible::Description).toStdString();
}

}  // namespace
