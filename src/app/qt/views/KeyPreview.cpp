// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/KeyPreview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

#include "app/qt/views/ViewFactory.h"

// Filters the events of the whole application and sorts each key press meant for the window or a
// popup opened from it. The focused control is asked first; otherwise a press that types a
// character goes to the handler and is consumed, and the rest goes on to its widget.
// TypedCharacter and ControlKeyOf translate the event, and TargetOf tells where it was heading.
// Handlers and control actions run through the guard, and releases are reported but never
// consumed.
bool TypedCharacter(const QKeyEvent& event, char& character) {
    switch (event.key()) {
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
        case Qt::Key_Delete:
            return false;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            character = 13;
            return true;
        case Qt::Key_Backspace:
            character = 8;
            return true;
        case Qt::Key_Escape:
            character = 27;
            return true;
        default:
            break;
    }
    if (event.modifiers() & Qt::AltModifier) {
        return false;
    }
    const QString text = event.text();
    // A modifier alone gives an empty text, and a character outside the 16-bit range gives two
    // units. A letter such as é (233) passes, the euro sign (8364) does not.
    if (text.size() != 1 || text.at(0).unicode() >= 256) {
        return false;
    }
    // The step through unsigned char keeps the bits of codes from 128 to 255; where char is
    // signed, 233 is stored as -23.
    character = static_cast<char>(static_cast<unsigned char>(text.at(0).unicode()));
    return true;
}

std::optional<ControlKey> ControlKeyOf(const QKeyEvent& event) {
    // The Enter key of the number pad carries KeypadModifier; without it, that key counts as a
    // plain Return.
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    switch (event.key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            if (modifiers == Qt::NoModifier) {
                return ControlKey::Return;
            }
            if (modifiers == Qt::ShiftModifier) {
                return ControlKey::ShiftReturn;
            }
            return std::nullopt;
        case Qt::Key_Space:
            if (modifiers == Qt::NoModifier) {
                return ControlKey::Space;
            }
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

KeyPreview::KeyPreview(QWidget& window, HandlerGuard& guard, Handler handler,
                       ReleaseHandler release)
    : window_(window), guard_(guard), handler_(std::move(handler)), release_(std::move(release)) {
    // A filter on the application object sees events before their receivers do, whichever widget
    // they go to, so eventFilter has to sort out those of other windows.
    QCoreApplication::instance()->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

KeyPreview::Target KeyPreview::TargetOf(QObject* watched) const {
    if (!watched->isWidgetType()) {
        return Target::Elsewhere;
    }
    QWidget* top = static_cast<QWidget*>(watched)->window();
    if (top == &window_) {
        return Target::Window;
    }
    // A popup is a top-level window of its own, so it is traced through its parents, also when one
    // popup opened another. A dialog is no popup and ends the climb, even if the window is its
    // parent.
    while (top != nullptr && top->windowType() == Qt::Popup && top->parentWidget() != nullptr) {
        top = top->parentWidget()->window();
        if (top == &window_) {
            return Target::Popup;
        }
    }
    return Target::Elsewhere;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            const Target target = TargetOf(watched);
            return target != Target::Elsewhere &&
                   OnKeyPress(watched, *static_cast<QKeyEvent*>(event), target);
        }
        case QEvent::KeyRelease:
            if (TargetOf(watched) != Target::Elsewhere) {
                OnKeyRelease(*static_cast<QKeyEvent*>(event));
            }
            return false;
        case QEvent::WindowDeactivate:
            // The releases of keys held now go to whatever window took the
            // keyboard.
            if (watched == &window_ && release_) {
                guard_.Run([this] { release_(0); });
            }
            return false;
        default:
            return false;
    }
}

bool KeyPreview::OnKeyPress(QObject* watched, const QKeyEvent& event, Target target) {
    if (target == Target::Window) {
        const std::optional<ControlKey> controlKey = ControlKeyOf(event);
        Control* focused = ControlOfView(static_cast<QWidget*>(watched));
        // A repeat of a key the control takes is consumed as well, or it would fall through to the
        // window's handler.
        if (controlKey && focused != nullptr && focused->TakesKey(*controlKey)) {
            if (!event.isAutoRepeat()) {
                guard_.Run([focused, &controlKey] { focused->PressKey(*controlKey); });
            }
            return true;
        }
    }
    char key = 0;
    if (!TypedCharacter(event, key)) {
        return false;
    }
    // An open drop-down list keeps Enter and Escape, which pick or close it.
    if (target == Target::Popup && (key == 13 || key == 27)) {
        return false;
    }
    if (!event.isAutoRepeat()) {
        guard_.Run([this, &key] { handler_(key); });
    }
    return true;
}

void KeyPreview::OnKeyRelease(const QKeyEvent& event) {
    char key = 0;
    // A character of code 0 is not reported, because 0 tells the release handler that the keyboard
    // was lost. Releases of keys a control took are reported too, so the handler can get one
    // without a press before it.
    if (event.isAutoRepeat() || !release_ || !TypedCharacter(event, key) || key == 0) {
        return;
    }
    guard_.Run([this, key] { release_(key); });
}
