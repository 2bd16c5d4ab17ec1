// SPDX-License-Identifier: GPL-3.0-or-later
// Where a top-level window first stands on the desktop.
#pragma once

#include <QPoint>
#include <optional>

class QWidget;

// Places a window that is about to be shown for the first time, at the size
// it has: its frame's top-left corner at frameAt when that lies on one of
// the current screens, else its frame centred on the desktop.
void PlaceOnDesktop(QWidget& window, const std::optional<QPoint>& frameAt);
