// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/adapters/FrameExtents.h"

// Windows places a window by its frame itself: there is no X11 manager to ask.
std::optional<QMargins> WindowFrameExtents(const QWidget& /*window*/) {
    return std::nullopt;
}
