// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/WindowPlacement.h"

#include <algorithm>
#include <cstdint>

namespace {

WindowPlacement ReadWindowPlacement(SettingsFile& file) {
    WindowPlacement placement;
    const auto left = file.ReadAs<std::int32_t>("WindowLeft");
    const auto top = file.ReadAs<std::int32_t>("WindowTop");
    // A position needs both coordinates: with 40 stored as "WindowLeft" and "WindowTop" missing or
    // a string, it stays unset.
    if (left && top) {
        placement.position = WindowPosition{*left, *top};
    }
    if (const auto scale = file.ReadAs<std::int32_t>("WindowScale")) {
        // A stored 500 becomes 300 and a stored 20 becomes 100.
        placement.scalePercent =
            std::clamp(*scale, WindowPlacement::MinScalePercent, WindowPlacement::MaxScalePercent);
    }
    return placement;
}

}  // namespace

void SavedWindowPlacement::Restore(SettingsFile& file) {
    placement_ = ReadWindowPlacement(file);
}

void SavedWindowPlacement::Save(SettingsFile& file) {
    // Read through the same clamping as the restore: a stored 500 compares as 300, so an unchanged
    // scale of 300 leaves the 500 in the file.
    const WindowPlacement kept = ReadWindowPlacement(file);
    // Both coordinates are written even when one differs, so the stored pair stays whole.
    if (placement_.position && placement_.position != kept.position) {
        file.Write("WindowLeft", std::int32_t{placement_.position->left});
        file.Write("WindowTop", std::int32_t{placement_.position->top});
    }
    if (placement_.scalePercent != kept.scalePercent) {
        file.Write("WindowScale", std::int32_t{placement_.scalePercent});
    }
}
