// SPDX-License-Identifier: GPL-3.0-or-later
// The speed button's event order once through the real Qt widget: Qt's
// press, release and double-click events against the handlers they run.
#include <QAccessible>
#include <QtTest/QTest>
#include <string>
#include <vector>

#include "GuiFixture.h"

namespace {

// Sends real Qt mouse events to the record button's widget and compares the order in which its
// handlers run, and whether it ends up down, with a table. Each table row holds a function that
// drives the widget and the outcome expected. The fixture puts logging handlers in place before
// the test body runs. The tests after the table cover focus, tooltips, the state told to screen
// readers and errors thrown by a handler.
struct QtInput {
    const char* name;
    // Drives the widget; returns nothing, the log and Down tell the outcome.
    void (*drive)(QWidget& w);
    std::vector<std::string> log;
    bool down;
};

// Relative to the widget, whose top left corner is 0, 0, so this point lies beyond it whatever its
// size.
const QPoint Outside(-10, -10);

void LeftClick(QWidget& w) {
    QTest::mouseClick(&w, Qt::LeftButton);
}
void LeftReleasedAway(QWidget& w) {
    QTest::mousePress(&w, Qt::LeftButton);
    QTest::mouseRelease(&w, Qt::LeftButton, {}, Outside);
}
void RightClick(QWidget& w) {
    QTest::mouseClick(&w, Qt::RightButton);
}
void MiddleClick(QWidget& w) {
    QTest::mouseClick(&w, Qt::MiddleButton);
}
// Qt's order for a double click: press, release, double click, release.
void LeftDoubleClick(QWidget& w) {
    QTest::mouseClick(&w, Qt::LeftButton);
    QTest::mouseDClick(&w, Qt::LeftButton);
    // On a widget mouseDClick sends the double-click event alone. The closing release has to be
    // sent too, or the second "Lup" would be missing.
    QTest::mouseRelease(&w, Qt::LeftButton);
}

class ASpeedButtonViewUnderQtMouseEvents : public GuiFixture,
                                           public ::testing::WithParamInterface<QtInput> {
  protected:
    void SetUp() override {
        // The base comes first, as the lines below already use the controller.
        GuiFixture::SetUp();
        SpeedButton& b = Controller().controls.transport.record;
        // The digit is the button's state at the moment the handler runs: "Ldown:0" says that the
        // press has not put it down yet.
        b.OnMouseDown = [this, &b](MouseButton m) {
            log.push_back(std::string(Name(m)) + "down:" + (b.Down() ? "1" : "0"));
        };
        b.OnMouseUp = [this](MouseButton m) { log.push_back(std::string(Name(m)) + "up"); };
        b.OnClick = [this] { log.push_back("click"); };
        b.OnDoubleClick = [this] { log.push_back("dblclick"); };
    }
    static const char* Name(MouseButton m) {
        return m == MouseButton::Left ? "L" : m == MouseButton::Right ? "R" : "M";
    }
    std::vector<std::string> log;
};

TEST_P(ASpeedButtonViewUnderQtMouseEvents, RunsTheHandlersInOrder) {
    const QtInput& input = GetParam();
    input.drive(View(Controller().controls.transport.record));
    EXPECT_EQ(log, input.log);
    EXPECT_EQ(Controller().controls.transport.record.Down(), input.down);
}

// A left press released outside runs no click, yet the button ends down. The right and middle
// buttons run their handlers without changing the state. In the double click the first click
// leaves the button down, so the second press logs "Ldown:1"; no second click runs and the button
// ends up. The last argument names each test after its row, and those names must be unique.
INSTANTIATE_TEST_SUITE_P(
    Inputs, ASpeedButtonViewUnderQtMouseEvents,
    ::testing::Values(QtInput{"LeftClick", LeftClick, {"Ldown:0", "click", "Lup"}, true},
                      QtInput{"LeftReleasedAway", LeftReleasedAway, {"Ldown:0", "Lup"}, true},
                      QtInput{"RightClick", RightClick, {"Rdown:0", "Rup"}, false},
                      QtInput{"MiddleClick", MiddleClick, {"Mdown:0", "Mup"}, false},
                      QtInput{"LeftDoubleClick",
                              LeftDoubleClick,
                              {"Ldown:0", "click", "Lup", "dblclick", "Ldown:1", "Lup"},
                              false}),
    [](const ::testing::TestParamInfo<QtInput>& info) { return std::string(info.param.name); });

using ASpeedButtonView = GuiFixture;

// Tab gives a button the focus, a click leaves it where it was.
TEST_F(ASpeedButtonView, TakesFocusFromTabOnlyAndShowsItsHint) {
    QWidget& rec = View(Controller().controls.transport.record);
    EXPECT_EQ(rec.focusPolicy(), Qt::TabFocus);
    EXPECT_TRUE(rec.toolTip().startsWith("Record-Double Click\n")) << rec.toolTip().toStdString();
}

// REMOTE refused: its tooltip says why; a later change of the tooltip shows.
TEST_F(ASpeedButtonView, ExplainsAMissingRemoteServerInItsTooltip) {
    QWidget& remote = View(Controller().controls.commands.remote);
    EXPECT_EQ(remote.toolTip(), RemoteLink::ToolTip);
    app->Guard().Run([&] { Controller().controls.commands.remote.Click(); });
    sockets.Refuse();
    // The test handles no events between the refusal and this line, so the new text is expected as
    // soon as Refuse returns.
    EXPECT_EQ(remote.toolTip(), RemoteLink::NoServerToolTip);
    Controller().controls.commands.remote.SetToolTip(RemoteLink::ToolTip);
    EXPECT_EQ(remote.toolTip(), RemoteLink::ToolTip);
}

TEST_F(ASpeedButtonView, ShowsDownAsCheckedToScreenReaders) {
    QAccessibleInterface* a =
        QAccessible::queryAccessibleInterface(&View(Controller().controls.commands.allInput));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), "ALL INPUT");
    EXPECT_TRUE(a->state().checkable);
    EXPECT_FALSE(a->state().checked);
    Controller().controls.commands.allInput.SetDown(true);
    // The interface from before the change is read again; it must answer with the button's present
    // state.
    EXPECT_TRUE(a->state().checked);
}

TEST_F(ASpeedButtonView, ShowsAnErrorInAHandlerCaptionedKestrune) {
    // Replaces the button's own action. The exception must be caught on its way out of the handler
    // and become a message box, as Qt does not support exceptions passing through its event loop.
    Controller().controls.transport.eject.OnClick = [] { throw std::runtime_error("port gone"); };
    QTest::mouseClick(&View(Controller().controls.transport.eject), Qt::LeftButton);
    ASSERT_EQ(errors.boxes.size(), 1u);
    EXPECT_EQ(errors.boxes[0].caption, "Kestrune");
    EXPECT_EQ(errors.boxes[0].message, "port gone");
}

}  // namespace
