// SPDX-License-Identifier: GPL-3.0-or-later
// The locate memories in the settings file: "Locate1" to "Locate7", each
// memory's time in milliseconds (0 or more), and "Locate1Name" to
// "Locate7Name", its name (a string; empty for none). A time missing or not
// an integer reads as 0, a negative one as 0, one past
// LargestLocateTime as that; a name that is not a string reads as
// none. Every change LocateMemories tells is a change of the members.
#pragma once

#include "settings/SettingsMembers.h"
#include "transport/LocateMemories.h"
#include "transport/TimecodeSpinEdit.h"

class SavedLocates : public SettingsMembers {
  public:
    explicit SavedLocates(LocateMemories& memories);

    void Restore(SettingsFile& file) override;
    void Save(SettingsFile& file) override;

  private:
    LocateMemories& memories_;
};
