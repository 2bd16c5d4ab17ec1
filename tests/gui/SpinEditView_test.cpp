// SPDX-License-Identifier: GPL-3.0-or-later
// The locate memory through its real spin box: the caret chooses the field
// that the arrows step, typing changes nothing, a double click locates.
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>

#include "GuiFixture.h"
#include "app/qt/views/MainWindow.h"
#include "app/qt/views/SpinEditView.h"
#include "app/qt/views/ViewScale.h"

namespace {

// Operates the locate memories through their real spin boxes and compares the shown text with the
// value in milliseconds behind it. Spin finds the view of a memory, and CaretPoint finds where to
// click so that the caret lands in a wanted field. The caret decides what an arrow steps, so a
// test clicks in the text before it clicks an arrow. The last test also resizes the window, to
// sizes this function scales from the main window's layout by percent.
QSize MainWindowSize(int percent) {
    return {Scaled(MainWindow::LayoutSize().width(), percent),
            Scaled(MainWindow::LayoutSize().height(), percent)};
}

class ASpinEditView : public GuiFixture {
  protected:
    // The arrows and the inner field are reached through SpinEditView, so the general widget that
    // View returns has to be cast.
    SpinEditView& Spin(TimecodeSpinEdit& memory) {
        auto* spin = qobject_cast<SpinEditView*>(&View(memory));
        EXPECT_NE(spin, nullptr);
        return *spin;
    }
    // The point in the field where a click leaves the caret at the position.
    QPoint CaretPoint(QLineEdit& field, int caret) {
        const int y = field.height() / 2;
        // Asking the field itself keeps the tests free of font widths. The scan runs along the
        // middle height and gives the leftmost point that matches.
        for (int x = 0; x < field.width(); ++x) {
            if (field.cursorPositionAt(QPoint(x, y)) == caret) {
                return {x, y};
            }
        }
        ADD_FAILURE() << "no point for caret " << caret;
        return {0, y};
    }
};

TEST_F(ASpinEditView, AddsAMinuteForAnUpStepAfterAClickAtTheMinutes) {
    Controller().controls.locates.memories[0].SetValueProperty(600000);
    SpinEditView& spin = Spin(Controller().controls.locates.memories[0]);
    ASSERT_EQ(spin.Field()->text(), "00:10:00.00");

    // Caret 4 in "00:10:00.00" stands between the two digits of the minutes, so the step is 60000
    // ms: 600000 becomes 660000.
    QTest::mouseClick(spin.Field(), Qt::LeftButton, {}, CaretPoint(*spin.Field(), 4));
    QTest::mouseClick(spin.UpArrow(), Qt::LeftButton);

    EXPECT_EQ(spin.Field()->text(), "00:11:00.00");
    EXPECT_EQ(Controller().controls.locates.memories[0].Value(), 660000);
    // The arrow click must leave the focus in the field, so that the next step applies to the same
    // place.
    EXPECT_TRUE(spin.Field()->hasFocus() || QApplication::focusWidget() == spin.Field());
}

TEST_F(ASpinEditView, StepsDownByTheChosenFieldOnTheDownArrow) {
    // 3600000 + 120000 + 3000 + 136 ms, which is 01:02:03 and frame 4 at 30 a second. Caret 1 lies
    // in the hours, so one step down takes off 3600000.
    Controller().controls.locates.memories[1].SetValueProperty(3723136);
    SpinEditView& spin = Spin(Controller().controls.locates.memories[1]);
    QTest::mouseClick(spin.Field(), Qt::LeftButton, {}, CaretPoint(*spin.Field(), 1));
    QTest::mouseClick(spin.DownArrow(), Qt::LeftButton);
    EXPECT_EQ(spin.Field()->text(), "00:02:03.04");
}

TEST_F(ASpinEditView, RepeatsItsArrowsAfter400MsThenEvery100Ms) {
    SpinEditView& spin = Spin(Controller().controls.locates.memories[0]);
    for (QToolButton* arrow : {spin.UpArrow(), spin.DownArrow()}) {
        EXPECT_TRUE(arrow->autoRepeat());
        EXPECT_EQ(arrow->autoRepeatDelay(), 400);
        EXPECT_EQ(arrow->autoRepeatInterval(), 100);
        // An arrow that took the focus would draw it away from the field whose caret chooses the
        // step.
        EXPECT_EQ(arrow->focusPolicy(), Qt::NoFocus);
    }
}

TEST_F(ASpinEditView, IgnoresTypingIntoAMemory) {
    Controller().controls.locates.memories[2].SetValueProperty(600000);
    SpinEditView& spin = Spin(Controller().controls.locates.memories[2]);
    spin.Field()->setFocus();
    QTest::keyClicks(spin.Field(), "123");
    QTest::keyClick(spin.Field(), Qt::Key_Backspace);
    QTest::keyClick(spin.Field(), Qt::Key_Delete);
    // The keypad's digits arrive with a modifier of their own, so they are tried apart from the
    // main row.
    QTest::keyClick(spin.Field(), Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(spin.Field()->text(), "00:10:00.00");
    EXPECT_EQ(Controller().controls.locates.memories[2].Value(), 600000);
}

TEST_F(ASpinEditView, StepsTheFocusedMemoryOnUpAndDownKeys) {
    SpinEditView& spin = Spin(Controller().controls.locates.memories[3]);
    spin.Field()->setFocus();
    QTest::keyClick(spin.Field(), Qt::Key_Up);
    // A frame counts as 33 ms, slightly less than a thirtieth of a second. Two steps make 66 ms,
    // or 1.98 frames, which shows as 01 because the fraction is cut.
    EXPECT_EQ(Controller().controls.locates.memories[3].Value(), 33);
    QTest::keyClick(spin.Field(), Qt::Key_Up);
    EXPECT_EQ(spin.Field()->text(), "00:00:00.01");
    QTest::keyClick(spin.Field(), Qt::Key_Down);
    QTest::keyClick(spin.Field(), Qt::Key_Down);
    // One step down more than there were steps up: the value stays at zero instead of going below
    // it.
    QTest::keyClick(spin.Field(), Qt::Key_Down);
    EXPECT_EQ(Controller().controls.locates.memories[3].Value(), 0);
    EXPECT_EQ(spin.Field()->text(), "00:00:00.00");
}

TEST_F(ASpinEditView, LocatesToTheMemoryOnADoubleClick) {
    OpenOutput();
    Controller().locates.SetTime(4, MillisecondsOf({1, 2, 3, 4}));
    // Drops whatever has been sent so far, so that the comparison below sees the double click's
    // output alone.
    midi.sent.clear();
    SpinEditView& spin = Spin(Controller().controls.locates.memories[4]);
    QTest::mouseClick(spin.Field(), Qt::LeftButton);
    QTest::mouseDClick(spin.Field(), Qt::LeftButton);
    QTest::mouseRelease(spin.Field(), Qt::LeftButton);
    const auto sent = midi.SentBytes();
    // LOCATE to device 127, hour byte carrying the 30 fps type bits.
    const Bytes locate = {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01,
                          0x61, 0x02, 0x03, 0x04, 0x00, 0xF7};
    // Exactly one message may go out, although the button was pressed twice. Its hour byte 0x61 is
    // 0x60 for the type plus hour 1; minute 2, second 3 and frame 4 follow.
    EXPECT_EQ(sent, std::vector<Bytes>{locate});
    EXPECT_EQ(spin.Field()->text(), "01:02:03.04");
}

// A named memory shows its name over its time, cut in the middle when it is
// longer than the field, whole in the tool tip; at every scale the time
// keeps the room for its whole text below the name.
TEST_F(ASpinEditView, ShowsAMemorysNameOverItsTime) {
    struct Named {
        const char* name;
        std::string given;
    };
    const std::string longName = "Second chorus, the long ending";
    for (const Named& c :
         {Named{"unnamed", ""}, Named{"short", "Verse"}, Named{"long", longName}}) {
        SCOPED_TRACE(c.name);
        // All cases name the same memory, so each name replaces the one before.
        app->Guard().Run([&] { Controller().locates.SetName(1, c.given); });
        SpinEditView& spin = Spin(Controller().controls.locates.memories[1]);
        const QString shown = spin.ShownTitle();
        EXPECT_EQ(spin.Field()->text(), "00:00:00.00");
        if (c.given.empty()) {
            EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
            EXPECT_TRUE(spin.toolTip().startsWith("Double Click to Locate"))
                << spin.toolTip().toStdString();
            // The checks below need a drawn name to compare with.
            continue;
        }
        EXPECT_TRUE(spin.toolTip().startsWith(QString::fromStdString(c.given) + ": "))
            << spin.toolTip().toStdString();
        const QString given = QString::fromStdString(c.given);
        if (c.given == longName) {
            // 0x2026 is the ellipsis that stands for the part cut out. Splitting there leaves the
            // two ends, and each must keep at least three characters of the name, so a cut at the
            // very end would fail.
            ASSERT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
            const QStringList ends = shown.split(QChar(0x2026));
            EXPECT_TRUE(given.startsWith(ends.front()) && ends.front().size() >= 3);
            EXPECT_TRUE(given.endsWith(ends.back()) && ends.back().size() >= 3);
        } else {
            EXPECT_EQ(shown, given);
        }
        // The name is drawn: the field's upper part differs from an unnamed one.
        const QImage named = spin.Field()->grab().toImage();
        // The time stays the same in both pictures, so a difference can come from the name. The
        // first picture has to be taken before the name is cleared.
        app->Guard().Run([&] { Controller().locates.SetName(1, ""); });
        EXPECT_NE(spin.Field()->grab().toImage(), named);
    }

    app->Guard().Run([&] { Controller().locates.SetName(1, longName); });
    SpinEditView& spin = Spin(Controller().controls.locates.memories[1]);
    // The sizes grow and then return to 100 percent, so the layout has to shrink again as well.
    // The name is set once before the loop; fitting it anew is left to the resize.
    for (const QSize size :
         {MainWindowSize(100), MainWindowSize(200), MainWindowSize(300), MainWindowSize(100)}) {
        SCOPED_TRACE(size.width());
        Window().resize(size);
        QLineEdit& field = *spin.Field();
        auto* title = field.findChild<QLabel*>();
        ASSERT_NE(title, nullptr);
        const QMargins margins = field.textMargins();
        // The top text margin is the strip kept for the name, and the time gets what is below: a
        // field 30 high with a margin of 12 leaves it 18.
        const QRect room = field.rect().adjusted(0, margins.top(), 0, 0);
        const QFontMetrics metrics(field.font());
        EXPECT_TRUE(field.rect().contains(title->geometry())) << "the name leaves the field";
        EXPECT_GE(room.height(), metrics.height()) << "the time has no room for its height";
        EXPECT_LT(metrics.horizontalAdvance(field.text()), field.width());
        // Measures the text as cut, with the label's own font, so this fails if the cut was made
        // for another width.
        EXPECT_LE(title->fontMetrics().horizontalAdvance(title->text()), title->width());
    }
}

}  // namespace
