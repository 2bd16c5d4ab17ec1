// SPDX-License-Identifier: GPL-3.0-or-later
// The chosen MIDI ports and the configuration in the settings file:
// "MidiOut" and "MidiIn", the devices the ports want (empty for none), and
// "Config", the configuration's index. Unlike the other members they are
// written at every save, so that a file always holds the ports the
// operator left.
#pragma once

#include <string>

#include "midi/PortBinding.h"
#include "model/RecorderModel.h"
#include "settings/SettingsMembers.h"

// The values as the file's last load found them. Read in order up to the first
// one of another type: a name not read is empty, and the configuration is 0
// when it is not an integer or anything before it was unreadable.
struct StoredSettings {
    std::string output;
    std::string input;
    int config = 0;
};
StoredSettings ReadStoredSettings(SettingsFile& file);

struct SavedPortsParts {
    PortBinding& output;
    PortBinding& input;
    // Whose configuration is saved; the configuration group only shows it.
    RecorderModel& model;
};

class SavedPorts : public SettingsMembers {
  public:
    explicit SavedPorts(const SavedPortsParts& parts) : parts_(parts) {}

    // Binds the ports to their saved devices (awaited when not there) and
    // restores the configuration ("HD24" when it cannot be read, the last
    // for a number past it, none for one below 0).
    void Restore(SettingsFile& file) override;
    // Writes the devices the ports want and the configuration: a device
    // that was off at the start stays saved until the operator picks
    // another.
    void Save(SettingsFile& file) override;

  private:
    SavedPortsParts parts_;
};
