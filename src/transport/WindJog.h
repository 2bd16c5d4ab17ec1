// The wind jog's step: the seconds each tick adds to the position. It is -1
// until a jog first starts, then -5 (rewind) or +5 (fast forward), and it
// keeps its last value after a jog ends.
#pragma once

#include <cstdint>

extern std::int8_t JogStep;

// Milliseconds between two jog steps.
constexpr int JogInterval = 200;
