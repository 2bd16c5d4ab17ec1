// Work in progress: bodies are being written.
#include "app/Unit1.h"

TMidiOutput::TMidiOutput(std::string n, MidiSystem& s) : name_(std::move(n)), system_(s) {}
TMidiOutput::~TMidiOutput() = default;
void TMidiOutput::SetProductName(const std::string&) {}
void TMidiOutput::SetDeviceID(int d) { deviceId_ = d; }
void TMidiOutput::Open() {}
void TMidiOutput::Close() {}
void TMidiOutput::SendLongMessage(const std::uint8_t*, std::size_t) { throw EMidiError("closed"); }
