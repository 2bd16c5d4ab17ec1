// SPDX-License-Identifier: GPL-3.0-or-later
// Where a user's settings file lives on Windows: KESTRUN.json in the
// Kestrune folder of the user's roaming application data (%APPDATA%).
#include "settings/SettingsPath.h"

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace fs = std::filesystem;

namespace {

fs::path RoamingAppData() {
    PWSTR folder = nullptr;
    fs::path path;
    if (::SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &folder) ==
        S_OK) {
        path = folder;
    }
    ::CoTaskMemFree(folder);
    return path;
}

}  // namespace

fs::path DefaultSettingsPath() {
    const fs::path appData = RoamingAppData();
    if (appData.empty()) {
        return {};
    }
    return appData / "Kestrune" / SettingsFileName;
}
