// Work in progress: bodies are being written.
#include "app/Unit1.h"

void TForm1::SendTrackArming() {}
void TForm1::a1Click(TObject*) {}
void TForm1::ARMALLClick(TObject*) {}
void TForm1::SAFEALLClick(TObject*) {}
void TForm1::ToggleTrack(Trb&) {}
void TForm1::CONFIGClick(TObject*) {}
