// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SavedSettings.h"

#include <cstdint>
#include <exception>
#include <string>

#include "midi/MidiPortError.h"

namespace {

// Lists the devices and opens the saved one; "SELECT" when that fails, and
// the selector awaits the device. An empty name stands for no device, even
// if a device is named so.
template <typename Combo, typename Port>
void RestorePort(Combo& combo, Port& port, const std::string& name) {
    try {
        combo.FillDeviceList();
        if (name.empty()) {
            throw MidiPortError("No device was saved");
        }
        port.SetDeviceName(name);
        combo.OpenSelectedDevice();
    } catch (const std::exception&) {
        combo.Await(name);
    }
}

}  // namespace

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
    savedOutput_ = saved.output;
    savedInput_ = saved.input;
    RestorePort(parts_.outputSelector, parts_.output, saved.output);
    RestorePort(parts_.inputSelector, parts_.input, saved.input);
    parts_.configChoice.SetCurrentIndex(saved.config);
    for (SettingsMembers* members : more_) {
        members->Restore(parts_.file);
    }
}

void SavedSettings::Save() {
    // A port's name is empty until a device has been chosen for it.
    const std::string& output =
        parts_.output.DeviceName().empty() ? savedOutput_ : parts_.output.DeviceName();
    const std::string& input =
        parts_.input.DeviceName().empty() ? savedInput_ : parts_.input.DeviceName();
    SettingsFile& file = parts_.file;
    try {
        file.Write("MidiOut", output);
        file.Write("MidiIn", input);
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
