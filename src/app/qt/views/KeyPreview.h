// SPDX-License-Identifier: GPL-3.0-or-later
// The window's key preview: a key the focused control acts on itself
// (Return, Space, Shift+Return: Control::TakesKey) goes to that control;
// every other character typed anywhere in the window goes to the window's
// key handler and is consumed there, so that no control receives it. Keys
// that produce no character (arrows, function keys, Tab) go on to the
// focused control. A held key acts once: the keyboard's repeats of it are
// dropped, and its real release is told to the release handler.
#pragma once

#include <QObject>
#include <functional>
#include <optional>

#include "controls/Types.h"

#include "eventloop/HandlerGuard.h"

class QKeyEvent;
class QWidget;

// The 8-bit character a key press types, if it types one: exactly one
// character of code below 256. Enter gives 13, Backspace 8, Escape 27; Tab,
// Delete and keys held with Alt type none.
bool TypedCharacter(const QKeyEvent& event, char& character);

// The control key a key press stands for, if it stands for one.
std::optional<ControlKey> ControlKeyOf(const QKeyEvent& event);

class KeyPreview : public QObject {
    Q_OBJECT
  public:
    using Handler = std::function<void(char& key)>;
    // The key's character, or 0 when the window lost the keyboard while
    // keys may still be held.
    using ReleaseHandler = std::function<void(char key)>;

    // Watches every key press of the application that is meant for the
    // window or for a popup opened from it.
    KeyPreview(QWidget& window, HandlerGuard& guard, Handler handler, ReleaseHandler release = {});
    ~KeyPreview() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    enum class Target { Window, Popup, Elsewhere };
    Target TargetOf(QObject* watched) const;
    bool OnKeyPress(QObject* watched, const QKeyEvent& event, Target target);
    void OnKeyRelease(const QKeyEvent& event);

    QWidget& window_;
    HandlerGuard& guard_;
    Handler handler_;
    ReleaseHandler release_;
};
