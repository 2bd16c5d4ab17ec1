// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/adapters/X11FrameExtents.h"

// Windows places a window by its frame itself: there is no X11 manager to ask.
std::optional<QMargins> X11FrameExtents(const QWidget& /*window*/) {
    return std::nullopt;
}
