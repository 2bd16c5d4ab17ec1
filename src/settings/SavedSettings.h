// SPDX-License-Identifier: GPL-3.0-or-later
// The settings the window keeps between runs: the chosen MIDI ports and the
// configuration. Restore runs once at start, Save once at the end.
#pragma once

#include <string>
#include <vector>

#include "controls/RadioGroup.h"
#include "midi/PortBinding.h"
#include "settings/SettingsFile.h"
#include "settings/SettingsMembers.h"

// The values as the settings file holds them. Read in order up to the first
// failure: a name not read is empty, and the configuration is 0 after any
// failure.
struct StoredSettings {
    std::string output;
    std::string input;
    int config = 0;
};
StoredSettings ReadStoredSettings(SettingsFile& file);

struct SavedSettingsParts {
    SettingsFile& file;
    PortBinding& output;
    PortBinding& input;
    RadioGroup& configChoice;
};

class SavedSettings {
  public:
    explicit SavedSettings(const SavedSettingsParts& parts) : parts_(parts) {}

    // Restores and saves these members too, after the others, in the same
    // commit.
    void Keep(SettingsMembers& members) { more_.push_back(&members); }

    // Binds the ports to their saved devices (awaited when not there) and
    // restores the configuration ("HD24" when it cannot be read).
    void Restore();
    // Writes the devices the ports want and the configuration: a device
    // that was off at the start stays saved until the operator picks
    // another. Throws SettingsError when the file cannot be written.
    void Save();

  private:
    SavedSettingsParts parts_;
    std::vector<SettingsMembers*> more_;
};
