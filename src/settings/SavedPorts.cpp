// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SavedPorts.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <variant>

namespace {

// A device's name: a missing one stands for none chosen; nullopt when it is
// of another type.
std::optional<std::string> DeviceName(SettingsFile& file, const char* member) {
    // ReadAs gives no value both for a missing member and for one of another type, so the missing
    // case is told apart first.
    if (std::holds_alternative<MissingValue>(file.Read(member))) {
        return std::string();
    }
    return file.ReadAs<std::string>(member);
}

}  // namespace

StoredSettings ReadStoredSettings(SettingsFile& file) {
    StoredSettings saved;
    const std::optional<std::string> output = DeviceName(file, "MidiOut");
    // A member of the wrong type ends the reading, and what follows keeps its default: a number in
    // MidiOut means that MidiIn and Config are ignored too.
    if (!output) {
        return saved;
    }
    saved.output = *output;
    const std::optional<std::string> input = DeviceName(file, "MidiIn");
    if (!input) {
        return saved;
    }
    saved.input = *input;
    saved.config = file.ReadAs<std::int32_t>("Config").value_or(0);
    return saved;
}

void SavedPorts::Restore(SettingsFile& file) {
    const StoredSettings saved = ReadStoredSettings(file);
    parts_.output.Restore(saved.output);
    parts_.input.Restore(saved.input);
    const int last = static_cast<int>(RecorderModel::ConfigurationCount) - 1;
    // The lower bound is -1, not 0, so a saved -1 comes through unchanged. With four
    // configurations a saved 9 would become 3.
    parts_.model.SetConfiguration(std::clamp(saved.config, -1, last));
}

void SavedPorts::Save(SettingsFile& file) {
    // Written without comparing; JsonSettingsFile leaves the file alone at its commit when it
    // holds all these values already.
    file.Write("MidiOut", parts_.output.Wanted());
    file.Write("MidiIn", parts_.input.Wanted());
    file.Write("Config", std::int32_t{parts_.model.Configuration()});
}
