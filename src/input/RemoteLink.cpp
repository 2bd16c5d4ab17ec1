// Work in progress: bodies are being written.
#include "app/Unit1.h"

void TForm1::RemoteButtonClick(TObject*) {}
void TForm1::RSockSessionConnected(TObject*, std::uint16_t) {}
void TForm1::RSockSessionClosed(TObject*, std::uint16_t) {}
void TForm1::RSockDataAvailable(TObject*, std::uint16_t) {}
