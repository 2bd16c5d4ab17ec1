// SPDX-License-Identifier: GPL-3.0-or-later
// The window's key preview: typed characters go to the key interpreter
// wherever the focus is, from the main keyboard and the keypad alike; keys
// that type no character go on to the focused control.
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QtTest/QTest>
#include <string>

#include "GuiFixture.h"
#include "app/qt/views/KeyPreview.h"
#include "app/qt/views/SpinEditView.h"

namespace {

// Tests the key preview in two steps: first the mapping from a key event to a typed character, by
// a table and without a window, then the path of keys through the real window. There a locate
// memory has the focus while digits are typed, and the test compares the time display, the
// memory's text and the MIDI bytes sent. A last test types into a field outside the window, which
// must keep its key.
struct Typed {
    const char* name;
    Qt::Key key;
    QString text;
    Qt::KeyboardModifiers modifiers;
    // The expected return value of TypedCharacter; when false, the character below is not compared
    // and its 0 is only a filler.
    bool types;
    char character;
};

class KeyPresses : public ::testing::TestWithParam<Typed> {};

TEST_P(KeyPresses, MapToTheirTypedCharacters) {
    const Typed& t = GetParam();
    const QKeyEvent event(QEvent::KeyPress, t.key, t.modifiers, t.text);
    char c = 0;
    EXPECT_EQ(TypedCharacter(event, c), t.types);
    if (t.types) {
        EXPECT_EQ(c, t.character);
    }
}

// Text alone does not decide: Tab, Delete and Alt+A carry a character and still must not count as
// typed. U+00E9 fits into one byte and is passed on, U+20AC does not and is refused. The cast on
// 0xE9 keeps the comparison right whether char is signed or not.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyPresses,
    ::testing::Values(Typed{"Digit", Qt::Key_5, "5", Qt::NoModifier, true, '5'},
                      Typed{"KeypadDigit", Qt::Key_5, "5", Qt::KeypadModifier, true, '5'},
                      Typed{"KeypadPlus", Qt::Key_Plus, "+", Qt::KeypadModifier, true, '+'},
                      Typed{"Return", Qt::Key_Return, "\r", Qt::NoModifier, true, 13},
                      Typed{"KeypadEnter", Qt::Key_Enter, "\r", Qt::KeypadModifier, true, 13},
                      Typed{"Backspace", Qt::Key_Backspace, "\b", Qt::NoModifier, true, 8},
                      Typed{"Escape", Qt::Key_Escape, "\x1b", Qt::NoModifier, true, 27},
                      Typed{"Latin1Letter", Qt::Key_Eacute, QString(QChar(0xE9)), Qt::NoModifier,
                            true, static_cast<char>(0xE9)},
                      Typed{"BeyondLatin1", Qt::Key_unknown, QString(QChar(0x20AC)), Qt::NoModifier,
                            false, 0},
                      Typed{"Tab", Qt::Key_Tab, "\t", Qt::NoModifier, false, 0},
                      Typed{"Delete", Qt::Key_Delete, "\x7f", Qt::NoModifier, false, 0},
                      Typed{"Arrow", Qt::Key_Up, "", Qt::NoModifier, false, 0},
                      Typed{"FunctionKey", Qt::Key_F5, "", Qt::NoModifier, false, 0},
                      Typed{"AltLetter", Qt::Key_A, "a", Qt::AltModifier, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

class TheKeyPreview : public GuiFixture,
                      public ::testing::WithParamInterface<Qt::KeyboardModifier> {
  protected:
    // Joins the texts the four labels show, so it checks what the user sees and not only the
    // controller's state.
    QString Time() {
        auto text = [this](const Label& l) { return qobject_cast<QLabel*>(&View(l))->text(); };
        return text(Controller().controls.timecode.hours) + ":" +
               text(Controller().controls.timecode.minutes) + ":" +
               text(Controller().controls.timecode.seconds) + "." +
               text(Controller().controls.timecode.frames);
    }
};

// Direct time entry from the keypad or the main keyboard, typed while a
// locate memory has the focus: the interpreter gets every key the memory
// has no use for, the memory none of them.
TEST_P(TheKeyPreview, PassesTypedKeysToTheInterpreterWhereverTheFocusIs) {
    const Qt::KeyboardModifier modifier = GetParam();
    OpenOutput();
    SpinEditView& memory =
        *qobject_cast<SpinEditView*>(&View(Controller().controls.locates.memories[0]));
    memory.Field()->setFocus();
    // The keys are sent to the memory's own field, so they would change its text if the preview
    // did not take them first.
    QWidget* target = memory.Field();
    for (Qt::Key k : {Qt::Key_0, Qt::Key_1, Qt::Key_2, Qt::Key_3}) {
        QTest::keyClick(target, k, modifier);
    }
    EXPECT_TRUE(Controller().keys.InDirectEntry());
    // The digits 0, 1, 2, 3 read as minute 01 and second 23; hours and frames stay at 00.
    EXPECT_EQ(Time(), "00:01:23.00");
    EXPECT_EQ(memory.Field()->text(), "00:00:00.00");

    // Drops whatever was sent so far, so that the comparison below sees only what ending the entry
    // sends.
    midi.sent.clear();
    // Return is the memory's own key (it locates to the memory); "*" ends
    // the entry.
    QTest::keyClick(target, Qt::Key_Asterisk, modifier);
    EXPECT_FALSE(Controller().keys.InDirectEntry());
    // An MMC LOCATE to the time entered: after 44 06 01 come hours, minutes, seconds, frames and
    // subframes. 0x60 holds the frame rate code in its upper bits and hour 0 in the lower five,
    // 0x01 is minute 1 and 0x17 is second 23.
    const Bytes locate = {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01,
                          0x60, 0x01, 0x17, 0x00, 0x00, 0xF7};
    EXPECT_EQ(midi.SentBytes(), std::vector<Bytes>{locate});
}

// Runs the whole entry twice, with and without the keypad modifier, and expects the same result.
INSTANTIATE_TEST_SUITE_P(Keyboards, TheKeyPreview,
                         ::testing::Values(Qt::NoModifier, Qt::KeypadModifier),
                         [](const ::testing::TestParamInfo<Qt::KeyboardModifier>& info) {
                             return std::string(info.param == Qt::KeypadModifier ? "Keypad"
                                                                                 : "Main");
                         });

using KeysOutsideTheWindow = GuiFixture;

// Checks both ends: the character arrives in the foreign field, and the program's interpreter is
// not left waiting for a second key.
TEST_F(KeysOutsideTheWindow, AreLeftAlone) {
    QLineEdit elsewhere;
    elsewhere.show();
    QTest::keyClicks(&elsewhere, "0");
    EXPECT_EQ(elsewhere.text(), "0");
    EXPECT_FALSE(Controller().keys.AwaitsSecondKey());
}

}  // namespace
