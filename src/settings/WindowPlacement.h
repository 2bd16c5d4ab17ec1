// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window stands on the desktop and how large it is drawn, kept
// between runs in the settings file as "WindowLeft" and "WindowTop" (the
// frame's top-left corner in desktop pixels) and "WindowScale" (per cent of
// the layout's own size).
#pragma once

#include <optional>

#include "settings/SettingsFile.h"

struct WindowPosition {
    int left = 0;
    int top = 0;
    bool operator==(const WindowPosition&) const = default;
};

struct WindowPlacement {
    static constexpr int MinScalePercent = 100;
    static constexpr int MaxScalePercent = 300;

    // Unset until the window has stood somewhere, or when none was kept.
    std::optional<WindowPosition> position;
    int scalePercent = MinScalePercent;
};

// The placement from the last loading of the file: no position unless both
// members are integers, a scale limited to the bounds, 100 when there is
// none.
WindowPlacement ReadWindowPlacement(SettingsFile& file);
// Adds to the file's waiting writes what differs from what the file gives:
// a position only once there is one, so a window never shown, or shown
// where it would stand anyway, keeps what the file holds. Throws
// SettingsError, and drops every waiting write, when the file cannot hold
// them.
void WriteWindowPlacement(SettingsFile& file, const WindowPlacement& placement);
