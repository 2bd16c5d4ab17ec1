// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/WindowPlacement.h"

#include <algorithm>
#include <cstdint>
#include <variant>

namespace {

// Moves the window's position and scale between the settings file and a WindowPlacement. Writing
// compares with what the file gives and adds only the differences, which the caller still has to
// commit.
std::optional<int> IntegerOf(SettingsFile& file, const char* name) {
    const StoredValue value = file.Read(name);
    if (const auto* number = std::get_if<std::int32_t>(&value)) {
        return *number;
    }
    return std::nullopt;
}

}  // namespace

WindowPlacement ReadWindowPlacement(SettingsFile& file) {
    WindowPlacement placement;
    const std::optional<int> left = IntegerOf(file, "WindowLeft");
    const std::optional<int> top = IntegerOf(file, "WindowTop");
    // One coordinate alone makes no position: a stored left of 40 without a top leaves it unset.
    if (left && top) {
        placement.position = WindowPosition{*left, *top};
    }
    if (const std::optional<int> scale = IntegerOf(file, "WindowScale")) {
        // A stored 50 gives 100, and 500 gives 300.
        placement.scalePercent =
            std::clamp(*scale, WindowPlacement::MinScalePercent, WindowPlacement::MaxScalePercent);
    }
    return placement;
}

void WriteWindowPlacement(SettingsFile& file, const WindowPlacement& placement) {
    // These values are already limited, so a stored 500 compares as 300, and saving a scale of 300
    // leaves the 500 in the file.
    const WindowPlacement kept = ReadWindowPlacement(file);
    try {
        if (placement.position && placement.position != kept.position) {
            // Both coordinates are written even when only one changed, so the file gets a complete
            // pair.
            file.Write("WindowLeft", std::int32_t{placement.position->left});
            file.Write("WindowTop", std::int32_t{placement.position->top});
        }
        if (placement.scalePercent != kept.scalePercent) {
            file.Write("WindowScale", std::int32_t{placement.scalePercent});
        }
    } catch (const SettingsError&) {
        file.Discard();
        throw;
    }
}
