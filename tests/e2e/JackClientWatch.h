// SPDX-License-Identifier: GPL-3.0-or-later
// A JACK client of a test's own that notes the name of every client joining
// the server after it, as a patchbay sees them come.
#pragma once

#include <jack/jack.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

class JackClientWatch {
  public:
    // Joins the server JACK_DEFAULT_SERVER names; Ready tells whether it did.
    JackClientWatch();
    ~JackClientWatch();
    JackClientWatch(const JackClientWatch&) = delete;
    JackClientWatch& operator=(const JackClientWatch&) = delete;

    bool Ready() const { return client_ != nullptr; }

    // The names of the clients that joined since the last call, in order,
    // once every notice sent before this call has arrived: a marker client
    // joins, and its notice comes after theirs. None of the watch's own.
    // Nothing when the marker's notice does not come.
    std::optional<std::vector<std::string>> Joined();

    // Every port of the server but those of the clients named in skip, one
    // line each, with a line "  <- port" or "  -> port" for each link, as
    // jack_lsp -c shows them.
    std::string Ports(const std::vector<std::string>& skip);

  private:
    static void Registered(const char* name, int joined, void* self);

    jack_client_t* client_ = nullptr;
    std::mutex mutex_;
    std::vector<std::string> joined_;
    int marks_ = 0;
};
