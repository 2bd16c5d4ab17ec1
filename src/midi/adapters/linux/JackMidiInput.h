// SPDX-License-Identifier: GPL-3.0-or-later
// The program's input port on a JACK server, on a client of its own. Its
// process callback takes each JACK event as the sender wrote it, one
// message an event, never joined to the next one (see MidiFramer), and
// hands the whole messages to the sink.
//
// libjack stops a client's process thread by asynchronous cancellation when
// the client is deactivated or closed, at whatever instruction the thread
// is; a callback cut off while it allocates or holds a lock takes the
// program down or leaves the lock held. So the callback runs behind a
// CallbackGate: closing shuts the gate and waits until no callback is past
// it before libjack is asked to stop the thread.
#pragma once

#include <jack/jack.h>

#include <memory>
#include <string>

#include "midi/MidiSystem.h"
#include "midi/adapters/linux/JackLifeline.h"

class JackMidiInput : public MidiInConnection {
  public:
    // Opens the port ownPort on a new client called clientName (or a
    // numbered variant); nullptr when that fails. Hands every message to the
    // sink, on JACK's thread; the sink must outlive the port. Waits on the
    // server: call it off the window's thread.
    static std::unique_ptr<JackMidiInput> Open(const std::string& clientName, const char* ownPort,
                                               std::shared_ptr<JackLifeline> lifeline,
                                               MidiInputSink& sink);
    // Links the port source to the port; false when that fails. Waits on the
    // server too.
    bool Link(const std::string& source);
    // Stops delivery and waits for a callback under way, then closes the
    // client in the background; on a dead server the client is abandoned.
    ~JackMidiInput() override;
    JackMidiInput(const JackMidiInput&) = delete;
    JackMidiInput& operator=(const JackMidiInput&) = delete;

    // Whether the port is linked from the port of the source's name: false
    // once the source went, even when one of that name came since. Reads
    // libjack's graph in shared memory; the server is not asked.
    bool Linked() const override;

  private:
    struct Receiver;

    JackMidiInput(std::shared_ptr<Receiver> receiver, std::shared_ptr<JackLifeline> lifeline);
    // Stops delivery, then closes the receiver's client, or abandons it with
    // the receiver when its server has gone. Waits for the server: off the
    // window's thread.
    static void CloseUnlessGone(std::shared_ptr<Receiver> receiver,
                                const std::shared_ptr<JackLifeline>& lifeline);

    std::shared_ptr<Receiver> receiver_;
    std::string source_;
    std::shared_ptr<JackLifeline> lifeline_;
};
