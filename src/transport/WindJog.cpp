// Work in progress: bodies are being written.
#include "app/Unit1.h"

void TForm1::RWMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::FFMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::RWMouseUp(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::FFMouseUp(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::Timer1Timer(TObject*) {}
