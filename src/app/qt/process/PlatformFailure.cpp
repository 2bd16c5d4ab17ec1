// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/process/PlatformFailure.h"

namespace {

// Qt's words for a platform it has no plugin for, and for the list of those
// it has.
constexpr char NoPlugin[] = "Could not find the Qt platform plugin \"";
constexpr char Available[] = "Available platform plugins are: ";

// The closing quote is part of the search, so a platform "x" does not match a message about "xcb".
bool NamesNoPluginFor(const std::vector<std::string>& messages, const std::string& platform) {
    const std::string words = NoPlugin + platform + "\"";
    for (const std::string& message : messages) {
        if (message.find(words) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// The plugins Qt offers, as its fatal message lists them, without the full
// stop; empty when it lists none.
std::string AvailablePlatforms(const std::vector<std::string>& messages) {
    // back() on an empty vector would be undefined.
    if (messages.empty()) {
        return {};
    }
    const std::string& fatal = messages.back();
    const std::size_t start = fatal.find(Available);
    if (start == std::string::npos) {
        return {};
    }
    // sizeof counts the terminating zero of the array, hence the 1 taken off to land on the first
    // character after the words.
    const std::size_t from = start + sizeof(Available) - 1;
    // The list ends at the first full stop or newline: "are: offscreen, xcb.\n" gives "offscreen,
    // xcb". If neither follows, the length comes out larger than the rest and substr stops at the
    // end of the text.
    return fatal.substr(from, fatal.find_first_of(".\n", from) - from);
}

}  // namespace

// Tries the causes in turn. An unknown platform goes first, because the display settings cannot
// explain a missing plugin.
std::string PlatformFailureLine(const PlatformStartSetting& setting,
                                const std::vector<std::string>& messages) {
    if (!setting.asked.empty() && NamesNoPluginFor(messages, setting.asked)) {
        const std::string available = AvailablePlatforms(messages);
        return "kestrune: there is no Qt platform '" + setting.asked + "'" +
               (available.empty() ? "" : "; choose one of: " + available) + "\n";
    }
    if (setting.display.empty() && setting.waylandDisplay.empty()) {
        return "kestrune: no display is named for the window: set DISPLAY or WAYLAND_DISPLAY, "
               "or choose a Qt platform with -platform\n";
    }
    // At least one of the two displays is non-empty here, so the list has one or two entries and
    // the indexing below stays within it.
    std::vector<std::string> named;
    if (!setting.waylandDisplay.empty()) {
        named.push_back("'" + setting.waylandDisplay + "' (WAYLAND_DISPLAY)");
    }
    if (!setting.display.empty()) {
        named.push_back("'" + setting.display + "' (DISPLAY)");
    }
    const std::string which = named.size() == 1 ? "the display " + named[0]
                                                : "the displays " + named[0] + " and " + named[1];
    return "kestrune: cannot open " + which + " for the window: no display server answers there\n";
}
