// SPDX-License-Identifier: GPL-3.0-or-later
// The TCP client on the system's sockets against a real peer on 127.0.0.1,
// on the Qt event loop: how a refused attempt ends, how received bytes are
// offered in bounded reads up to the peer's close, that a close calls
// nothing back, and what Connect refuses at once.
#include <QtTest/QTest>
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "LoopbackPeer.h"
#include "input/adapters/SystemSocket.h"
#include "support/qt/HandleEvents.h"

namespace {

using Log = std::vector<std::string>;

// The driver's callbacks, in the order they came.
struct Recorder {
    // The callbacks hold this object's address, so it must stay where it is while the socket can
    // still call. OnConnected reports both outcomes: code 0 becomes "connected", any other code
    // "failed" and is kept in error.
    explicit Recorder(SocketDriver& socket) {
        socket.OnConnected = [this](int code) {
            error = code;
            events.emplace_back(code == 0 ? "connected" : "failed");
        };
        socket.OnDataAvailable = [this] {
            // The offer is logged before onData runs, so the log shows it even when onData closes
            // the socket. With no onData set the bytes are left unread.
            events.emplace_back("data");
            if (onData) {
                onData();
            }
        };
        socket.OnClosed = [this] { events.emplace_back("closed"); };
    }

    bool Has(const char* event) const {
        return std::find(events.begin(), events.end(), event) != events.end();
    }

    Log events;
    int error = 0;
    std::function<void()> onData;
};

// Long enough for a callback that is still to come to have come.
void HandleEventsAWhile() {
    QTest::qWait(200);
}

// Connects to the peer and takes the connection there.
void ConnectToPeer(SystemSocket& socket, Recorder& log, LoopbackPeer& peer,
                   const std::string& host = "127.0.0.1") {
    // The system completes the connection for a listening peer before Accept is called, so waiting
    // for the client first is no deadlock. The log must be empty on entry, as the wait ends at its
    // first entry. A failed assertion leaves only this helper, which is why callers that must stop
    // wrap it in ASSERT_NO_FATAL_FAILURE.
    socket.Connect(host, peer.Port());
    ASSERT_TRUE(HandleEventsUntil([&] { return !log.events.empty(); }));
    ASSERT_EQ(log.events, Log{"connected"});
    ASSERT_TRUE(peer.Accept());
}

TEST(SystemSocket, FailsARefusedAttemptWithAnErrorThenClosesAndConnectsAgain) {
    SystemSocket socket;
    Recorder log(socket);
    std::string refused;
    {
        // The port is copied out before the block ends the peer; from then on nobody listens there
        // and the system refuses the connection.
        const LoopbackPeer gone;
        refused = gone.Port();
    }
    socket.Connect("127.0.0.1", refused);
    EXPECT_TRUE(log.events.empty()) << "the outcome comes from the event loop";
    ASSERT_TRUE(HandleEventsUntil([&] { return log.Has("closed"); }));
    // Waits on after "closed", so that a repeated or late callback would still land in the log
    // before it is compared.
    HandleEventsAWhile();
    EXPECT_EQ(log.events, (Log{"failed", "closed"}));
    EXPECT_NE(log.error, 0);

    log.events.clear();
    // The same socket is used again, so a failed attempt must leave it ready for a new Connect.
    LoopbackPeer peer;
    ConnectToPeer(socket, log, peer);
}

struct Delivery {
    const char* name;
    std::string sent;
    std::size_t most;
};

TEST(SystemSocket, OffersEveryByteInBoundedReadsAndClosesOnlyAfterTheLast) {
    // The letters repeat every 23 bytes, which does not divide 4096: each full read starts two
    // letters further on than the one before, so lost or swapped blocks change the text.
    std::string flood(300000, '\0');
    for (std::size_t i = 0; i < flood.size(); ++i) {
        flood[i] = static_cast<char>('a' + i % 23);
    }
    // The line is 11 bytes and takes at least four reads of up to three. The flood needs at least
    // 74 reads of 4096. With nothing sent, only the close may be reported.
    const std::vector<Delivery> deliveries = {
        {"a close with nothing before it", "", 3},
        {"a line read three bytes at a time", "0123456789\n", 3},
        {"more than the driver keeps unread", flood, 4096},
    };
    for (const Delivery& delivery : deliveries) {
        SCOPED_TRACE(delivery.name);
        LoopbackPeer peer;
        SystemSocket socket;
        Recorder log(socket);
        std::string received;
        std::size_t largest = 0;
        std::size_t receivedAtClose = 0;
        int depth = 0;
        bool nested = false;
        log.onData = [&] {
            // A depth above zero means that Receive is still running further down the stack, so
            // this offer was made from inside it.
            nested = nested || depth > 0;
            ++depth;
            const std::string bytes = socket.Receive(delivery.most);
            --depth;
            largest = std::max(largest, bytes.size());
            received += bytes;
        };
        // Replaces the recorder's own callback, so it has to log "closed" itself, as the wait
        // below looks for it. The byte count taken here shows whether the close came before the
        // last bytes.
        socket.OnClosed = [&] {
            log.events.emplace_back("closed");
            receivedAtClose = received.size();
        };
        // The host the program asks for, by name.
        ASSERT_NO_FATAL_FAILURE(ConnectToPeer(socket, log, peer, "localhost"));
        // Sending blocks once the system's buffers are full, and the bytes are read by the event
        // loop on this thread. Sent from here, the flood would wait for a reader that never gets
        // to run.
        std::thread sender([&] {
            peer.Send(delivery.sent);
            peer.Hangup();
        });
        const bool closed = HandleEventsUntil([&] { return log.Has("closed"); });
        // The order matters when the wait fails: the sender may still be blocked, and closing this
        // end lets its send finish, so that join returns. The assertion comes after join because
        // leaving the test with an unjoined thread ends the program.
        socket.Close();
        sender.join();
        ASSERT_TRUE(closed);
        HandleEventsAWhile();

        EXPECT_EQ(received.size(), delivery.sent.size());
        // Compared as a plain truth value so that a failure doesn't print both texts of 300000
        // bytes.
        EXPECT_TRUE(received == delivery.sent) << "the bytes came changed or out of order";
        EXPECT_EQ(receivedAtClose, delivery.sent.size());
        EXPECT_LE(largest, delivery.most);
        EXPECT_FALSE(nested) << "an offer ran inside Receive instead of as an event of its own";
        EXPECT_EQ(std::count(log.events.begin(), log.events.end(), "closed"), 1);
        EXPECT_EQ(log.events.back(), "closed");
    }
}

// A point in the connection's life at which Close is called, with the events that may have come by
// then. The log must equal that list right after the close and must not grow later.
struct Moment {
    const char* name;
    // Brings the socket to the moment and closes it there.
    std::function<void(SystemSocket&, Recorder&, LoopbackPeer&)> closeThere;
    Log before;
};

TEST(SystemSocket, CallsNothingBackDuringOrAfterClose) {
    const auto peerSendsAndHangsUp = [](LoopbackPeer& peer) {
        ASSERT_TRUE(peer.Send("0000000000000001 00 +plus kestrune\n"));
        peer.Hangup();
    };
    const std::vector<Moment> moments = {
        {"while connecting to a listener",
         [](SystemSocket& socket, Recorder&, LoopbackPeer& peer) {
             // The event loop gets no turn between the two calls, so the outcome of the attempt is
             // still pending when the socket closes.
             socket.Connect("127.0.0.1", peer.Port());
             socket.Close();
         },
         {}},
        {"while connecting to a port that refuses",
         [](SystemSocket& socket, Recorder&, LoopbackPeer& peer) {
             peer.StopListening();
             socket.Connect("127.0.0.1", peer.Port());
             socket.Close();
         },
         {}},
        {"with bytes and the peer's close not yet handled",
         [&](SystemSocket& socket, Recorder& log, LoopbackPeer& peer) {
             ASSERT_NO_FATAL_FAILURE(ConnectToPeer(socket, log, peer));
             ASSERT_NO_FATAL_FAILURE(peerSendsAndHangsUp(peer));
             // Sleeping gives the bytes and the peer's close time to arrive without running the
             // event loop, so neither has been reported when Close is called.
             std::this_thread::sleep_for(std::chrono::milliseconds(100));
             socket.Close();
         },
         {"connected"}},
        {"from the callback that offers bytes",
         [&](SystemSocket& socket, Recorder& log, LoopbackPeer& peer) {
             // Set before connecting, so the very first offer closes the socket while its own
             // callback is still running. The peer's hangup must then not be reported either.
             log.onData = [&socket] { socket.Close(); };
             ASSERT_NO_FATAL_FAILURE(ConnectToPeer(socket, log, peer));
             ASSERT_NO_FATAL_FAILURE(peerSendsAndHangsUp(peer));
             ASSERT_TRUE(HandleEventsUntil([&] { return log.Has("data"); }));
         },
         {"connected", "data"}},
    };
    for (const Moment& moment : moments) {
        SCOPED_TRACE(moment.name);
        LoopbackPeer peer;
        SystemSocket socket;
        Recorder log(socket);
        ASSERT_NO_FATAL_FAILURE(moment.closeThere(socket, log, peer));
        // The first comparison covers callbacks made during Close, the second those still queued
        // and run by the event loop afterwards.
        EXPECT_EQ(log.events, moment.before);
        HandleEventsAWhile();
        EXPECT_EQ(log.events, moment.before);
        // After a close nothing can be read, even where bytes had arrived and were never taken.
        EXPECT_EQ(socket.Receive(100), "");
    }
}

TEST(SystemSocket, ThrowsAtOnceOnConnectForABadPortAnEmptyHostOrWhileInUse) {
    LoopbackPeer peer;
    SystemSocket socket;
    Recorder log(socket);
    // 0 and 65536 lie just outside the valid ports 1 to 65535, and "87x" would pass a parser that
    // stops at the first letter. The last pair has a good port, so only its empty host can be the
    // reason.
    const std::vector<std::pair<std::string, std::string>> refused = {
        {"127.0.0.1", "0"},  {"127.0.0.1", "65536"}, {"127.0.0.1", "87x"},
        {"127.0.0.1", "-1"}, {"127.0.0.1", ""},      {"", peer.Port()},
    };
    for (const auto& [host, port] : refused) {
        SCOPED_TRACE("host \"" + host + "\", port \"" + port + "\"");
        EXPECT_THROW(socket.Connect(host, port), std::runtime_error);
    }
    HandleEventsAWhile();
    EXPECT_TRUE(log.events.empty());

    // The socket that refused all those calls must still connect. The second Connect comes while
    // the first is under way; it has to throw without disturbing it, so exactly one "connected"
    // follows.
    socket.Connect("127.0.0.1", peer.Port());
    EXPECT_THROW(socket.Connect("127.0.0.1", peer.Port()), std::runtime_error);
    ASSERT_TRUE(HandleEventsUntil([&] { return !log.events.empty(); }));
    HandleEventsAWhile();
    EXPECT_EQ(log.events, Log{"connected"});
}

}  // namespace
