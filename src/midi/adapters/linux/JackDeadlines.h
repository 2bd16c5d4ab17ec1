// SPDX-License-Identifier: GPL-3.0-or-later
// The deadlines of the work on a JACK server (see threads/BackgroundWork.h).
#pragma once

#include <chrono>

// How long a question on the window's thread waits for a join, and a port
// opened ahead for the join it opens on. A server that runs no cycles is
// not asked at all (JackLifeline::Answering), so this only bounds a server
// that stops while it is asked, or one that is slow.
constexpr std::chrono::milliseconds JackOpenDeadline{5000};
// How long the end of the program waits, in all, for the closes under way:
// well within the time an ending program is given, so that closes held by a
// stopped server do not keep it.
constexpr std::chrono::milliseconds JackCloseDeadline{1000};
