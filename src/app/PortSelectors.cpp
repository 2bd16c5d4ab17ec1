// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/PortSelectors.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "midi/MidiSystem.h"

namespace {

// Keeps a combo box and a port binding in step in both directions. A change of the binding redraws
// the box through ShowBinding, and a pick by the operator reaches the binding through Change.
// Opening the list fills it afresh, and closing it returns to what the binding holds.
// listsDevices_ tells device entries from a lone placeholder, so that "SELECT" is never handed to
// the binding as a device.
std::string AbsentNote(const std::string& device) {
    return device + " (absent)";
}

std::string ItemOf(std::size_t device, const std::string& name) {
    return std::to_string(device) + "-" + name;
}

// The device name of an item "N-name".
std::string DeviceOf(const std::string& item) {
    // The first dash ends the number, so dashes inside a name survive: "2-USB-MIDI" gives
    // "USB-MIDI". Text without a dash gives an empty name.
    const auto dash = item.find('-');
    return dash == std::string::npos ? std::string() : item.substr(dash + 1);
}

}  // namespace

PortSelector::PortSelector(std::string name, Control* parent, PortBinding& binding)
    : ComboBox(std::move(name), parent), binding_(binding) {
    binding_.OnChanged = [this] { ShowBinding(); };
}

PortSelector::~PortSelector() {
    // The handler holds this selector's address, so it is taken away before the selector goes. The
    // binding must therefore outlive the selector.
    binding_.OnChanged = nullptr;
}

void PortSelector::FillDeviceList() {
    Clear();
    listsDevices_ = true;
    const PortBinding::DeviceList list = binding_.List();
    for (std::size_t device = 0; device < list.names.size(); ++device) {
        AddItem(ItemOf(device, list.names[device]));
    }
    if (!list.unreachable.empty()) {
        AddNote(list.unreachable);
    }
    if (!list.noDevices.empty()) {
        AddNote(list.noDevices);
    }
    if (binding_.Absent()) {
        AddNote(AbsentNote(binding_.Wanted()));
    }
}

void PortSelector::ShowSelect() {
    Clear();
    listsDevices_ = false;
    AddItem("SELECT");
    SetCurrentIndex(0);
}

void PortSelector::ShowAbsent() {
    Clear();
    listsDevices_ = false;
    AddNote(AbsentNote(binding_.Wanted()));
    SetCurrentIndex(0);
}

void PortSelector::ShowBinding() {
    if (binding_.Absent()) {
        ShowAbsent();
        return;
    }
    const std::string chosen = binding_.Chosen();
    if (chosen.empty()) {
        ShowSelect();
        return;
    }
    FillDeviceList();
    const std::vector<std::string>& items = Items();
    // Matched by name, not number: of two devices with one name the first is selected, and -1
    // selects nothing when the name is not listed.
    const auto shown = std::find_if(items.begin(), items.end(), [&](const std::string& item) {
        return DeviceOf(item) == chosen;
    });
    SetCurrentIndex(shown == items.end() ? -1 : static_cast<int>(shown - items.begin()));
}

void PortSelector::DropDown() {
    FillDeviceList();
    ComboBox::DropDown();
}

void PortSelector::Change() {
    if (listsDevices_) {
        try {
            binding_.Pick(DeviceOf(Text()));
        } catch (const MidiPortError&) {
            // The box goes back to the binding's state before the error travels on; the rethrow
            // also skips ComboBox::Change.
            ShowBinding();
            throw;
        }
    }
    ComboBox::Change();
}

void PortSelector::CloseUp() {
    ShowBinding();
    ComboBox::CloseUp();
}
