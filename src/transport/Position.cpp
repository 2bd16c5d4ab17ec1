// Work in progress: bodies are being written.
#include "app/Unit1.h"

#include "transport/Position.h"
TimecodePosition Position;
std::string PadTwoDigits(const std::string& t) { return t; }
void TForm1::NormalizeAndShowPosition() {}
void TForm1::LocateToPosition() {}
