// SPDX-License-Identifier: GPL-3.0-or-later
// The window from the keyboard alone, in process on every system (Linux and,
// under Wine, Windows): Tab reaches every control in reading order; on the
// focused control Return, Space and the Menu key act there instead of on the
// transport; a held "/" steps at the jog's pace through the keyboard's
// auto-repeat.
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QtTest/QTest>

#include <string>
#include <vector>

#include "GuiFixture.h"
#include "app/qt/views/ViewFactory.h"
#include "support/MmcBytes.h"
#include "support/TabOrder.h"

namespace {

class TheKeyboard : public GuiFixture {
  protected:
    void SetUp() override {
        GuiFixture::SetUp();
        OpenOutput();
        Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&Window()));
    }

    // The key as the window system delivers it: to the focused widget.
    void Deliver(QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers modifiers = {},
                 const QString& text = {}, bool autoRepeat = false) {
        QWidget* focused = QApplication::focusWidget();
        QKeyEvent event(type, key, modifiers, text, autoRepeat);
        QApplication::sendEvent(focused != nullptr ? focused : &Window(), &event);
    }
    void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}, const QString& text = {}) {
        Deliver(QEvent::KeyPress, key, modifiers, text);
        Deliver(QEvent::KeyRelease, key, modifiers, text);
    }
    const Control* Focused() const { return ControlOfView(QApplication::focusWidget()); }
    void FocusByTab(const Control& control) {
        for (std::size_t i = 0; i < Controller().controls.tabOrder.size(); ++i) {
            Press(Qt::Key_Tab);
            if (Focused() == &control) {
                return;
            }
        }
        FAIL() << "Tab never reaches " << control.Name();
    }
};

TEST_F(TheKeyboard, TabsThroughEveryControlInReadingOrder) {
    EXPECT_EQ(Focused(), nullptr);
    const std::vector<std::string> expected = ExpectedTabOrder();
    std::vector<std::string> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Press(Qt::Key_Tab);
        visited.push_back(Focused() != nullptr ? Focused()->Name() : "(none)");
    }
    EXPECT_EQ(visited, expected);
}

// Space on a selector opens its list and sends nothing; on a memory, which
// has no use for it, it plays; Return there locates to the memory; the Menu
// key opens REMOTE's menu.
TEST_F(TheKeyboard, ActsOnTheFocusedControlFirst) {
    WindowControls& c = Controller().controls;
    ASSERT_NO_FATAL_FAILURE(FocusByTab(c.ports.output));
    midi.sent.clear();
    Press(Qt::Key_Space, {}, " ");
    QWidget* list = QApplication::activePopupWidget();
    ASSERT_NE(list, nullptr) << "Space opened no list";
    list->close();
    EXPECT_TRUE(midi.SentBytes().empty());

    app->Guard().Run([&] { Controller().locates.SetTime(1, 10'000); });
    ASSERT_NO_FATAL_FAILURE(FocusByTab(c.locates.memories[1]));
    Press(Qt::Key_Return, {}, "\r");
    Press(Qt::Key_Space, {}, " ");
    EXPECT_EQ(midi.SentBytes(), (std::vector<Bytes>{Locate(0, 0, 10, 0), Mmc(0x03)}));

    ASSERT_NO_FATAL_FAILURE(FocusByTab(c.commands.remote));
    Press(Qt::Key_Menu);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << "the Menu key opened no menu";
    EXPECT_EQ(menu->objectName(), "Remote.Menu");
    menu->close();
}

// "/" held for 1.1 s with auto-repeat every 33 ms after 500 ms.
TEST_F(TheKeyboard, WindsAtTheJogsPaceWhileSlashIsHeld) {
    app->Guard().Run([&] { Controller().model.SetPosition({1, 0, 0, 0}); });
    midi.sent.clear();
    QElapsedTimer held;
    held.start();
    Deliver(QEvent::KeyPress, Qt::Key_Slash, {}, "/");
    QTest::qWait(500);
    while (held.elapsed() < 1100) {
        Deliver(QEvent::KeyRelease, Qt::Key_Slash, {}, "/", true);
        Deliver(QEvent::KeyPress, Qt::Key_Slash, {}, "/", true);
        QTest::qWait(33);
    }
    Deliver(QEvent::KeyRelease, Qt::Key_Slash, {}, "/");
    const qint64 heldMs = held.elapsed();
    QTest::qWait(400);
    const std::vector<Bytes> sent = midi.SentBytes();
    EXPECT_GE(sent.size(), 5u);
    EXPECT_LE(sent.size(), static_cast<std::size_t>(heldMs / 200 + 1));
    for (const Bytes& message : sent) {
        EXPECT_EQ(message.size() > 4 ? message[4] : 0, 0x44) << "not a LOCATE";
    }
}

}  // namespace
