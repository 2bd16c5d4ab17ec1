// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/DeviceSelection.h"

#include <algorithm>

#include "midi/MidiSystem.h"

namespace {

bool Holds(const std::vector<std::string>& names, int number) {
    return number >= 0 && number < static_cast<int>(names.size());
}

}  // namespace

void DeviceSelection::SelectByName(const std::vector<std::string>& names, const std::string& name) {
    // With two devices of the same name, the one already selected stays selected; the search below
    // would fall back to the first.
    if (Holds(names, number_) && names[static_cast<std::size_t>(number_)] == name) {
        name_ = name;
        return;
    }
    const auto found = std::find(names.begin(), names.end(), name);
    if (found == names.end()) {
        // Thrown before either field changes, so the earlier selection survives.
        throw MidiPortError("There is no MIDI device named \"" + name + "\"");
    }
    name_ = name;
    number_ = static_cast<int>(found - names.begin());
}

void DeviceSelection::SelectByNumber(const std::vector<std::string>& names, int number) {
    number_ = number;
    // A number outside the list, such as -1, leaves the name empty, and Locate then gives -1.
    name_ = Holds(names, number) ? names[static_cast<std::size_t>(number)] : std::string();
}

int DeviceSelection::Locate(const std::vector<std::string>& names) {
    if (name_.empty()) {
        return -1;
    }
    if (Holds(names, number_) && names[static_cast<std::size_t>(number_)] == name_) {
        return number_;
    }
    // The list has shifted: with names {A, B} and B selected as 1, a new list {B} makes it 0. If
    // the name is gone, both fields stay, so a later list can match again.
    const auto found = std::find(names.begin(), names.end(), name_);
    if (found == names.end()) {
        return -1;
    }
    number_ = static_cast<int>(found - names.begin());
    return number_;
}
