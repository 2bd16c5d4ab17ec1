// The JACK server as the MIDI adapter needs it: whether one is running, with
// libjack's own messages kept off stderr.
#pragma once

#include <string>
#include <vector>

// Silences libjack's error and info output for the whole process. Safe to
// call more than once.
void SilenceJack();

// True when a JACK server accepts clients now. Never starts one.
bool JackServerRunning();

// The full names ("client:port") of the server's MIDI ports that can be
// written to (an output's devices) or read from (an input's), in the
// server's order. False, with no names, when no server accepts clients.
bool JackMidiPorts(bool writable, std::vector<std::string>& names);
