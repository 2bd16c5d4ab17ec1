// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SavedSettings.h"

#include <cstdint>
#include <exception>
#include <string>

StoredSettings ReadStoredSettings(SettingsFile& file) {
    StoredSettings saved;
    try {
        file.Load();
        saved.output = file.ReadString("MidiOut");
        saved.input = file.ReadString("MidiIn");
        saved.config = file.ReadInteger("Config");
    } catch (const std::exception&) {
        saved.config = 0;
    }
    return saved;
}

void SavedSettings::Restore() {
    const StoredSettings saved = ReadStoredSettings(parts_.file);
    parts_.output.Restore(saved.output);
    parts_.input.Restore(saved.input);
    parts_.configChoice.SetCurrentIndex(saved.config);
    for (SettingsMembers* members : more_) {
        members->Restore(parts_.file);
    }
}

void SavedSettings::Save() {
    SettingsFile& file = parts_.file;
    try {
        file.Write("MidiOut", parts_.output.Wanted());
        file.Write("MidiIn", parts_.input.Wanted());
        file.Write("Config", std::int32_t{parts_.configChoice.CurrentIndex()});
        for (SettingsMembers* members : more_) {
            members->Save(file);
        }
    } catch (const SettingsError&) {
        // A save that fails half-way stores none of its values.
        file.Discard();
        throw;
    }
    // The values reach the file here, together.
    file.Commit();
}
