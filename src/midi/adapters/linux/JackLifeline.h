// SPDX-License-Identifier: GPL-3.0-or-later
// The program's one client of a JACK server, called by the program's name
// and nothing else, so that patchbays find it under the same name on every
// run. It holds the program's two ports while a port of the program is
// open (see JackOwnPorts, TakePorts), links them to the devices opened, tells whether the server
// that a port was opened on is still the one running, lists the server's ports and reports their
// coming and going. A client that only lists (as for a listing on the
// command line) has no ports and joins under a name of its own.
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
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "midi/adapters/linux/ChangeNotice.h"
#include "midi/adapters/linux/JackOwnPorts.h"

// Whether the client's server answers a request. False once the server has
// died; waits for as long as a stopped server does not answer.
bool JackServerAnswers(jack_client_t* client);

// Held from the question whether a server is still there (Gone) through
// the open of a client on it, by every open of the program's: once a server
// has died, libjack's next open in the process frees every client the
// process has, so no open may begin on an answer given before another open,
// under way meanwhile, found the server dead. Waits for the opens under way.
std::unique_lock<std::mutex> HoldClientOpens();

enum class JackRole { Program, Listing };

class JackLifeline {
  public:
    struct Joined;
    // Joins the server running now as clientName, exactly (Program), or as
    // clientName + "-list" (Listing). No lifeline when no server accepts
    // the client. The notice fires on libjack's thread whenever a port of
    // the server is registered, unregistered or renamed, and once when the
    // server goes.
    static Joined Join(const std::string& clientName, std::shared_ptr<ChangeNotice> notice,
                       JackRole role);
    ~JackLifeline();
    JackLifeline(const JackLifeline&) = delete;
    JackLifeline& operator=(const JackLifeline&) = delete;

    // True once the server has shut down or died; never false again.
    bool Lost() const { return events_->ports.ServerLost(); }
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

    enum class OwnPort { Input, Output };
    // The program's two ports; a listing client never takes them.
    JackOwnPorts& Ports() const { return events_->ports; }
    // For a port of the program that opens on this server, before its link:
    // the first one registers the program's two ports and has the server
    // run their cycle. False when the server refuses them. Each take is
    // released once, unless the server has gone meanwhile. A switch of the
    // client reports itself as a change of the server's ports. Waits on the
    // server: off the window's thread, holding HoldClientOpens.
    bool TakePorts();
    // After the port's last unlink; the last one unregisters the two ports,
    // and the server runs no cycle of the program's while none is open.
    // Waits on the server, as TakePorts.
    void ReleasePorts();
    // Links the own port with the device port of that full name (from the
    // device to MidiIn, or from MidiOut to the device); 0 when that fails,
    // otherwise the link's number, for Unlink. Waits on the server: off the
    // window's thread, holding HoldClientOpens.
    std::uint64_t Link(OwnPort own, const std::string& device);
    // Undoes the link of that number, unless the own port has been linked
    // to the same device again since; when it is the port's last link, the
    // port loses every link, as a closed port would. Waits on the server,
    // as Link.
    void Unlink(OwnPort own, const std::string& device, std::uint64_t link);
    // Whether the own port is linked with the device port of that full
    // name. A port that went and came back under the same name is linked to
    // nothing. Reads the graph libjack keeps in shared memory: the server is
    // not asked.
    bool Linked(OwnPort own, const std::string& device) const;

  private:
    // What libjack's callbacks reach. It lives until the client is closed,
    // which may be after the lifeline is gone, and for ever once abandoned.
    struct Events {
        explicit Events(std::shared_ptr<ChangeNotice> changes) : notice(std::move(changes)) {}
        std::shared_ptr<ChangeNotice> notice;
        // Set once joined: the join reports itself.
        std::atomic<bool> joined{false};
        jack_client_t* client = nullptr;
        // The registration of these is no change anybody needs to hear of:
        // their switch reports itself. They hold whether the server is lost,
        // as their sends are refused from then on.
        JackOwnPorts ports;
    };
    // The device an own port was last linked to, and that link's number.
    struct LinkState {
        std::mutex mutex;
        std::string device;
        std::uint64_t last = 0;
    };

    JackLifeline(jack_client_t* client, std::string ours, std::shared_ptr<Events> events)
        : client_(client), ours_(std::move(ours)), events_(std::move(events)) {}
    jack_port_t* PortOf(OwnPort own) const;
    static void ServerGone(void* events);
    static void PortRegistered(jack_port_id_t port, int registered, void* events);
    static void PortRenamed(jack_port_id_t port, const char* before, const char* after,
                            void* events);

    jack_client_t* client_;
    // The name of the program's clients.
    std::string ours_;
    std::shared_ptr<Events> events_;
    LinkState links_[2];
};

struct JackLifeline::Joined {
    std::shared_ptr<JackLifeline> lifeline;
    // The server runs, but refused the program's client: another client
    // holds the program's name, as far as the server tells.
    bool nameTaken = false;
};
