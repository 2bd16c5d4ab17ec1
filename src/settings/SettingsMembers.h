// SPDX-License-Identifier: GPL-3.0-or-later
// Members of the settings file that one part of the program keeps. Each
// member is read on its own: one that is missing, of another type or out of
// range takes its default and leaves every other as read. A save writes
// only the values that differ from what the file gives now, so a file that
// never held a member stays so while its default is used.
#pragma once

#include <functional>

#include "settings/SettingsFile.h"

class SettingsMembers {
  public:
    virtual ~SettingsMembers() = default;

    // Reads the members from the file as its last load found it.
    virtual void Restore(SettingsFile& file) = 0;
    // Adds the writes of the values that differ from the file's; the caller
    // commits them with the others.
    virtual void Save(SettingsFile& file) = 0;

    // A value the members keep has changed, so the file should follow.
    void Changed() const {
        if (OnChange) {
            OnChange();
        }
    }
    // Set by whoever keeps the members in the file.
    std::function<void()> OnChange;
};
