// SPDX-License-Identifier: GPL-3.0-or-later
// What the listener and the sessions of one run share, on the server's
// thread: the pairings, the connections counted, the open pages with the
// newest state for them, and the way to the window.
#pragma once

#include <cstddef>
#include <list>
#include <memory>
#include <string>

#include "web/Pairing.h"
#include "web/RandomSource.h"
#include "web/TokenHasher.h"
#include "web/adapters/server/WindowPoster.h"

class PageSession;

class ServerState {
  public:
    ServerState(RandomSource& random, TokenHasher& hasher, WindowPoster& window);

    Pairing& Pairs() { return pairing_; }
    WindowPoster& Window() { return window_; }
    // The connections open now, pages included.
    std::size_t& Connections() { return connections_; }

    // Tell the window the code that pairs now, and the digests.
    void CodeChanged() { window_.TellCode(pairing_.Code()); }
    void PairingsChanged() { window_.TellPairings(pairing_.Digests()); }

    // The newest state; null before the first.
    const std::shared_ptr<const std::string>& Snapshot() const { return snapshot_; }
    // Takes a newer state and offers it to every page.
    void Publish(std::shared_ptr<const std::string> snapshot);

    void AddPage(const std::shared_ptr<PageSession>& page);
    void ClosePages();
    // Forgets every pairing, tells the pages they are unpaired and draws a
    // new code.
    void RevokeAll();

  private:
    WindowPoster& window_;
    Pairing pairing_;
    std::size_t connections_ = 0;
    std::shared_ptr<const std::string> snapshot_;
    std::list<std::weak_ptr<PageSession>> pages_;
};
