// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/KeyPreview.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QWidget>

// Filters events at the application object, and so sees a key press before the widget it is meant
// for. A press passes on untouched unless TargetOf() places it in the window or one of its popups
// and TypedCharacter() finds a character in it. What remains goes to the handler through the guard
// and is consumed.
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
    if (text.size() != 1 || text.at(0).unicode() >= 256) {
        return false;
    }
    // The byte is kept as it is: code 233 reads as -23 where char is signed.
    character = static_cast<char>(static_cast<unsigned char>(text.at(0).unicode()));
    return true;
}

KeyPreview::KeyPreview(QWidget& window, HandlerGuard& guard, Handler handler)
    : window_(window), guard_(guard), handler_(std::move(handler)) {
    QCoreApplication::instance()->installEventFilter(this);
}

KeyPreview::~KeyPreview() {
    // The application object may already be gone, and its filters with it.
    if (QCoreApplication::instance() != nullptr) {
        QCoreApplication::instance()->removeEventFilter(this);
    }
}

KeyPreview::Target KeyPreview::TargetOf(QObject* watched) const {
    // Qt also sends a key press to the QWindow behind the widgets; that one has to pass, or it
    // would be handled before its widget is known.
    if (!watched->isWidgetType()) {
        return Target::Elsewhere;
    }
    QWidget* top = static_cast<QWidget*>(watched)->window();
    if (top == &window_) {
        return Target::Window;
    }
    // Climbs through popups opened from popups until it meets the window or runs out of parents.
    while (top != nullptr && top->windowType() == Qt::Popup && top->parentWidget() != nullptr) {
        top = top->parentWidget()->window();
        if (top == &window_) {
            return Target::Popup;
        }
    }
    return Target::Elsewhere;
}

bool KeyPreview::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    const Target target = TargetOf(watched);
    if (target == Target::Elsewhere) {
        return false;
    }
    char key = 0;
    if (!TypedCharacter(*static_cast<QKeyEvent*>(event), key)) {
        return false;
    }
    // An open drop-down list keeps Enter and Escape, which pick or close it.
    if (target == Target::Popup && (key == 13 || key == 27)) {
        return false;
    }
    guard_.Run([this, &key] { handler_(key); });
    // The handler may change key, but the press is consumed either way.
    return true;
}
