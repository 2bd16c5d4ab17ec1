// The MIDI port selectors. Each lists the devices of its kind as
// "N-name" (the item index is the device number) and opens the picked
// device on the port component that it drives. Without a component a
// selector only lists devices.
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
    // present now, in device-number order.
    void FillDeviceList();
    // Replaces the list by the single item "SELECT" and selects it.
    void ShowSelect();

  protected:
    MidiSystem& System() { return system_; }
    virtual std::vector<std::string> DeviceNames() = 0;
    // True when the items are devices, so a pick names a device number.
    bool ListsDevices() const { return listsDevices_; }

    void DropDown() override;

  private:
    MidiSystem& system_;
    bool listsDevices_ = false;
};

class OutputPortSelector : public PortSelector {
  public:
    OutputPortSelector(std::string name, Control* parent, MidiSystem& system);

    MidiOutputPort* Port = nullptr;

    // Opens the component on its device and selects that device's item.
    void OpenSelectedDevice();

  protected:
    std::vector<std::string> DeviceNames() override;
    void Change() override;
};

class InputPortSelector : public PortSelector {
  public:
    InputPortSelector(std::string name, Control* parent, MidiSystem& system);

    MidiInputPort* Port = nullptr;

    // Opens and starts the component on its device and selects that
    // device's item.
    void OpenSelectedDevice();

  protected:
    std::vector<std::string> DeviceNames() override;
    void Change() override;
};
