// SPDX-License-Identifier: GPL-3.0-or-later
// The link status in the status bar: right of the caution, which keeps its
// whole text, cut to its panel where it is longer, and whole for a screen
// reader; the web remote's part beside it, never cut. Both keep their
// share of the bar at every scale and after a return to 100 %.
#include <QAccessible>
#include <QFontMetrics>
#include <QLabel>
#include <QtTest/QTest>
#include <vector>

#include "GuiFixture.h"
#include "app/qt/views/MainWindow.h"
#include "app/qt/views/ViewScale.h"

namespace {

using TheLinkStatusView = GuiFixture;

// Measures the status bar's texts in the fonts they are drawn with and compares what is shown with
// what a screen reader is given. It begins with one message too long for its panel, then takes the
// window through the zoom steps with and without the web remote's part. The last tests cover the
// click on that part and the message of a program started without its claim.
TEST_F(TheLinkStatusView, SitsRightOfTheWholeCautionAndGivesAReaderItsWholeText) {
    auto* caution = qobject_cast<QLabel*>(&View(Controller().controls.statusBar));
    auto* links = qobject_cast<QLabel*>(&View(Controller().controls.links));
    ASSERT_NE(caution, nullptr);
    ASSERT_NE(links, nullptr);
    ASSERT_EQ(caution->text(), "Caution: Don't use RW/FF on a tape machine");
    // Where the caution's text ends, in its label's own coordinates. The difference of the two
    // left edges below puts the start of the links into the same coordinates.
    const int cautionEnds = caution->contentsRect().left() + caution->indent() +
                            QFontMetrics(caution->font()).horizontalAdvance(caution->text());
    EXPECT_LT(cautionEnds, RectInWindow(Controller().controls.links).left() -
                               RectInWindow(Controller().controls.statusBar).left());
    EXPECT_EQ(links->text().toStdString(), "MIDI: not chosen");

    // No output has been opened in this test, so the click cannot send and the status says so.
    app->Guard().Run([this] { Controller().controls.transport.play.Click(); });
    const QString whole = "Nothing sent: no MIDI OUT open \u00b7 MIDI: not chosen";
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(links);
    ASSERT_NE(reader, nullptr);
    // The label shows a shortened text, while its accessible name has to keep the whole one.
    EXPECT_EQ(reader->text(QAccessible::Name).toStdString(), whole.toStdString());
    EXPECT_TRUE(reader->text(QAccessible::Description)
                    .startsWith("Nothing was sent: no MIDI OUT is open.\n"))
        << reader->text(QAccessible::Description).toStdString();
    EXPECT_TRUE(links->text().startsWith("Nothing sent")) << links->text().toStdString();
    // U+2026 is the ellipsis that marks the cut; the width check after it shows that the cut was
    // enough.
    EXPECT_TRUE(links->text().endsWith(QChar(0x2026))) << links->text().toStdString();
    EXPECT_LE(QFontMetrics(links->font()).horizontalAdvance(links->text()),
              links->contentsRect().width());
    EXPECT_EQ(links->toolTip(), reader->text(QAccessible::Description));
}

// Up to 300 % and back, as the zoom keys go, with the web remote off and
// with its code beside the links: each part keeps its share and its words.
TEST_F(TheLinkStatusView, KeepsItsWordsAndItsShareOfTheBarAtEveryScale) {
    WindowControls& c = Controller().controls;
    auto& links = dynamic_cast<QLabel&>(View(c.links));
    auto& web = dynamic_cast<QLabel&>(View(c.webLink));
    const QSize layout = MainWindow::LayoutSize();
    std::vector<int> scales;
    // Climbs from 100 to 300 in steps of 25 and then returns from 275 to 100, 17 sizes in all. 100
    // comes first and last, so anything left over from a larger scale shows at the end.
    for (int percent = 100; percent <= 300; percent += 25) {
        scales.push_back(percent);
    }
    for (int percent = 275; percent >= 100; percent -= 25) {
        scales.push_back(percent);
    }
    QString atFirst;
    for (const bool webShown : {false, true}) {
        if (webShown) {
            // Shows the web remote's part; the second round therefore has less room for the links.
            PlaceStatusParts(c, true);
            // The widest it says.
            c.webLink.SetText("Web: 000000", {});
        }
        EXPECT_EQ(web.isVisible(), webShown);
        for (const int percent : scales) {
            Window().resize(Scaled(layout.width(), percent), Scaled(layout.height(), percent));
            // ASSERT, because every width expected below is worked out from this scale.
            ASSERT_EQ(app->Window().ScalePercent(), percent);
            const std::string at = std::to_string(percent) + (webShown ? " % with" : " % without");
            for (const auto* part : {&c.links, &c.webLink}) {
                // The width is the distance between the two scaled edges. Scaling the width by
                // itself could differ by a pixel through rounding.
                EXPECT_EQ(RectInWindow(*part).width(),
                          Scaled(part->Left + part->Width, percent) - Scaled(part->Left, percent))
                    << part->Name() << " at " << at;
            }
            // Beside the code the links are cut, as at 100 % before any zoom.
            if (!webShown) {
                EXPECT_EQ(links.text().toStdString(), "MIDI: not chosen") << at;
            } else if (percent == 100 && atFirst.isEmpty()) {
                // Filled at the first 100 % of the round with the web part; the last size of that
                // round is compared with it, so the same cut must come back after zooming.
                atFirst = links.text();
            } else if (percent == 100) {
                EXPECT_EQ(links.text().toStdString(), atFirst.toStdString()) << at;
            }
            // Only parts that are shown are measured: the web label joins in the second round.
            for (const QLabel* part : webShown ? std::vector<const QLabel*>{&links, &web}
                                               : std::vector<const QLabel*>{&links}) {
                // The indent is taken off on both sides, so the text must keep its margin and not
                // merely fit the panel.
                EXPECT_LE(QFontMetrics(part->font()).horizontalAdvance(part->text()),
                          part->contentsRect().width() - 2 * part->indent())
                    << part->objectName().toStdString() << " at " << at;
            }
        }
    }
    // The full text is still there after the whole zoom round: this part is never shortened.
    EXPECT_EQ(web.text().toStdString(), "Web: 000000");
}

TEST_F(TheLinkStatusView, OpensTheWebRemotesWindowOnAClick) {
    int opened = 0;
    // Replaces the action behind the click with a counter, so no second window opens in the test.
    Controller().OpenWebRemoteWindow = [&] { ++opened; };
    PlaceStatusParts(Controller().controls, true);
    QWidget& web = View(Controller().controls.webLink);
    QTest::mouseClick(&web, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
    QTest::mouseClick(&web, Qt::RightButton);
    // Still 1: the right button must not open the window.
    EXPECT_EQ(opened, 1);
}

class TheLinkStatusViewOfAStartWithoutAClaim : public GuiFixture {
  protected:
    // Set in the constructor because googletest runs it before SetUp, which hands the value to the
    // program's options; a change in a test body would come too late.
    TheLinkStatusViewOfAStartWithoutAClaim() { unclaimed = "no place takes the claim"; }
};

// The short notice stands before the usual link status in the name. The description spells out the
// consequence and ends its first line with the reason given to the fixture.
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
