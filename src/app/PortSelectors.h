// SPDX-License-Identifier: GPL-3.0-or-later
// A MIDI port's selector: it lists the devices of its port's kind as
// "N-name" (the item index is the device number) and hands the device the
// operator picks to the port's binding (see PortBinding). It shows what the
// binding has: the chosen device selected in the list, "name (absent)"
// while that device is away, or "SELECT" while no device is chosen.
#pragma once

#include <string>

#include "controls/ComboBox.h"
#include "midi/PortBinding.h"

class PortSelector final : public ComboBox {
  public:
    // Shows the binding whenever it changes, while the selector lives.
    PortSelector(std::string name, Control* parent, PortBinding& binding);
    ~PortSelector() override;

  private:
    // Clears the text, the list and the selection, then lists every device
    // present now, in device-number order. Notes follow: why the list is
    // empty when no MIDI system can be reached, or what to do when the
    // system lists no device, and the wanted device when it is absent.
    void FillDeviceList();
    void ShowSelect();
    void ShowAbsent();
    // Shows the state of now: the absent device, "SELECT", or the list with
    // the chosen device selected.
    void ShowBinding();

    void DropDown() override;
    // A pick of a device that has gone shows what was shown before and
    // throws MidiPortError.
    void Change() override;
    // A list closed without a pick shows again what it showed before it
    // opened: the open device, the absent one, or "SELECT".
    void CloseUp() override;

    PortBinding& binding_;
    // The items are devices, so a pick names a device.
    bool listsDevices_ = false;
};
