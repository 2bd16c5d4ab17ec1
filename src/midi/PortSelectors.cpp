// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/PortSelectors.h"

#include <algorithm>
#include <type_traits>
#include <utility>

#include "midi/MidiPortError.h"

namespace {

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

std::string AbsentNote(const std::string& device) {
    return device + " (absent)";
}

std::string ItemOf(std::size_t device, const std::string& name) {
    return std::to_string(device) + "-" + name;
}

// The device name of an item "N-name".
std::string DeviceOf(const std::string& item) {
    // Cuts at the first dash, the one ItemOf put in, so dashes in the name survive: "2-Port-0"
    // gives "Port-0". "SELECT" has no dash and gives an empty name.
    const auto dash = item.find('-');
    return dash == std::string::npos ? std::string() : item.substr(dash + 1);
}

}  // namespace

PortSelector::PortSelector(std::string name, Control* parent, MidiSystem& system)
    : ComboBox(std::move(name), parent), system_(system) {}

void PortSelector::FillDeviceList() {
    Clear();
    listsDevices_ = true;
    const std::vector<std::string> names = DeviceNames();
    // Devices go in before the notes and none is skipped, so an item's index equals its device
    // number. OpenSelectedDevice relies on this when it selects by number.
    for (std::size_t device = 0; device < names.size(); ++device) {
        AddItem(ItemOf(device, names[device]));
    }
    if (names.empty()) {
        const std::string why = system_.Unreachable();
        if (!why.empty()) {
            AddNote(why);
        }
    }
    if (absent_) {
        AddNote(AbsentNote(Wanted()));
    }
}

void PortSelector::ShowSelect() {
    Clear();
    // With the flag off, Change leaves the port alone, since "SELECT" names no device to open.
    listsDevices_ = false;
    AddItem("SELECT");
    SetCurrentIndex(0);
}

void PortSelector::Await(const std::string& device) {
    ShowSelect();
    awaited_ = device;
}

void PortSelector::ShowAbsent(const std::string& device) {
    Clear();
    listsDevices_ = false;
    AddNote(AbsentNote(device));
    SetCurrentIndex(0);
}

std::string PortSelector::Wanted() const {
    std::string chosen = ChosenDevice();
    // The port's own device wins; the awaited name counts only while the port has none.
    return chosen.empty() ? awaited_ : chosen;
}

void PortSelector::MarkAbsent(const std::string& device) {
    absent_ = true;
    ClosePort();
    ShowAbsent(device);
}

void PortSelector::ShowWanted() {
    // Tested first because the port may still carry the name of the absent device, which the list
    // below could not select.
    if (absent_) {
        ShowAbsent(Wanted());
        return;
    }
    const std::string chosen = ChosenDevice();
    if (chosen.empty()) {
        ShowSelect();
        return;
    }
    FillDeviceList();
    const std::vector<std::string>& items = Items();
    // Searches by name, not by a remembered index, because device numbers can shift between two
    // listings. Of two devices with the same name the first is shown.
    const auto shown = std::find_if(items.begin(), items.end(), [&](const std::string& item) {
        return DeviceOf(item) == chosen;
    });
    SetCurrentIndex(shown == items.end() ? -1 : static_cast<int>(shown - items.begin()));
}

std::string PortSelector::PickedDevice() {
    // The text is copied before ShowWanted replaces the list it came from. The names are fetched
    // anew because a device may have gone while the list was open.
    std::string device = DeviceOf(Text());
    if (!Lists(DeviceNames(), device)) {
        ShowWanted();
        throw MidiPortError("The MIDI device \"" + device +
                            "\" is no longer there; open the list again to see those there now");
    }
    return device;
}

// Change calls this before it opens the port, so the earlier wish is dropped even when opening the
// picked device then fails.
void PortSelector::Picked() {
    awaited_.clear();
    absent_ = false;
}

// Three outcomes: a wanted device missing from the list is marked absent, a port that is already
// fine is left untouched, and anything else is closed and opened again. Nothing happens when no
// device was ever wanted.
void PortSelector::Recheck(bool settled) {
    const std::string wanted = Wanted();
    if (wanted.empty()) {
        return;
    }
    if (!Lists(DeviceNames(), wanted)) {
        // An awaited device has not come yet: "SELECT" stays.
        if (!absent_ && !ChosenDevice().empty()) {
            // Reached only on the first look that misses the device, so later looks neither close
            // the port nor redraw the note again.
            MarkAbsent(wanted);
        }
        return;
    }
    // Before the system has settled, an open port is enough; afterwards it must be linked too. An
    // absent mark always leads on to the reopening.
    if (!absent_ && PortOpen() && (!settled || PortLinked())) {
        return;
    }
    try {
        Reopen(wanted);
    } catch (const MidiPortError&) {
        // Gone again while being opened: the next change looks again.
    }
    // Judged by the state of the port, not by the lack of an exception, because Reopen also
    // returns quietly when there is no port.
    if (PortOpen()) {
        awaited_.clear();
        absent_ = false;
    } else if (!ChosenDevice().empty()) {
        // Opening failed though the device is listed. The mark makes the next Recheck try again.
        MarkAbsent(wanted);
    }
}

void PortSelector::DropDown() {
    // Refilled before the base class opens the list, so that it offers the devices of this moment.
    FillDeviceList();
    ComboBox::DropDown();
}

void PortSelector::CloseUp() {
    ShowWanted();
    ComboBox::CloseUp();
}

template <>
std::vector<std::string> PortSelectorFor<MidiOutputPort>::DeviceNames() {
    return System().OutputNames();
}

template <>
std::vector<std::string> PortSelectorFor<MidiInputPort>::DeviceNames() {
    return System().InputNames();
}

template <class PortType>
std::string PortSelectorFor<PortType>::ChosenDevice() const {
    return Port == nullptr ? std::string() : Port->DeviceName();
}

template <class PortType>
bool PortSelectorFor<PortType>::PortOpen() const {
    return Port != nullptr && Port->IsOpen();
}

template <class PortType>
bool PortSelectorFor<PortType>::PortLinked() const {
    return Port != nullptr && Port->Linked();
}

template <class PortType>
void PortSelectorFor<PortType>::ClosePort() {
    if (Port != nullptr) {
        Port->Close();
    }
}

template <class PortType>
void PortSelectorFor<PortType>::OpenPort() {
    // Port is not tested here; OpenSelectedDevice, the one caller, has done so.
    Port->Open();
    if constexpr (std::is_same_v<PortType, MidiInputPort>) {
        Port->Start();
    }
}

template <class PortType>
void PortSelectorFor<PortType>::Reopen(const std::string& device) {
    if (Port == nullptr) {
        return;
    }
    // The old device is let go before the name changes, and the list is refilled before the
    // selection, so the device number selects in a fresh list. If opening throws, the list is
    // filled but nothing has been selected in it.
    Port->Close();
    Port->SetDeviceName(device);
    FillDeviceList();
    OpenSelectedDevice();
}

template <class PortType>
void PortSelectorFor<PortType>::OpenSelectedDevice() {
    if (Port == nullptr) {
        return;
    }
    OpenPort();
    SetCurrentIndex(Port->DeviceNumber());
}

template <class PortType>
void PortSelectorFor<PortType>::Change() {
    if (Port != nullptr && ListsDevices()) {
        // When this throws, the lines below are skipped: the wanted device and the port stay as
        // they were.
        const std::string device = PickedDevice();
        Picked();
        Reopen(device);
    }
    ComboBox::Change();
}

// The member templates are defined in this file, so other files can link only to the two kinds
// instantiated here. The DeviceNames specialisations above must come before these lines.
template class PortSelectorFor<MidiOutputPort>;
template class PortSelectorFor<MidiInputPort>;
