// Work in progress: bodies are being written.
#include "app/Unit1.h"

// The header only declares Receiver, and the unique_ptr that owns it needs the complete type where
// the destructor below is defined.
class TMidiInput::Receiver {};
class MidiEventQueue {};
TMidiInput::TMidiInput(std::string n, MidiSystem& s, UiPoster& u) : name_(std::move(n)), system_(s), ui_(u) {}
TMidiInput::~TMidiInput() = default;
void TMidiInput::SetProductName(const std::string&) {}
void TMidiInput::SetDeviceID(int d) { deviceId_ = d; }
void TMidiInput::Open() {}
void TMidiInput::Start() {}
void TMidiInput::Close() {}
bool TMidiInput::IsOpen() const { return false; }
std::unique_ptr<TMyMidiEvent> TMidiInput::NextEvent() { return nullptr; }
void TMidiInput::Deliver() {}
