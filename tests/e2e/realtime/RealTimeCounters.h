// SPDX-License-Identifier: GPL-3.0-or-later
// What a JACK client's process callback did that a real-time thread must
// not: each allocation or release of memory, each mutex locked or tried.
// This test program defines malloc and its kin, operator new and delete in
// every form, pthread_mutex_lock and pthread_mutex_trylock itself: each
// counts while the calling thread counts, then does the real work. It also
// defines jack_set_process_callback, which wraps the callback of a client
// of the watched name so that its thread counts while inside it.
#pragma once

#include <cstdint>
#include <string>

struct RealTimeCounts {
    std::uint64_t allocations = 0;
    std::uint64_t releases = 0;
    std::uint64_t locks = 0;
    // Process callbacks of the watched client that ran.
    std::uint64_t cycles = 0;
};

// The callbacks of the client of this name are counted from its next
// jack_set_process_callback on.
void WatchClient(const std::string& name);

RealTimeCounts CountsSoFar();

// Makes the calling thread count, as inside a watched callback, until it
// is told otherwise.
void CountOnThisThread(bool counting);
