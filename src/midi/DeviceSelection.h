// SPDX-License-Identifier: GPL-3.0-or-later
// Which device a MIDI port is set to: a name and a number, kept in
// step with a device list. The name is what identifies the device; the number
// is its position in the list last looked at.
#pragma once

#include <string>
#include <vector>

class DeviceSelection {
  public:
    const std::string& Name() const { return name_; }
    int Number() const { return number_; }

    // Selects the device of exactly that name. Throws MidiPortError when no
    // device has it; the selection then stays.
    void SelectByName(const std::vector<std::string>& names, const std::string& name);
    // Selects that device number and takes its name from the list; a number
    // the list does not hold selects no name.
    void SelectByNumber(const std::vector<std::string>& names, int number);
    // Finds the selected device in a fresh list and takes its position there
    // as the number. -1 when the device is not listed (nothing changes then).
    int Locate(const std::vector<std::string>& names);

  private:
    std::string name_;
    int number_ = -1;
};
