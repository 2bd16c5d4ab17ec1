// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/PortSelectors.h"

#include <algorithm>
#include <utility>

#include "midi/MidiPortError.h"

namespace {

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string AbsentNote(const std::string& device) {
    return device + " (absent)";
}

// Closes the selector's component, sets it to the device and opens it.
template <class Selector>
void ReopenOn(Selector& selector, const std::string& device) {
    if (selector.Port == nullptr) {
        return;
    }
    // The port leaves its old device before it gets the new name. The list is filled before the
    // opening, because filling clears the selection that OpenSelectedDevice then sets.
    selector.Port->Close();
    selector.Port->SetProductName(device);
    selector.FillDeviceList();
    selector.OpenSelectedDevice();
}

}  // namespace

PortSelector::PortSelector(std::string name, Control* parent, MidiSystem& system)
    : ComboBox(std::move(name), parent), system_(system) {}

void PortSelector::FillDeviceList() {
    Clear();
    listsDevices_ = true;
    const std::vector<std::string> names = DeviceNames();
    for (std::size_t device = 0; device < names.size(); ++device) {
        AddItem(std::to_string(device) + "-" + names[device]);
    }
    // The reason is asked for only when no device is listed, and an empty reason adds no note.
    if (names.empty()) {
        const std::string why = system_.Unreachable();
        if (!why.empty()) {
            AddNote(why);
        }
    }
    // The note comes after the devices, so it does not shift their indices away from the device
    // numbers.
    if (absent_) {
        AddNote(AbsentNote(Wanted()));
    }
}

void PortSelector::ShowSelect() {
    Clear();
    listsDevices_ = false;
    AddItem("SELECT");
    SetItemIndex(0);
}

// Shows the placeholder and remembers the device, so that a later Recheck can open it once it is
// listed. An empty name leaves nothing to wait for.
void PortSelector::Await(const std::string& device) {
    ShowSelect();
    awaited_ = device;
}

void PortSelector::ShowAbsent(const std::string& device) {
    Clear();
    // The note stands at index 0 but is no device, so Change must not pass its index to the port.
    listsDevices_ = false;
    AddNote(AbsentNote(device));
    SetItemIndex(0);
}

// The port's own device name comes first; the awaited name counts only while the port has none.
// Empty means that there is nothing to look for.
std::string PortSelector::Wanted() const {
    std::string chosen = ChosenDevice();
    return chosen.empty() ? awaited_ : chosen;
}

void PortSelector::Picked() {
    awaited_.clear();
    absent_ = false;
}

// Compares the wanted device with those present now. If it is gone, a chosen device is shown as
// absent; if it is present and the port is closed or was marked absent, the port is reopened on it
// by name, since its number may have changed.
void PortSelector::Recheck() {
    const std::string wanted = Wanted();
    if (wanted.empty()) {
        return;
    }
    if (!Lists(DeviceNames(), wanted)) {
        // An awaited device has not come yet: "SELECT" stays.
        if (!absent_ && !ChosenDevice().empty()) {
            // Setting the flag here makes later calls skip this branch while the device stays
            // away, so the display is replaced only once per loss.
            absent_ = true;
            ShowAbsent(wanted);
        }
        return;
    }
    // A device marked absent gets past this test even if its port still reports being open, so its
    // return always leads to a reopening.
    if (!absent_ && PortOpen()) {
        return;
    }
    try {
        Reopen(wanted);
        // Reached only when the reopening succeeded. After a MidiPortError both fields keep their
        // values, and absent_ still forces another try.
        awaited_.clear();
        absent_ = false;
    } catch (const MidiPortError&) {
        // Gone again while being opened: the next change looks again.
    }
}

void PortSelector::DropDown() {
    // Refilling first makes the opened list show the devices present now, and turns a placeholder
    // back into a list of devices.
    FillDeviceList();
    ComboBox::DropDown();
}

OutputPortSelector::OutputPortSelector(std::string name, Control* parent, MidiSystem& system)
    : PortSelector(std::move(name), parent, system) {}

std::vector<std::string> OutputPortSelector::DeviceNames() {
    return System().OutputNames();
}

std::string OutputPortSelector::ChosenDevice() const {
    return Port == nullptr ? std::string() : Port->ProductName();
}

bool OutputPortSelector::PortOpen() const {
    return Port != nullptr && Port->IsOpen();
}

void OutputPortSelector::Reopen(const std::string& device) {
    ReopenOn(*this, device);
}

void OutputPortSelector::OpenSelectedDevice() {
    if (Port == nullptr) {
        return;
    }
    Port->Open();
    SetItemIndex(Port->DeviceID());
}

void OutputPortSelector::Change() {
    if (Port != nullptr && ListsDevices()) {
        // The operator's pick replaces whatever was awaited or absent, even if opening the picked
        // device then throws.
        Picked();
        if (Port->IsOpen()) {
            Port->Close();
        }
        Port->SetDeviceID(ItemIndex());
        Port->Open();
    }
    ComboBox::Change();
}

InputPortSelector::InputPortSelector(std::string name, Control* parent, MidiSystem& system)
    : PortSelector(std::move(name), parent, system) {}

std::vector<std::string> InputPortSelector::DeviceNames() {
    return System().InputNames();
}

std::string InputPortSelector::ChosenDevice() const {
    return Port == nullptr ? std::string() : Port->ProductName();
}

bool InputPortSelector::PortOpen() const {
    return Port != nullptr && Port->IsOpen();
}

void InputPortSelector::Reopen(const std::string& device) {
    ReopenOn(*this, device);
}

void InputPortSelector::OpenSelectedDevice() {
    if (Port == nullptr) {
        return;
    }
    Port->Open();
    // Start follows Open here and in Change; the output selector has no such step.
    Port->Start();
    SetItemIndex(Port->DeviceID());
}

void InputPortSelector::Change() {
    if (Port != nullptr && ListsDevices()) {
        Picked();
        if (Port->IsOpen()) {
            Port->Close();
        }
        Port->SetDeviceID(ItemIndex());
        Port->Open();
        Port->Start();
    }
    ComboBox::Change();
}
