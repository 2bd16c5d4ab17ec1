// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/adapters/server/ServerState.h"

#include <utility>

#include "web/adapters/server/PageSession.h"

// Holds one run's shared state without locks, so its calls must stay on one thread. Pages register
// here once open and are held weakly: their own handlers keep them alive, and a page that has gone
// is skipped.
ServerState::ServerState(RandomSource& random, TokenHasher& hasher, WindowPoster& window)
    : window_(window), pairing_(random, hasher) {}

void ServerState::Publish(std::shared_ptr<const std::string> snapshot) {
    snapshot_ = std::move(snapshot);
    for (const std::weak_ptr<PageSession>& kept : pages_) {
        if (const auto page = kept.lock()) {
            page->Offer(snapshot_);
        }
    }
}

void ServerState::AddPage(const std::shared_ptr<PageSession>& page) {
    pages_.remove_if([](const std::weak_ptr<PageSession>& kept) { return kept.expired(); });
    pages_.push_back(page);
}

void ServerState::ClosePages() {
    for (const std::weak_ptr<PageSession>& kept : pages_) {
        if (const auto page = kept.lock()) {
            page->Close();
        }
    }
    pages_.clear();
}

void ServerState::RevokeAll() {
    // Comes first, because CodeChanged and PairingsChanged below read what the pairings hold after
    // it.
    pairing_.RevokeAll();
    for (const std::weak_ptr<PageSession>& kept : pages_) {
        if (const auto page = kept.lock()) {
            page->Unpair();
        }
    }
    // Unpaired pages get no later state; their pending close keeps them alive until it is done.
    pages_.clear();
    CodeChanged();
    PairingsChanged();
}
