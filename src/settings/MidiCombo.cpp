/*
 * Fills a combo box with the MIDI devices of one direction and drives a port component from the
 * picked item. The list is rebuilt each time it drops down, with item index equal to device
 * number, and Change passes that index to the component as its device ID. The listsDevices_ flag
 * tells such a list from the "SELECT" placeholder, whose index names no device.
 */
#include "settings/MidiCombo.h"

#include <utility>

TMidiDeviceCombo::TMidiDeviceCombo(std::string name, TControl* parent, MidiSystem& system)
    : TComboBox(std::move(name), parent), system_(system) {}

void TMidiDeviceCombo::FillDeviceList() {
    Clear();
    listsDevices_ = true;
    const std::vector<std::string> names = DeviceNames();
    for (std::size_t device = 0; device < names.size(); ++device) {
        AddItem(std::to_string(device) + "-" + names[device]);
    }
}

void TMidiDeviceCombo::ShowSelect() {
    Clear();
    // With the flag down, Change does not take index 0 of "SELECT" for device 0.
    listsDevices_ = false;
    AddItem("SELECT");
    SetItemIndex(0);
}

void TMidiDeviceCombo::DropDown() {
    FillDeviceList();
    TComboBox::DropDown();
}

TMidiOutCombo::TMidiOutCombo(std::string name, TControl* parent, MidiSystem& system)
    : TMidiDeviceCombo(std::move(name), parent, system) {}

std::vector<std::string> TMidiOutCombo::DeviceNames() {
    return System().OutputNames();
}

void TMidiOutCombo::OpenSelectedDevice() {
    if (MidioutComp == nullptr) {
        return;
    }
    MidioutComp->Open();
    // The index is the device number, so the list must already be filled when this selects the
    // item.
    SetItemIndex(MidioutComp->DeviceID());
}

void TMidiOutCombo::Change() {
    if (MidioutComp != nullptr && ListsDevices()) {
        // An open port is closed before its device ID changes, then opened again on the new one.
        if (MidioutComp->IsOpen()) {
            MidioutComp->Close();
        }
        MidioutComp->SetDeviceID(ItemIndex());
        MidioutComp->Open();
    }
    TComboBox::Change();
}

TMidiInCombo::TMidiInCombo(std::string name, TControl* parent, MidiSystem& system)
    : TMidiDeviceCombo(std::move(name), parent, system) {}

std::vector<std::string> TMidiInCombo::DeviceNames() {
    return System().InputNames();
}

void TMidiInCombo::OpenSelectedDevice() {
    if (MidiInComp == nullptr) {
        return;
    }
    MidiInComp->Open();
    // Unlike an output, an input is also started after it is opened.
    MidiInComp->Start();
    SetItemIndex(MidiInComp->DeviceID());
}

void TMidiInCombo::Change() {
    if (MidiInComp != nullptr && ListsDevices()) {
        if (MidiInComp->IsOpen()) {
            MidiInComp->Close();
        }
        MidiInComp->SetDeviceID(ItemIndex());
        MidiInComp->Open();
        MidiInComp->Start();
    }
    TComboBox::Change();
}
