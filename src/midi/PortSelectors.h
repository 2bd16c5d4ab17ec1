// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI port selectors. Each lists the devices of its kind as
// "N-name" (the item index is the device number) and opens the picked
// device on the port that it drives. Without a port a selector only lists
// devices.
//
// A selector keeps the device it wants, by name: the one picked, or until
// then the saved one it awaits. When that device leaves the list, or the
// port is no longer linked to the device of that name (it went and another
// came, or it was renamed), the selector closes the port and shows the
// device as "name (absent)"; when a device of that name is listed again,
// Recheck opens it.
#pragma once

#include <string>
#include <vector>

#include "controls/ComboBox.h"
#include "midi/MidiInputPort.h"
#include "midi/MidiOutputPort.h"
#include "midi/MidiSystem.h"

// What both selectors share: the device list, its refresh when the list is
// about to open, and the "SELECT" placeholder shown when no saved device
// could be restored.
class PortSelector : public ComboBox {
  public:
    PortSelector(std::string name, Control* parent, MidiSystem& system);

    // Clears the text, the list and the selection, then lists every device
    // present now, in device-number order. Notes follow: why the list is
    // empty when no MIDI system can be reached, and the wanted device when
    // it is absent.
    void FillDeviceList();
    // Replaces the list by the single item "SELECT" and selects it.
    void ShowSelect();
    // Shows "SELECT" and waits for the saved device of that name to appear.
    void Await(const std::string& device);
    // Looks for the wanted device in the list of now: marks it absent when
    // it has gone, and opens it again when it has come back. Once the
    // system has settled since its last change, a port that is open but no
    // longer linked to the device counts as absent too; right after a
    // change, the link of a port just opened may not show yet.
    void Recheck(bool settled);

    // The device the selector wants: the one the port is set to, or the
    // saved one it awaits; empty when none was ever chosen.
    std::string Wanted() const;

  protected:
    MidiSystem& System() { return system_; }
    virtual std::vector<std::string> DeviceNames() = 0;
    // The name of the device the port is set to; empty without one.
    virtual std::string ChosenDevice() const = 0;
    virtual bool PortOpen() const = 0;
    // The port is open and linked to its device.
    virtual bool PortLinked() const = 0;
    virtual void ClosePort() = 0;
    // Closes the port, sets it to the device and opens it.
    virtual void Reopen(const std::string& device) = 0;
    // The operator picked a device: it is the one wanted from now on.
    void Picked();
    // True when the items are devices, so a pick names a device.
    bool ListsDevices() const { return listsDevices_; }
    // The device the picked item names, when it is still listed. Otherwise
    // the selector shows what it showed before and MidiPortError is thrown.
    std::string PickedDevice();

    void DropDown() override;
    // A list closed without a pick shows again what it showed before it
    // opened: the open device, the absent one, or "SELECT".
    void CloseUp() override;

  private:
    void ShowAbsent(const std::string& device);
    void MarkAbsent(const std::string& device);
    // Shows the state of now: the absent device, "SELECT", or the list with
    // the chosen device selected.
    void ShowWanted();

    MidiSystem& system_;
    bool listsDevices_ = false;
    std::string awaited_;
    bool absent_ = false;
};

// A selector that drives a port of one kind. An input port is
// also started whenever it is opened.
template <class PortType>
class PortSelectorFor : public PortSelector {
  public:
    using PortSelector::PortSelector;

    PortType* Port = nullptr;

    // Opens the port on its device and selects that device's item.
    void OpenSelectedDevice();

  protected:
    std::vector<std::string> DeviceNames() override;
    std::string ChosenDevice() const override;
    bool PortOpen() const override;
    bool PortLinked() const override;
    void ClosePort() override;
    void Reopen(const std::string& device) override;
    void Change() override;

  private:
    void OpenPort();
};

class OutputPortSelector final : public PortSelectorFor<MidiOutputPort> {
  public:
    using PortSelectorFor::PortSelectorFor;
};

class InputPortSelector final : public PortSelectorFor<MidiInputPort> {
  public:
    using PortSelectorFor::PortSelectorFor;
};
