// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/PortBinding.h"

#include <algorithm>
#include <type_traits>

#include "midi/MidiSystem.h"

namespace {

bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

PortBinding::DeviceList PortBinding::List() {
    DeviceList list{DeviceNames(), {}, {}};
    if (list.names.empty()) {
        list.unreachable = system_.Unreachable();
        // At most one of the two texts is filled.
        if (list.unreachable.empty()) {
            list.noDevices = system_.NoDevices();
        }
    }
    Saw(list);
    return list;
}

void PortBinding::Saw(const DeviceList& list) {
    unreachable_ = list.unreachable;
    wantedListed_ = Lists(list.names, Wanted());
}

void PortBinding::Restore(const std::string& device) {
    const DeviceList list = List();
    if (!device.empty()) {
        try {
            Reopen(device);
        } catch (const MidiPortError&) {
            // Not there now: awaited below.
        }
    }
    // A device the port accepted but could not open stays wanted through Chosen(), so awaited_ is
    // needed only while the port has no selection.
    if (Chosen().empty()) {
        awaited_ = device;
    }
    // List() compared these names with the previously wanted device, which may have changed since.
    Saw(list);
    Changed();
}

void PortBinding::Pick(const std::string& device) {
    const DeviceList list = List();
    // Checked before awaited_, absent_ or the port is touched, so a vanished device leaves an open
    // port running.
    if (!Lists(list.names, device)) {
        throw MidiPortError("The MIDI device \"" + device +
                            "\" is no longer there; open the list again to see those there now");
    }
    awaited_.clear();
    absent_ = false;
    Reopen(device);
    Saw(list);
    Changed();
}

void PortBinding::Recheck(bool settled) {
    const DeviceList list = List();
    const std::string wanted = Wanted();
    if (wanted.empty()) {
        return;
    }
    if (!Lists(list.names, wanted)) {
        // An awaited device has not come yet: it is not absent, only not here.
        if (!absent_ && !Chosen().empty()) {
            MarkAbsent();
            Changed();
        }
        return;
    }
    // An open port is left alone unless a settled look finds its link gone; then the same name is
    // opened afresh.
    if (!absent_ && IsOpen() && (!settled || Linked())) {
        return;
    }
    try {
        Reopen(wanted);
    } catch (const MidiPortError&) {
        // Gone again while being opened: the next change looks again.
    }
    // IsOpen() decides, because a failed output Open() throws nothing. After a failure absent_
    // stays set, so the next Recheck() passes the early return above and tries again.
    if (IsOpen()) {
        awaited_.clear();
        absent_ = false;
    } else if (!Chosen().empty()) {
        MarkAbsent();
    }
    Changed();
}

std::string PortBinding::Wanted() const {
    std::string chosen = Chosen();
    return chosen.empty() ? awaited_ : chosen;
}

void PortBinding::MarkAbsent() {
    absent_ = true;
    Close();
}

void PortBinding::Changed() {
    if (OnChanged) {
        OnChanged();
    }
}

template <>
std::vector<std::string> PortBindingFor<MidiOutputPort>::DeviceNames() {
    return System().OutputNames();
}

template <>
std::vector<std::string> PortBindingFor<MidiInputPort>::DeviceNames() {
    return System().InputNames();
}

template <class PortType>
void PortBindingFor<PortType>::Reopen(const std::string& device) {
    // The output port takes a new name only while closed, so a name that SetDeviceName() rejects
    // leaves it closed.
    port_.Close();
    port_.SetDeviceName(device);
    port_.Open();
    if constexpr (std::is_same_v<PortType, MidiInputPort>) {
        port_.Start();
    }
}

// Reopen() is defined only in this file, so both kinds are instantiated here for other files to
// link against.
template class PortBindingFor<MidiOutputPort>;
template class PortBindingFor<MidiInputPort>;
