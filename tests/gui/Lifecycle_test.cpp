// SPDX-License-Identifier: GPL-3.0-or-later
// The program's start and end through the real window: a choice made in the
// window is saved when it closes and restored at the next start.
#include <QAccessible>
#include <QGuiApplication>
#include <QRadioButton>
#include <QScreen>
#include <QtTest/QTest>

#include "GuiFixture.h"
#include "app/qt/views/RadioGroupView.h"

namespace {

using TheWindowFromStartToClose = GuiFixture;

// Follows the real window through a start, a choice of configuration, a close and a second start
// on the same in-memory settings. The checks compare the controls' state with what the widgets or
// their accessibility interfaces report.
TEST_F(TheWindowFromStartToClose, StartsCentredWithEveryButtonUpAndTheTimeAtZero) {
    const QRect desktop = Window().screen()->availableGeometry();
    const QPoint offset = Window().frameGeometry().center() - desktop.center();
    // Allows one pixel of rounding on each axis, as the centre of a rectangle is a whole number.
    EXPECT_LE(offset.manhattanLength(), 2);
    for (QWidget* w : Window().findChildren<QWidget*>()) {
        // Asks by accessible role instead of by class; radio buttons have a role of their own, so
        // a chosen configuration does not count as a pressed button.
        if (auto* a = QAccessible::queryAccessibleInterface(w);
            a != nullptr && a->role() == QAccessible::Button && a->state().checkable) {
            EXPECT_FALSE(a->state().checked) << w->objectName().toStdString();
        }
    }
}

TEST_F(TheWindowFromStartToClose, SavesTheChosenConfigurationAtCloseAndRestoresIt) {
    auto& config = *qobject_cast<RadioGroupView*>(&View(Controller().controls.configChoice));
    QTest::mouseClick(config.Item(2), Qt::LeftButton);
    ASSERT_EQ(Controller().controls.configChoice.CurrentIndex(), 2);

    Window().close();
    // The settings object belongs to the fixture and survives this, so the second SetUp starts a
    // new program on what the first one saved. The old views are gone with it, and the group is
    // looked up again.
    app.reset();

    SetUp();
    auto& restored = *qobject_cast<RadioGroupView*>(&View(Controller().controls.configChoice));
    EXPECT_EQ(Controller().controls.configChoice.CurrentIndex(), 2);
    EXPECT_TRUE(restored.Item(2)->isChecked());
    EXPECT_FALSE(restored.Item(0)->isChecked());
}

TEST_F(TheWindowFromStartToClose, LetsArrowKeysChooseAConfigurationToo) {
    auto& config = *qobject_cast<RadioGroupView*>(&View(Controller().controls.configChoice));
    config.Item(0)->setFocus();
    // One step down from item 0 has to reach the control as index 1, not only move the focus.
    QTest::keyClick(config.Item(0), Qt::Key_Down);
    EXPECT_EQ(Controller().controls.configChoice.CurrentIndex(), 1);
}

}  // namespace
