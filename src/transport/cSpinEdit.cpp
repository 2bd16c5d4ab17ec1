// Work in progress: bodies are being written.
#include "app/Unit1.h"

// A spin edit that keeps its number in milliseconds_: SetValue stores it as given, GetValue reads
// it back, and the size of a step is worked out by TSpinEdit.
TcSpinEdit::TcSpinEdit(std::string name, TControl* parent) : TSpinEdit(std::move(name), parent) {}
TimecodeBytes TcSpinEdit::GetTimecode() const { return {}; }
void TcSpinEdit::SetTimecode(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t) {}
int TcSpinEdit::GetValue() const { return milliseconds_; }
void TcSpinEdit::SetValue(int v) { milliseconds_ = v; }
void TcSpinEdit::KeyPress(char&) {}
void TcSpinEdit::Click() {}
int TcSpinEdit::StepValue(int d) const { return TSpinEdit::StepValue(d); }
