// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/WrongCodeLimit.h"

#include <algorithm>

// Counts wrong codes in buckets that no timer refills: Left works out the tries from the time
// passed, and Take writes them down. A caller asks MayTry first, which changes nothing, and
// reports a failed code through Wrong, which charges both the global bucket and the client's. A
// client gets its bucket at its first wrong code, so asking alone takes no place in the map.
int WrongCodeLimit::Bucket::Left(Clock::time_point now) const {
    const auto refills = (now - refilled_) / refill_;
    return static_cast<int>(std::min<decltype(refills)>(left_ + refills, burst_));
}

void WrongCodeLimit::Bucket::Take(Clock::time_point now) {
    const int left = Left(now);
    if (left == burst_) {
        refilled_ = now;
    } else {
        // Moves on by whole refills, so that time already waited still counts: a client emptied at
        // 0 s that takes at 130 s has 2 tries, refilled_ goes to 120 s and the next refill comes
        // at 180 s.
        refilled_ += (left - left_) * refill_;
    }
    left_ = std::max(left - 1, 0);
}

bool WrongCodeLimit::MayTry(std::string_view client, Clock::time_point now) {
    if (global_.Left(now) == 0) {
        return false;
    }
    const auto found = clients_.find(client);
    return found == clients_.end() || found->second.Left(now) > 0;
}

void WrongCodeLimit::Wrong(std::string_view client, Clock::time_point now) {
    global_.Take(now);
    ClientBucket(client, now).Take(now);
}

WrongCodeLimit::Bucket& WrongCodeLimit::ClientBucket(std::string_view client,
                                                     Clock::time_point now) {
    if (const auto found = clients_.find(client); found != clients_.end()) {
        return found->second;
    }
    if (clients_.size() >= MaxClients) {
        // Before the insert, as a new bucket is full and the sweep would drop it.
        MakeRoom(now);
    }
    return clients_.emplace(std::string(client), Bucket(ClientBurst, ClientRefill, now))
        .first->second;
}

// A client whose bucket is full again is one never seen; when none is, the
// one with the most tries left goes.
void WrongCodeLimit::MakeRoom(Clock::time_point now) {
    std::erase_if(clients_,
                  [now](const auto& kept) { return kept.second.Left(now) == ClientBurst; });
    if (clients_.size() < MaxClients) {
        return;
    }
    const auto fullest = std::max_element(
        clients_.begin(), clients_.end(),
        [now](const auto& a, const auto& b) { return a.second.Left(now) < b.second.Left(now); });
    clients_.erase(fullest);
}
