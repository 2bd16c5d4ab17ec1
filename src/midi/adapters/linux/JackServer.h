// SPDX-License-Identifier: GPL-3.0-or-later
// The JACK server as the MIDI adapter needs it: whether one is running and
// which MIDI ports it has, with libjack's own messages kept off stderr.
//
// Every question goes through the program's one client, the lifeline (see
// JackLifeline), kept while its server lives: joining a server takes a few
// tens of milliseconds, so the program does not join again for each
// listing. Joins run on a thread of the server's own, the joiner. It joins
// as the object is made, so that the first join overlaps whatever the
// program does next; the first question waits for it. While no server
// answers, or once the one joined has gone, the joiner tries again every
// RetryPause, and a join that succeeds fires the notice, so that the ports
// wanted reopen without anybody asking. A question that finds no lifeline
// also has the joiner try at once and waits for that try up to
// JackOpenDeadline; a try that runs longer answers a later question.
#pragma once

#include <chrono>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "midi/MidiSystem.h"
#include "midi/adapters/linux/JackLifeline.h"

// Readies the whole process for libjack, before its first client: silences
// libjack's error and info output, ignores SIGPIPE and loads what its
// threads need to end safely. Safe to call more than once.
void PrepareJack();

class JackServer {
  public:
    // A try costs one failed connect to the server's socket.
    static constexpr std::chrono::milliseconds RetryPause{1000};

    // clientName: the name the program's client carries (see JackRole).
    // Starts joining the server running now, in the background. Every
    // lifeline joined fires the notice when the server's ports change (see
    // JackLifeline), and each join fires it once its lifeline can be had.
    JackServer(std::string clientName, std::shared_ptr<ChangeNotice> notice, JackRole role);
    // Stops the joiner; a join under way ends by itself.
    ~JackServer();
    JackServer(const JackServer&) = delete;
    JackServer& operator=(const JackServer&) = delete;

    // The lifeline of the server running now, shared by the ports open on
    // it; nullptr when no server accepts the program's client. Never starts
    // a server.
    std::shared_ptr<JackLifeline> Lifeline();

    // True when a JACK server accepts the program's client now.
    bool Running() { return Lifeline() != nullptr; }

    // The first join, for work on other threads that needs its lifeline:
    // the lifeline joined, while the server object keeps it.
    using FirstJoin = std::shared_future<std::weak_ptr<JackLifeline>>;
    FirstJoin Joining() const { return first_; }

    // While set, a first join that found no server is taken as the answer
    // to every later question, instead of a try for each: while the program
    // starts, a server missing at the first question is missing for all.
    // The joiner's own tries go on.
    void KeepFailedJoin(bool keep) { keepFailedJoin_ = keep; }

    // The full names ("client:port") of the server's MIDI ports that can be
    // written to (an output's devices) or read from (an input's), in the
    // server's order. False, with no names, when no server accepts clients.
    bool MidiPorts(bool writable, std::vector<std::string>& names);

    // What the joiner last learned, without waiting for it.
    MidiSystem::ServerLink Link() const;
    // True when the last try found a server whose client of the program's
    // name is somebody else's.
    bool NameTaken() const;

  private:
    struct Joiner;

    std::shared_ptr<Joiner> joiner_;
    FirstJoin first_;
    bool keepFailedJoin_ = false;
    bool firstAnswered_ = false;
    bool firstFailed_ = false;
    // The try a question gave up waiting for: later questions only look
    // whether it has ended, until it has.
    std::uint64_t lateTry_ = 0;
};
