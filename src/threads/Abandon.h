// SPDX-License-Identifier: GPL-3.0-or-later
// Keeps the object alive, unused, to the end of the process: for clients
// and RtMidi objects whose JACK server died, which cannot be closed safely.
// Any thread may call it.
#pragma once

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

template <class T>
void Abandon(std::unique_ptr<T> object) {
    static auto* mutex = new std::mutex();
    static auto* graveyard = new std::vector<std::unique_ptr<T>>();
    std::lock_guard<std::mutex> lock(*mutex);
    graveyard->push_back(std::move(object));
}
