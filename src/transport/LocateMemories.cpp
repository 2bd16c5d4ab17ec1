// Work in progress: bodies are being written.
#include "app/Unit1.h"

void TForm1::LbSpeedButton1Click(TObject*) {}
void TForm1::LbSpeedButton2Click(TObject*) {}
void TForm1::LbSpeedButton3Click(TObject*) {}
void TForm1::LbSpeedButton4Click(TObject*) {}
void TForm1::LbSpeedButton5Click(TObject*) {}
void TForm1::LbSpeedButton6Click(TObject*) {}
void TForm1::LbSpeedButton7Click(TObject*) {}
void TForm1::TC1DblClick(TObject*) {}
