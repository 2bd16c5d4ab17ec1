// SPDX-License-Identifier: GPL-3.0-or-later
#include "JackClientWatch.h"

#include <algorithm>
#include <utility>

#include "EventLoop.h"

namespace {

// Keeps a JACK client whose registration callback collects the names of joining clients, and lists
// the server's ports with their links. JACK calls back on a thread of its own while the test's
// thread reads, so joined_ and marks_ are touched only with mutex_ held. To know that earlier
// notices are in, Joined opens and closes a marker client and waits until marks_ has risen.
constexpr const char* WatchName = "kestrune-client-watch";
constexpr const char* MarkerName = "kestrune-client-marker";

}  // namespace

JackClientWatch::JackClientWatch() {
    client_ = jack_client_open(WatchName, JackNoStartServer, nullptr);
    if (client_ != nullptr) {
        // Must come before jack_activate, as JACK takes no new callbacks on an active client.
        jack_set_client_registration_callback(client_, &JackClientWatch::Registered, this);
        jack_activate(client_);
    }
}

JackClientWatch::~JackClientWatch() {
    if (client_ != nullptr) {
        jack_client_close(client_);
    }
}

void JackClientWatch::Registered(const char* name, int joined, void* self) {
    auto* watch = static_cast<JackClientWatch*>(self);
    const std::string client(name);
    if (joined == 0) {
        return;
    }
    std::lock_guard<std::mutex> lock(watch->mutex_);
    if (client == MarkerName) {
        ++watch->marks_;
    } else {
        watch->joined_.push_back(client);
    }
}

std::optional<std::vector<std::string>> JackClientWatch::Joined() {
    int marks = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Read before the marker joins, so its notice counts even if it arrives before the wait
        // begins.
        marks = marks_;
    }
    jack_client_t* marker = jack_client_open(MarkerName, JackNoStartServer, nullptr);
    if (marker == nullptr) {
        return std::nullopt;
    }
    jack_client_close(marker);
    if (!RunUntil([&] {
            // Held for the comparison only, so that the callback can take the lock between two
            // rounds of the wait.
            std::lock_guard<std::mutex> lock(mutex_);
            return marks_ > marks;
        })) {
        return std::nullopt;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Empties joined_ for the next call. The failing returns above leave the names in place, so a
    // later call still delivers them.
    return std::exchange(joined_, {});
}

std::string JackClientWatch::Ports(const std::vector<std::string>& skip) {
    std::string listing;
    const char** ports = jack_get_ports(client_, nullptr, nullptr, 0);
    // JACK returns null instead of an empty list when there is no port, hence the test of p
    // itself.
    for (const char** p = ports; p != nullptr && *p != nullptr; ++p) {
        const std::string name(*p);
        const std::string client = name.substr(0, name.find(':'));
        if (client == WatchName || std::find(skip.begin(), skip.end(), client) != skip.end()) {
            continue;
        }
        listing += name + "\n";
        jack_port_t* port = jack_port_by_name(client_, *p);
        const bool input = (jack_port_flags(port) & JackPortIsInput) != 0;
        const char** links = jack_port_get_all_connections(client_, port);
        for (const char** l = links; l != nullptr && *l != nullptr; ++l) {
            listing += std::string(input ? "  <- " : "  -> ") + *l + "\n";
        }
        jack_free(links);
    }
    jack_free(ports);
    return listing;
}
