// Work in progress: bodies are being written.
#include "app/Unit1.h"

void TForm1::AllinClick(TObject*) {}
void TForm1::AutoinClick(TObject*) {}
void TForm1::rehearseClick(TObject*) {}
