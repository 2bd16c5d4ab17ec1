// SPDX-License-Identifier: GPL-3.0-or-later
// Every member the program keeps in the settings file, restored together
// at the start and saved together in one commit.
#pragma once

#include <functional>
#include <vector>

#include "settings/SettingsFile.h"
#include "settings/SettingsMembers.h"

class SavedSettings {
  public:
    explicit SavedSettings(SettingsFile& file) : file_(file) {}

    // Restores and saves these members too, after the ones kept before, in
    // the same commit; their changes after the restore run OnChange.
    void Keep(SettingsMembers& members);

    void Restore();
    // Writes what differs from the file, all of it or, when it throws
    // SettingsError, none of it.
    void Save();

    // A kept value changed since the restore.
    std::function<void()> OnChange;

  private:
    SettingsFile& file_;
    std::vector<SettingsMembers*> members_;
    bool restoring_ = false;
};
