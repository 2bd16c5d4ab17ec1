#include <exception>
#include <string>

#include "app/Unit1.h"
#include "midi/MidiPortError.h"
#include "settings/SettingsAccessor.h"
#include "settings/SettingsKey.h"

namespace {

struct SavedSettings {
    std::string output;
    std::string input;
    int config = 0;
};

// Reads in order and stops at the first failure; the configuration is 0
// after any failure and a name not read stays empty.
SavedSettings ReadSettings(SettingsStore& store) {
    SavedSettings saved;
    SettingsAccessor registry(store);
    try {
        registry.OpenKey(SettingsKeyPath, false);
        saved.output = registry.ReadString("MidiOut");
        saved.input = registry.ReadString("MidiIn");
        saved.config = registry.ReadInteger("Config");
    } catch (const std::exception&) {
        saved.config = 0;
    }
    return saved;
}

// Lists the devices and opens the saved one; "SELECT" when that fails. An
// empty name stands for no device, even if a device is named so.
template <typename Combo, typename Port>
void RestorePort(Combo& combo, Port& port, const std::string& name) {
    try {
        combo.FillDeviceList();
        if (name.empty()) {
            throw MidiPortError("No device was saved");
        }
        port.SetProductName(name);
        combo.OpenSelectedDevice();
    } catch (const std::exception&) {
        combo.ShowSelect();
    }
}

}  // namespace

void LoadSettings() {
    const SavedSettings saved = ReadSettings(Form1->platform.settings);
    RestorePort(Form1->MidiOutCombo1, Form1->MidiOut, saved.output);
    RestorePort(Form1->MidiInCombo1, Form1->MidiInput1, saved.input);
    Form1->CONFIG.SetItemIndex(saved.config);
}

void SaveSettings() {
    const std::string output = Form1->MidiOut.ProductName();
    const std::string input = Form1->MidiInput1.ProductName();
    SettingsAccessor registry(Form1->platform.settings);
    registry.OpenKey(SettingsKeyPath, true);
    registry.WriteString("MidiOut", output);
    registry.WriteString("MidiIn", input);
    registry.WriteInteger("Config", Form1->CONFIG.ItemIndex());
}
