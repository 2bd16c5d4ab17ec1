// SPDX-License-Identifier: GPL-3.0-or-later
// The frame the window manager will put around a top-level window that is
// not mapped yet, so that the window can be placed by its frame before it is
// first seen. On Windows, which places a window by its frame itself
// (windows/FrameExtents.cpp), it gives nothing.
//
// On X11 (x11/FrameExtents.cpp) it asks the manager with the EWMH message
// _NET_REQUEST_FRAME_EXTENTS and reads its answer, the window's
// _NET_FRAME_EXTENTS, waiting at most FrameExtentsWait for it. Only where the program runs on X11
// and a manager that names both in _NET_SUPPORTED is running; otherwise, or without an answer in
// time, it gives nothing. Without a manager it costs two round trips to the X server and sends
// nothing.
#pragma once

#include <QMargins>
#include <chrono>
#include <optional>

class QWidget;

inline constexpr std::chrono::milliseconds FrameExtentsWait{100};

// The frame's left, top, right and bottom widths in the window's own
// (device-independent) pixels. window: a created top-level window not yet
// shown.
std::optional<QMargins> WindowFrameExtents(const QWidget& window);
