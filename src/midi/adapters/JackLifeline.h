// Tells whether the JACK server that a port was opened on is still the one
// running. A client of a server that has died must never be closed: libjack
// then reads the dead server's memory and crashes, so such a client is
// abandoned instead (see Abandon).
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class JackLifeline {
  public:
    // Joins the server as a client without ports that only listens for the
    // server's end; nullptr when no server accepts clients.
    static std::shared_ptr<JackLifeline> Join(const std::string& clientName);
    ~JackLifeline();
    JackLifeline(const JackLifeline&) = delete;
    JackLifeline& operator=(const JackLifeline&) = delete;

    // True once the server has shut down or died; never false again.
    bool Lost() const { return lost_.load(); }

  private:
    explicit JackLifeline(jack_client_t* client) : client_(client) {}
    static void ServerGone(void* self);

    jack_client_t* client_;
    std::atomic<bool> lost_{false};
};

// Keeps the object alive, unused, to the end of the process: for RtMidi
// objects whose JACK server died, which cannot be closed safely.
template <class T>
void Abandon(std::unique_ptr<T> object) {
    static auto* graveyard = new std::vector<std::unique_ptr<T>>();
    graveyard->push_back(std::move(object));
}
