// Work in progress: bodies are being written.
#include "app/Unit1.h"

void LoadSettings() {}
void SaveSettings() {}
