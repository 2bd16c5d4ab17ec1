// The JACK server as the MIDI adapter needs it: whether one is running, with
// libjack's own messages kept off stderr.
#pragma once

// Silences libjack's error and info output for the whole process. Safe to
// call more than once.
void SilenceJack();

// True when a JACK server accepts clients now. Never starts one.
bool JackServerRunning();
