// Work in progress: bodies are being written.
#include "app/Unit1.h"

TMidiOutCombo::TMidiOutCombo(std::string n, TControl* p, MidiSystem& s) : TComboBox(std::move(n), p), system_(s) {}
void TMidiOutCombo::FillDeviceList() {}
void TMidiOutCombo::OpenSelectedDevice() {}
void TMidiOutCombo::DropDown() {}
void TMidiOutCombo::Change() {}
TMidiInCombo::TMidiInCombo(std::string n, TControl* p, MidiSystem& s) : TComboBox(std::move(n), p), system_(s) {}
void TMidiInCombo::FillDeviceList() {}
void TMidiInCombo::OpenSelectedDevice() {}
void TMidiInCombo::DropDown() {}
void TMidiInCombo::Change() {}
