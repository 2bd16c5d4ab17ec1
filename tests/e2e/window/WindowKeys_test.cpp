// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop keys of the real window on the private JACK server: the space
// bar plays and stops as the lamps say, with the bytes at the peer, and
// Ctrl+Q ends the run as closing the window does; Tab reaches every control,
// and Return, Space, Shift+Return and the menu keys act on the focused one;
// a held wind key steps at the jog's pace whatever the keyboard repeats.
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QtTest/QTest>

#include <algorithm>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "WindowE2e.h"
#include "app/qt/views/ViewFactory.h"
#include "support/TabOrder.h"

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

// The key as the window system delivers it: to the widget with the focus,
// or to the window when no control has it.
void Deliver(QWidget& window, QEvent::Type type, Qt::Key key,
             Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {},
             bool autoRepeat = false) {
    QWidget* focused = QApplication::focusWidget();
    QKeyEvent event(type, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(focused != nullptr ? focused : &window, &event);
}

void Press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
           const QString& text = {}) {
    Deliver(window, QEvent::KeyPress, key, modifiers, text);
    Deliver(window, QEvent::KeyRelease, key, modifiers, text);
}

class TheWindowFromTheKeyboard : public WindowE2e {
  protected:
    void StartActive() {
        ASSERT_NO_FATAL_FAILURE(StartOnPeer());
        app->Window().activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&app->Window()));
    }

    // The control that has the focus now; nullptr for none.
    const Control* Focused() const { return ControlOfView(QApplication::focusWidget()); }

    // Tabs from the window's face until the control has the focus.
    void FocusByTab(const Control& control) {
        app->Window().setFocus(Qt::OtherFocusReason);
        for (std::size_t i = 0; i < Controller().controls.tabOrder.size(); ++i) {
            Press(app->Window(), Qt::Key_Tab);
            if (Focused() == &control) {
                return;
            }
        }
        FAIL() << "Tab never reaches " << control.Name();
    }

    // What the peer received after the first count messages, once no more
    // come for a moment.
    std::vector<Bytes> ReceivedAfter(std::size_t count) {
        std::size_t seen = peer.Received().size();
        while (RunWithin(300, [&] { return peer.Received().size() != seen; })) {
            seen = peer.Received().size();
        }
        const std::vector<Bytes> all = peer.Received();
        return {all.begin() + static_cast<std::ptrdiff_t>(std::min(count, all.size())), all.end()};
    }
};

// Tab visits every control in reading order, each with a visible focus:
// the transport, the ports, the tracks, CONFIGURATION and the commands,
// then each ">" with its memory; from the last it comes round again, and
// Shift+Tab goes back.
TEST_F(TheWindowFromTheKeyboard, TabsThroughEveryControlInReadingOrder) {
    ASSERT_NO_FATAL_FAILURE(StartActive());
    EXPECT_EQ(Focused(), nullptr) << "a control has the focus at the start";
    const std::vector<std::string> expected = ExpectedTabOrder();
    std::vector<std::string> visited;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        Press(app->Window(), Qt::Key_Tab);
        const Control* focused = Focused();
        visited.push_back(focused != nullptr ? focused->Name() : "(none)");
        if (focused == nullptr) {
            continue;
        }
        // The focus shows: the view draws otherwise than once it has gone.
        QWidget& view = View(*focused);
        const QImage withFocus = view.grab().toImage();
        QWidget* holder = QApplication::focusWidget();
        holder->clearFocus();
        EXPECT_NE(view.grab().toImage(), withFocus) << focused->Name() << " shows no focus";
        holder->setFocus(Qt::TabFocusReason);
    }
    EXPECT_EQ(visited, expected);
    Press(app->Window(), Qt::Key_Tab);
    EXPECT_EQ(Focused(), &Controller().controls.transport.rewind);
    Press(app->Window(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(Focused(), &Controller().controls.locates.memories[6]);
}

// What Return, Space, Shift+Return and the Menu key do on a focused
// control, with the bytes at the peer (HD24, the position at zero, memory 2
// at 00:00:10.00, REMOTE with no LIRC server to reach): the bytes of the
// control's click, or of its double click (REC) or right press (STOP, the
// maker's unthread), never the keypad's.
struct KeyOnControl {
    const char* name;
    std::function<const Control&(WindowControls&)> control;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    std::vector<Bytes> sent;
    // The object name of the popup the key opens, and the commands it holds
    // when it is a menu.
    std::string popup = {};
    std::vector<std::string> menu = {};
};

class KeysOnTheFocusedControl : public TheWindowFromTheKeyboard,
                                public ::testing::WithParamInterface<KeyOnControl> {};

TEST_P(KeysOnTheFocusedControl, ActAsTheControlSays) {
    const KeyOnControl& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartActive());
    app->Guard().Run([this] { Controller().locates.SetTime(1, 10'000); });
    const Control& control = c.control(Controller().controls);
    ASSERT_NO_FATAL_FAILURE(FocusByTab(control));
    const std::size_t before = ReceivedAfter(0).size();
    const QString text = c.key == Qt::Key_Space    ? QStringLiteral(" ")
                         : c.key == Qt::Key_Return ? QStringLiteral("\r")
                                                   : QString();
    Press(app->Window(), c.key, c.modifiers, text);
    QWidget* popup = nullptr;
    if (!c.popup.empty()) {
        EXPECT_TRUE(RunWithin(5000, [&] { return (popup = QApplication::activePopupWidget()); }))
            << "no popup opened";
    }
    EXPECT_EQ(ReceivedAfter(before), c.sent);
    if (popup != nullptr) {
        std::vector<std::string> commands;
        if (auto* menu = qobject_cast<QMenu*>(popup)) {
            EXPECT_EQ(menu->objectName().toStdString(), c.popup);
            for (QAction* action : menu->actions()) {
                commands.push_back(action->text().toStdString());
            }
        }
        EXPECT_EQ(commands, c.menu);
        popup->close();
    }
    EXPECT_EQ(Focused(), &control) << "the key moved the focus";
}

const Bytes Play = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};

Bytes LocateTo(std::uint8_t seconds) {
    return {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01, 0x60, 0x00, seconds, 0x00, 0x00, 0xF7};
}

// The arming of the 24-track machine at device 0: five bitmap bytes.
Bytes Arming(std::uint8_t r0, std::uint8_t r1 = 0, std::uint8_t r2 = 0, std::uint8_t r3 = 0,
             std::uint8_t r4 = 0) {
    return {0xF0, 0x7F, 0x00, 0x06, 0x40, 0x07, 0x4F, 0x05, r0, r1, r2, r3, r4, 0xF7};
}

using W = WindowControls;
const auto Rewind = [](W& w) -> const Control& { return w.transport.rewind; };
const auto Stop = [](W& w) -> const Control& { return w.transport.stop; };
const auto Record = [](W& w) -> const Control& { return w.transport.record; };
const auto OutputSelector = [](W& w) -> const Control& { return w.ports.output; };
const auto Track1 = [](W& w) -> const Control& { return w.tracks.buttons[0]; };
const auto Config = [](W& w) -> const Control& { return w.configChoice; };
const auto AllInput = [](W& w) -> const Control& { return w.commands.allInput; };
const auto Remote = [](W& w) -> const Control& { return w.commands.remote; };
const auto Memory2 = [](W& w) -> const Control& { return w.locates.memories[1]; };
const auto Capture2 = [](W& w) -> const Control& { return w.locates.capture[1]; };

INSTANTIATE_TEST_SUITE_P(
    Keys, KeysOnTheFocusedControl,
    ::testing::Values(
        KeyOnControl{"ReturnOnRewindStepsBack", Rewind, Qt::Key_Return, {}, {LocateTo(0)}},
        KeyOnControl{"SpaceOnStopStops", Stop, Qt::Key_Space, {}, {Pause}},
        KeyOnControl{"ShiftReturnOnStopUnthreads",
                     Stop,
                     Qt::Key_Return,
                     Qt::ShiftModifier,
                     {{0xF0, 0x00, 0x00, 0x0E, 0x08, 0x7F, 0x14, 0xF7}}},
        KeyOnControl{"ReturnOnRecordRecordsNothing", Record, Qt::Key_Return, {}, {}},
        KeyOnControl{"ShiftReturnOnRecordRecords",
                     Record,
                     Qt::Key_Return,
                     Qt::ShiftModifier,
                     {{0xF0, 0x7F, 0x7F, 0x06, 0x06, 0xF7}}},
        KeyOnControl{"SpaceOnASelectorOpensItsList", OutputSelector, Qt::Key_Space, {}, {}, "list"},
        KeyOnControl{
            "ReturnOnASelectorOpensItsList", OutputSelector, Qt::Key_Return, {}, {}, "list"},
        KeyOnControl{"SpaceOnATrackArmsIt", Track1, Qt::Key_Space, {}, {Arming(0x20)}},
        KeyOnControl{"SpaceOnConfigurationKeepsIt", Config, Qt::Key_Space, {}, {}},
        KeyOnControl{"MenuOnConfiguration",
                     Config,
                     Qt::Key_Menu,
                     {},
                     {},
                     "ConfigChoice.Menu",
                     {"MMC Device IDs\u2026"}},
        KeyOnControl{"ReturnOnASwitchAsksForIt",
                     AllInput,
                     Qt::Key_Return,
                     {},
                     {{0xF0, 0x7F, 0x7F, 0x06, 0x40, 0x03, 0x50, 0x01, 0x01, 0xF7}}},
        KeyOnControl{"ShiftF10OnRemote",
                     Remote,
                     Qt::Key_F10,
                     Qt::ShiftModifier,
                     {},
                     "Remote.Menu",
                     {"Web Remote\u2026", "Revoke Web Pairings"}},
        KeyOnControl{"MenuOnRemote",
                     Remote,
                     Qt::Key_Menu,
                     {},
                     {},
                     "Remote.Menu",
                     {"Web Remote\u2026", "Revoke Web Pairings"}},
        KeyOnControl{"ReturnOnAMemoryLocatesThere", Memory2, Qt::Key_Return, {}, {LocateTo(10)}},
        KeyOnControl{"SpaceOnAMemoryPlays", Memory2, Qt::Key_Space, {}, {Play}},
        KeyOnControl{
            "MenuOnAMemory", Memory2, Qt::Key_Menu, {}, {}, "Memory2.Menu", {"Name\u2026"}},
        KeyOnControl{"ReturnOnCaptureSendsNothing", Capture2, Qt::Key_Return, {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

// ">" takes the position into its memory from Return as from a click; the
// memory's Return then locates there.
TEST_F(TheWindowFromTheKeyboard, CapturesAndLocatesFromReturn) {
    ASSERT_NO_FATAL_FAILURE(StartActive());
    // The recorder tells 00:00:20.00.
    peer.Send({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x60, 0x00, 0x14, 0x00, 0xF7});
    ASSERT_TRUE(RunWithin(5000, [this] { return ShownTime() == "00:00:20.00"; }));
    ASSERT_NO_FATAL_FAILURE(FocusByTab(Controller().controls.locates.capture[3]));
    Press(app->Window(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(Controller().locates.Time(3), 20'000);
    Press(app->Window(), Qt::Key_Tab);
    const std::size_t before = ReceivedAfter(0).size();
    Press(app->Window(), Qt::Key_Return, Qt::NoModifier, "\r");
    EXPECT_EQ(ReceivedAfter(before), std::vector<Bytes>{LocateTo(20)});
}

// "/" held for 1.1 s with the keyboard's auto-repeat, as X11 sends it: a
// repeated release and press every 33 ms after a first 500 ms. The wind
// steps at its press and then once every 200 ms, whatever the keyboard's
// rate: six LOCATEs, five when a step comes late on a loaded machine.
TEST_F(TheWindowFromTheKeyboard, WindsAtTheJogsPaceWhileSlashIsHeld) {
    ASSERT_NO_FATAL_FAILURE(StartActive());
    // From 01:00:00.00, so that no step reaches zero.
    peer.Send({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x00, 0x00, 0x00, 0xF7});
    ASSERT_TRUE(RunWithin(5000, [this] { return ShownTime() == "01:00:00.00"; }));
    const std::size_t before = ReceivedAfter(0).size();
    QElapsedTimer held;
    held.start();
    Deliver(app->Window(), QEvent::KeyPress, Qt::Key_Slash, Qt::NoModifier, "/");
    RunWithin(500, [] { return false; });
    int repeats = 0;
    while (held.elapsed() < 1100) {
        Deliver(app->Window(), QEvent::KeyRelease, Qt::Key_Slash, Qt::NoModifier, "/", true);
        Deliver(app->Window(), QEvent::KeyPress, Qt::Key_Slash, Qt::NoModifier, "/", true);
        ++repeats;
        RunWithin(33, [] { return false; });
    }
    Deliver(app->Window(), QEvent::KeyRelease, Qt::Key_Slash, Qt::NoModifier, "/");
    const qint64 heldMs = held.elapsed();
    const std::vector<Bytes> sent = ReceivedAfter(before);
    std::size_t locates = 0;
    for (const Bytes& message : sent) {
        locates += message.size() > 4 && message[4] == 0x44 ? 1 : 0;
    }
    std::cout << "held " << heldMs << " ms, " << repeats << " repeats: " << locates << " LOCATEs\n";
    EXPECT_EQ(locates, sent.size()) << "something other than LOCATE went out";
    EXPECT_GE(locates, 5u);
    EXPECT_LE(locates, static_cast<std::size_t>(heldMs / 200 + 1));
    EXPECT_EQ(sent.front(), (Bytes{0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01, 0x60, 0x3B, 0x00, 0x00,
                                   0x00, 0xF7}));
}

}  // namespace
