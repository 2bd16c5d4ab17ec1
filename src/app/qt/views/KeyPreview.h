// SPDX-License-Identifier: GPL-3.0-or-later
// The window's key preview: every character typed anywhere in the window
// goes to the window's key handler first and is consumed there, so that no
// control ever receives a typed character. Keys that produce no character
// (arrows, function keys, Tab) go on to the focused control.
#pragma once

#include <QObject>
#include <functional>

#include "eventloop/HandlerGuard.h"

class QKeyEvent;
class QWidget;

// The 8-bit character a key press types, if it types one: exactly one
// character of code below 256. Enter gives 13, Backspace 8, Escape 27; Tab,
// Delete and keys held with Alt type none.
bool TypedCharacter(const QKeyEvent& event, char& character);

class KeyPreview : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<void(char& key)>;

    // Watches every key press of the application that is meant for the
    // window or for a popup opened from it.
    KeyPreview(QWidget& window, HandlerGuard& guard, Handler handler);
    ~KeyPreview() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Target { Window, Popup, Elsewhere };
    Target TargetOf(QObject* watched) const;

    QWidget& window_;
    HandlerGuard& guard_;
    Handler handler_;
};
