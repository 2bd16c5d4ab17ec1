// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/WindowZoom.h"

#include <QGuiApplication>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <algorithm>

#include "app/qt/views/MainWindow.h"
#include "app/qt/views/ViewScale.h"

namespace {

// The window owns the shortcuts, while the zoom object is the receiver, so Qt drops the
// connections when either of them is destroyed.
void OnKeys(MainWindow& window, std::initializer_list<QKeySequence> keys, WindowZoom* zoom,
            void (WindowZoom::*step)()) {
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, &window);
        QObject::connect(shortcut, &QShortcut::activated, zoom, step);
    }
}

}  // namespace

WindowZoom::WindowZoom(MainWindow& window) : window_(window) {
    OnKeys(window, {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
           this, &WindowZoom::ZoomIn);
    OnKeys(window, {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, this, &WindowZoom::ZoomOut);
    OnKeys(window, {QKeySequence(Qt::CTRL | Qt::Key_0)}, this, &WindowZoom::ZoomReset);
}

void WindowZoom::ZoomIn() {
    const int now = window_.ScalePercent();
    // Goes to the next multiple of the step, even from a size in between: 110 and 100 both lead to
    // 125, and 125 leads to 150. The screen's limit may cut that short.
    const int target = std::min((now / StepPercent + 1) * StepPercent, RoomOnScreen());
    // A window already at or past the screen's limit gets a target no larger than its present
    // scale. Without this test the key for larger would shrink it.
    if (target > now) {
        ZoomTo(target);
    }
}

void WindowZoom::ZoomOut() {
    // Taking one off first makes an exact multiple step down as well: 125 gives 124 / 25 = 4 and
    // so 100, just as 110 does. ZoomTo raises a result below the smallest scale.
    ZoomTo(((window_.ScalePercent() - 1) / StepPercent) * StepPercent);
}

void WindowZoom::ZoomReset() {
    ZoomTo(WindowPlacement::MinScalePercent);
}

int WindowZoom::RoomOnScreen() const {
    const QScreen* screen =
        window_.screen() != nullptr ? window_.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return WindowPlacement::MaxScalePercent;
    }
    // The layout fills only the area inside the frame, so the frame's share is taken off the
    // screen before the scale is fitted.
    const QSize frame = window_.frameGeometry().size() - window_.size();
    return FittingScale(screen->availableGeometry().size() - frame, MainWindow::LayoutSize());
}

void WindowZoom::ZoomTo(int percent) {
    const int bounded =
        std::clamp(percent, WindowPlacement::MinScalePercent, WindowPlacement::MaxScalePercent);
    // The normal state has to come back first, so that the new size applies to a window that is
    // neither maximized nor full screen.
    if (window_.isMaximized() || window_.isFullScreen()) {
        window_.showNormal();
    }
    window_.resize(Scaled(MainWindow::LayoutSize().width(), bounded),
                   Scaled(MainWindow::LayoutSize().height(), bounded));
}
