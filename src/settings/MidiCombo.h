// The MIDI port selectors. Each lists the devices of its kind as
// "N-name" (the item index is the device number) and opens the picked
// device on the port component that it drives.
#pragma once

#include "controls/ComboBox.h"
#include "midi/MidiInput.h"
#include "midi/MidiOutput.h"
#include "midi/MidiSystem.h"

class TMidiOutCombo : public TComboBox {
public:
    TMidiOutCombo(std::string name, TControl* parent, MidiSystem& system);

    TMidiOutput* MidioutComp = nullptr;

    void FillDeviceList();
    void OpenSelectedDevice();

protected:
    void DropDown() override;
    void Change() override;

private:
    MidiSystem& system_;
};

class TMidiInCombo : public TComboBox {
public:
    TMidiInCombo(std::string name, TControl* parent, MidiSystem& system);

    TMidiInput* MidiInComp = nullptr;

    void FillDeviceList();
    void OpenSelectedDevice();

protected:
    void DropDown() override;
    void Change() override;

private:
    MidiSystem& system_;
};
