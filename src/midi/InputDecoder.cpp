// Work in progress: bodies are being written.
#include "app/Unit1.h"

void TForm1::MidiInput1MidiInput(TObject*) {}
void TForm1::HandleQuarterFrame(std::uint8_t) {}
void TForm1::HandleSysEx(const std::uint8_t*, std::uint16_t) {}
bool TForm1::HandleFullFrame(const std::uint8_t*, std::uint16_t) { return false; }
void TForm1::HandleMmcCommand(const std::uint8_t*, std::uint16_t) {}
