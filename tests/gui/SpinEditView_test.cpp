// SPDX-License-Identifier: GPL-3.0-or-later
// The locate memory through its real spin box: the caret chooses the field
// that the arrows step, typing changes nothing, a double click locates.
#include <QLineEdit>
#include <QToolButton>
#include <QtTest/QTest>

#include "GuiFixture.h"
#include "app/qt/views/SpinEditView.h"

namespace {

class ASpinEditView : public GuiFixture {
  protected:
    SpinEditView& Spin(TimecodeSpinEdit& memory) {
        auto* spin = qobject_cast<SpinEditView*>(&View(memory));
        EXPECT_NE(spin, nullptr);
        return *spin;
    }
    // The point in the field where a click leaves the caret at the position.
    QPoint CaretPoint(QLineEdit& field, int caret) {
        const int y = field.height() / 2;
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

    QTest::mouseClick(spin.Field(), Qt::LeftButton, {}, CaretPoint(*spin.Field(), 4));
    QTest::mouseClick(spin.UpArrow(), Qt::LeftButton);

    EXPECT_EQ(spin.Field()->text(), "00:11:00.00");
    EXPECT_EQ(Controller().controls.locates.memories[0].Value(), 660000);
    EXPECT_TRUE(spin.Field()->hasFocus() || QApplication::focusWidget() == spin.Field());
}

TEST_F(ASpinEditView, StepsDownByTheChosenFieldOnTheDownArrow) {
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
    QTest::keyClick(spin.Field(), Qt::Key_5, Qt::KeypadModifier);
    EXPECT_EQ(spin.Field()->text(), "00:10:00.00");
    EXPECT_EQ(Controller().controls.locates.memories[2].Value(), 600000);
}

TEST_F(ASpinEditView, StepsTheFocusedMemoryOnUpAndDownKeys) {
    SpinEditView& spin = Spin(Controller().controls.locates.memories[3]);
    spin.Field()->setFocus();
    QTest::keyClick(spin.Field(), Qt::Key_Up);
    EXPECT_EQ(Controller().controls.locates.memories[3].Value(), 33);
    QTest::keyClick(spin.Field(), Qt::Key_Up);
    EXPECT_EQ(spin.Field()->text(), "00:00:00.01");
    QTest::keyClick(spin.Field(), Qt::Key_Down);
    QTest::keyClick(spin.Field(), Qt::Key_Down);
    QTest::keyClick(spin.Field(), Qt::Key_Down);
    EXPECT_EQ(Controller().controls.locates.memories[3].Value(), 0);
    EXPECT_EQ(spin.Field()->text(), "00:00:00.00");
}

TEST_F(ASpinEditView, LocatesToTheMemoryOnADoubleClick) {
    OpenOutput();
    Controller().locates.SetTime(4, MillisecondsOf({1, 2, 3, 4}));
    midi.sent.clear();
    SpinEditView& spin = Spin(Controller().controls.locates.memories[4]);
    QTest::mouseClick(spin.Field(), Qt::LeftButton);
    QTest::mouseDClick(spin.Field(), Qt::LeftButton);
    QTest::mouseRelease(spin.Field(), Qt::LeftButton);
    const auto sent = midi.SentBytes();
    // LOCATE to device 127, hour byte carrying the 30 fps type bits.
    const Bytes locate = {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01,
                          0x61, 0x02, 0x03, 0x04, 0x00, 0xF7};
    EXPECT_EQ(sent, std::vector<Bytes>{locate});
    EXPECT_EQ(spin.Field()->text(), "01:02:03.04");
}

}  // namespace
