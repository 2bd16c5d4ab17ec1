#include "settings/PortSelectors.h"

#include <utility>

PortSelector::PortSelector(std::string name, Control* parent, MidiSystem& system)
    : ComboBox(std::move(name), parent), system_(system) {}

void PortSelector::FillDeviceList() {
    Clear();
    listsDevices_ = true;
    const std::vector<std::string> names = DeviceNames();
    for (std::size_t device = 0; device < names.size(); ++device) {
        AddItem(std::to_string(device) + "-" + names[device]);
    }
}

void PortSelector::ShowSelect() {
    Clear();
    listsDevices_ = false;
    AddItem("SELECT");
    SetItemIndex(0);
}

void PortSelector::DropDown() {
    FillDeviceList();
    ComboBox::DropDown();
}

OutputPortSelector::OutputPortSelector(std::string name, Control* parent, MidiSystem& system)
    : PortSelector(std::move(name), parent, system) {}

std::vector<std::string> OutputPortSelector::DeviceNames() {
    return System().OutputNames();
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

void InputPortSelector::OpenSelectedDevice() {
    if (Port == nullptr) {
        return;
    }
    Port->Open();
    Port->Start();
    SetItemIndex(Port->DeviceID());
}

void InputPortSelector::Change() {
    if (Port != nullptr && ListsDevices()) {
        if (Port->IsOpen()) {
            Port->Close();
        }
        Port->SetDeviceID(ItemIndex());
        Port->Open();
        Port->Start();
    }
    ComboBox::Change();
}
