// Work in progress: bodies are being written.
#include "app/Unit1.h"

void TForm1::FormKeyPress(TObject*, char& key) { key = 0; }
void TForm1::keytimerTimer(TObject*) {}
void TForm1::ExecuteKeyCommand(const std::string&) {}
