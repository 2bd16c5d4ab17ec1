// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsPath.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Picks the settings file's path from XDG_CONFIG_HOME, else from HOME or, when that is unset or
// empty, the password database's home folder; an empty path means none was found.
std::string_view Environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string_view() : std::string_view(value);
}

std::string HomeFromPasswordDatabase() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry gives 0 with found left null, so both are checked.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->pw_dir == nullptr) {
        return {};
    }
    // pw_dir points into buffer, so it is copied out before buffer goes.
    return found->pw_dir;
}

}  // namespace

fs::path SettingsPathFrom(std::string_view xdgConfigHome, std::string_view home) {
    // A relative value such as "conf" is passed over in favour of home.
    if (!xdgConfigHome.empty() && xdgConfigHome.front() == '/') {
        return fs::path(xdgConfigHome) / SettingsFileName;
    }
    if (!home.empty()) {
        return fs::path(home) / ".config" / SettingsFileName;
    }
    return {};
}

fs::path DefaultSettingsPath() {
    std::string home(Environment("HOME"));
    if (home.empty()) {
        home = HomeFromPasswordDatabase();
    }
    return SettingsPathFrom(Environment("XDG_CONFIG_HOME"), home);
}
