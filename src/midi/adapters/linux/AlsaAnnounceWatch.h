// SPDX-License-Identifier: GPL-3.0-or-later
// Reports the coming and going of ALSA sequencer clients and ports: a client
// of the program's own, with one port that only the sequencer's announce
// port writes to, read on a thread that sleeps in poll() until something is
// announced. The port is neither readable nor writable by others, so no
// device list shows it.
#pragma once

#include <alsa/asoundlib.h>

#include <memory>
#include <string>
#include <thread>

#include "midi/adapters/linux/ChangeNotice.h"

class AlsaAnnounceWatch {
  public:
    // Starts watching when the sequencer can be opened, and otherwise does
    // nothing. The notice fires on the watch's thread.
    AlsaAnnounceWatch(const std::string& clientName, std::shared_ptr<ChangeNotice> notice);
    // Wakes the thread, waits for it and closes the client.
    ~AlsaAnnounceWatch();
    AlsaAnnounceWatch(const AlsaAnnounceWatch&) = delete;
    AlsaAnnounceWatch& operator=(const AlsaAnnounceWatch&) = delete;

  private:
    void Run();
    // Takes every event waiting; true when one announced a change.
    bool DrainAnnounced();

    std::shared_ptr<ChangeNotice> notice_;
    snd_seq_t* seq_ = nullptr;
    int stop_ = -1;
    std::thread thread_;
};
