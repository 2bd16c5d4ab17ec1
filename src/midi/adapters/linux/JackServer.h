// SPDX-License-Identifier: GPL-3.0-or-later
// The JACK server as the MIDI adapter needs it: whether one is running and
// which MIDI ports it has, with libjack's own messages kept off stderr.
//
// Every question goes through one client of the program's own, the lifeline
// (see JackLifeline), kept while its server lives: joining a server takes a
// few tens of milliseconds, so the program does not join again for each
// listing. The first join starts in the background as the object is made, so
// that it overlaps whatever the program does next; the first question waits
// for it. Once the server has gone, the next question joins whichever server
// runs then. Each join runs on a thread of its own: a question waits for it
// up to JackOpenDeadline and otherwise finds no server; a join that ends
// later answers the next question after it.
#pragma once

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "midi/adapters/linux/JackLifeline.h"

// Readies the whole process for libjack, before its first client: silences
// libjack's error and info output, ignores SIGPIPE and loads what its
// threads need to end safely. Safe to call more than once.
void PrepareJack();

class JackServer {
  public:
    // clientName: the name the program's own clients carry. Starts joining
    // the server running now, in the background. Every lifeline joined
    // fires the notice when the server's ports change (see JackLifeline),
    // and each join fires it once its lifeline can be had.
    JackServer(std::string clientName, std::shared_ptr<ChangeNotice> notice);

    // The lifeline of the server running now, shared by the ports open on
    // it; nullptr when no server accepts clients. Never starts a server.
    std::shared_ptr<JackLifeline> Lifeline();

    // True when a JACK server accepts clients now.
    bool Running() { return Lifeline() != nullptr; }

    // The join under way, for work on other threads that needs its
    // lifeline; not valid when none is.
    std::shared_future<std::shared_ptr<JackLifeline>> Joining() const { return join_; }

    // While set, a join that found no server is taken as the answer to every
    // later question, instead of joining again for each: while the program
    // starts, a server missing at the first question is missing for all.
    void KeepFailedJoin(bool keep) { keepFailedJoin_ = keep; }

    // The full names ("client:port") of the server's MIDI ports that can be
    // written to (an output's devices) or read from (an input's), in the
    // server's order. False, with no names, when no server accepts clients.
    bool MidiPorts(bool writable, std::vector<std::string>& names);

  private:
    void StartJoin();
    // Takes the result of the join under way once it has ended within the
    // deadline; false when it has not. A join that has run past its
    // deadline once is not waited for again, only looked at.
    bool AwaitJoin();

    std::string clientName_;
    std::shared_ptr<ChangeNotice> notice_;
    std::shared_future<std::shared_ptr<JackLifeline>> join_;
    bool joinLate_ = false;
    bool keepFailedJoin_ = false;
    bool joinFailed_ = false;
    std::shared_ptr<JackLifeline> lifeline_;
};
