// SPDX-License-Identifier: GPL-3.0-or-later
// The one line that tells the user why Qt's platform could not start: the
// platform asked for does not exist, no display is named, or the display
// named does not answer.
#pragma once

#include <string>
#include <vector>

struct PlatformStartSetting {
    // The platform asked for with -platform or QT_QPA_PLATFORM; empty for
    // Qt's own choice.
    std::string asked;
    // DISPLAY and WAYLAND_DISPLAY, empty when unset.
    std::string display;
    std::string waylandDisplay;
};

// messages: what Qt wrote while its platform failed to start, its fatal
// message last. The line starts with "kestrune: " and ends with a newline.
std::string PlatformFailureLine(const PlatformStartSetting& setting,
                                const std::vector<std::string>& messages);
