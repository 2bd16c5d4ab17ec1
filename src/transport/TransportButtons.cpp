// Work in progress: bodies are being written.
#include "app/Unit1.h"

void TForm1::ReleaseTransportButtons() {}
void TForm1::PlayClick(TObject*) {}
void TForm1::RWClick(TObject*) {}
void TForm1::FFClick(TObject*) {}
void TForm1::RecClick(TObject*) {}
void TForm1::RecdblClick(TObject*) {}
void TForm1::EJCTClick(TObject*) {}
void TForm1::StopClick() {}
void TForm1::STOPMouseDown(TObject*, TMouseButton, TShiftState, int, int) {}
void TForm1::STOPMouseUp(TObject*, TMouseButton, TShiftState, int, int) {}
