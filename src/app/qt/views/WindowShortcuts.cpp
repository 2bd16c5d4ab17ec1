// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/WindowShortcuts.h"

#include <QShortcut>
#include <QWidget>

#include "app/qt/adapters/Guide.h"

// Ties two keys to the window: Ctrl+Q closes it, and F1 runs OpenGuide inside the guard. The
// places move into the F1 handler, while guard and opener are held by reference and must outlive
// it.
WindowShortcuts::WindowShortcuts(QWidget& window, HandlerGuard& guard,
                                 std::vector<std::filesystem::path> guidePlaces,
                                 GuideOpener& opener)
    : QObject(&window) {
    auto* quit = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q), &window);
    connect(quit, &QShortcut::activated, &window, &QWidget::close);
    auto* help = new QShortcut(QKeySequence(Qt::Key_F1), &window);
    connect(help, &QShortcut::activated, this, [&guard, &opener, places = std::move(guidePlaces)] {
        guard.Run([&places, &opener] { OpenGuide(places, opener); });
    });
}
