// SPDX-License-Identifier: GPL-3.0-or-later
// The program's own client of a JACK server, without ports: it tells whether
// the server that a port was opened on is still the one running, lists the
// server's ports and reports their coming and going.
//
// A client of a server that has died must never be closed: libjack then
// works on the dead server's memory and sockets and takes the program down.
// Such a client is abandoned instead (see threads/Abandon.h). Whether the server has
// gone is decided just before a close (see Gone): the server's shutdown
// notice may not have come yet, or may never come for a client that the
// server lost before it could ask for the notice. A live server's client
// closes in the background (see threads/BackgroundWork.h), as a stopped server would hold it.
#pragma once

#include <jack/jack.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "midi/adapters/linux/ChangeNotice.h"

// Whether the client's server answers a request. False once the server has
// died; waits for as long as a stopped server does not answer.
bool JackServerAnswers(jack_client_t* client);

// Held from the question whether a server is still there (Gone) through
// the open of a client on it, by every open of the program's: once a server
// has died, libjack's next open in the process frees every client the
// process has, so no open may begin on an answer given before another open,
// under way meanwhile, found the server dead. Waits for the opens under way.
std::unique_lock<std::mutex> HoldClientOpens();

class JackLifeline {
  public:
    // Joins the server running now; nullptr when no server accepts clients.
    // The notice fires on libjack's thread whenever a port of the server is
    // registered, unregistered or renamed, and once when the server goes.
    static std::shared_ptr<JackLifeline> Join(const std::string& clientName,
                                              std::shared_ptr<ChangeNotice> notice);
    ~JackLifeline();
    JackLifeline(const JackLifeline&) = delete;
    JackLifeline& operator=(const JackLifeline&) = delete;

    // True once the server has shut down or died; never false again.
    bool Lost() const { return events_->lost.load(); }
    // True when the server has shut down or died, as its notice tells or, when
    // none came yet, a request that fails tells. Waits for the server: call
    // it off the window's thread, just before closing a client of the server.
    bool Gone() const { return Lost() || !JackServerAnswers(client_); }
    // False when the server has run no cycle for a while and runs none
    // within half a second, as one stopped where it is (SIGSTOP): every
    // request to it would wait until it goes on. Asks the server nothing.
    // PipeWire's JACK library serves a graph that rests while nothing plays,
    // so no cycles there say nothing: it always counts as answering.
    bool Answering() const;

    // The full names of the server's MIDI ports that can be written to, or
    // read from, in the server's order; none once the server is lost.
    std::vector<std::string> MidiPorts(bool writable) const;
    // Whether the port of that full name is linked to a port called ownPort
    // of one of the program's clients (see IsOwnPort). A port that went and
    // came back under the same name is linked to nothing. Reads the graph
    // libjack keeps in shared memory: the server is not asked.
    bool Links(const std::string& port, std::string_view ownPort) const;

  private:
    // What libjack's callbacks reach. It lives until the client is closed,
    // which may be after the lifeline is gone, and for ever once abandoned.
    struct Events {
        explicit Events(std::shared_ptr<ChangeNotice> changes) : notice(std::move(changes)) {}
        std::shared_ptr<ChangeNotice> notice;
        std::atomic<bool> lost{false};
    };

    JackLifeline(jack_client_t* client, std::string ours, std::shared_ptr<Events> events)
        : client_(client), ours_(std::move(ours)), events_(std::move(events)) {}
    static void ServerGone(void* events);
    static void PortRegistered(jack_port_id_t port, int registered, void* events);
    static void PortRenamed(jack_port_id_t port, const char* before, const char* after,
                            void* events);

    jack_client_t* client_;
    // The name of the program's clients.
    std::string ours_;
    std::shared_ptr<Events> events_;
};
