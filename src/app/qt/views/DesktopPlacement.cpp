// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/DesktopPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include "app/qt/adapters/FrameExtents.h"

void PlaceOnDesktop(QWidget& window, const std::optional<QPoint>& frameAt) {
    const QScreen* desktop =
        window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (desktop == nullptr) {
        return;
    }
    const auto cornerFor = [&](const QSize& framed) {
        if (frameAt && QGuiApplication::screenAt(*frameAt) != nullptr) {
            return *frameAt;
        }
        return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, framed,
                                   desktop->availableGeometry())
            .topLeft();
    };
    // Before the window is mapped an X11 manager has not put its frame
    // around it yet, so frameGeometry() is the bare window; the manager can
    // tell the frame it will add. The client area is then placed inside the
    // frame: for a window placed after it exists, Qt asks the manager for
    // static gravity, which leaves the client area where it is asked to be
    // with the frame around it. setGeometry() rather than move(), which
    // offsets by whatever frame Qt believes in at the time.
    if (const std::optional<QMargins> frame = WindowFrameExtents(window)) {
        const QPoint corner = cornerFor(window.size().grownBy(*frame));
        window.setGeometry(QRect(corner + QPoint(frame->left(), frame->top()), window.size()));
        return;
    }
    window.move(cornerFor(window.frameGeometry().size()));
}
