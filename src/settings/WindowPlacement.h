// SPDX-License-Identifier: GPL-3.0-or-later
// Where the window stands on the desktop and how large it is drawn, kept
// between runs in the settings file as "WindowLeft" and "WindowTop" (the
// frame's top-left corner in desktop pixels) and "WindowScale" (per cent of
// the layout's own size).
#pragma once

#include <optional>

#include "settings/SettingsFile.h"
#include "settings/SettingsMembers.h"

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

// The placement as a member of the settings file. A restore takes no
// position unless both members are integers, a scale limited to the
// bounds, 100 when there is none. The window's view keeps
// it up to date while the window stands on the desktop, and tells no
// change: a drag would write the file at every step. It goes with the next
// save of another member's change and with the save at the end. A save
// writes a position only once there is one, so a window never shown, or
// shown where it would stand anyway, keeps what the file holds.
class SavedWindowPlacement : public SettingsMembers {
  public:
    explicit SavedWindowPlacement(WindowPlacement& placement) : placement_(placement) {}

    void Restore(SettingsFile& file) override;
    void Save(SettingsFile& file) override;

  private:
    WindowPlacement& placement_;
};
