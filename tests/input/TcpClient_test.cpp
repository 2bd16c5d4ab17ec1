// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/TcpClient.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "support/FakeSocket.h"
#include "support/ManualClock.h"

namespace {

// Drives a real TcpClient over a fake socket and a hand-moved clock. The four handlers append a
// word each to one string, so a single comparison checks which events came, how often and in what
// order.
class ATcpClient : public ::testing::Test {
  protected:
    ATcpClient() {
        sock.OnConnected = [this] { events += "connected "; };
        sock.OnErrorOccurred = [this](std::uint16_t e) {
            events += "error(" + std::to_string(e) + ") ";
        };
        sock.OnDisconnected = [this] { events += "closed "; };
        sock.OnReadyRead = [this] { events += "data "; };
    }

    void Connect() { sock.ConnectToHost("localhost", 8765); }

    FakeSocketFactory sockets;
    ManualClock clock;
    HandlerGuard guard;
    // Declared after the factory, clock and guard it is built on, so it is destroyed before them.
    // The events string is declared later still and is gone by then, so the client must raise no
    // event from its destructor; the last test checks that.
    TcpClient sock{sockets, clock, guard};
    std::string events;
};

TEST_F(ATcpClient, ConnectsAndCloses) {
    sock.ConnectToHost("recorder.local", 4000);
    EXPECT_EQ(sock.State(), SocketState::Connecting);
    ASSERT_NE(sockets.current, nullptr);
    EXPECT_EQ(sockets.current->host, "recorder.local");
    EXPECT_EQ(sockets.current->port, "4000");
    sockets.Accept();
    EXPECT_EQ(sock.State(), SocketState::Connected);
    sockets.Send("0001 00 1 r\n");
    // Receive takes at most the number of bytes asked for and leaves the rest for the next call;
    // with nothing left it gives an empty string and the connection stays up.
    EXPECT_EQ(sock.Receive(4), "0001");
    EXPECT_EQ(sock.Receive(100), " 00 1 r\n");
    EXPECT_EQ(sock.Receive(100), "");
    sock.Close();
    // A second Close does nothing: the socket is closed once and "closed" is raised once.
    sock.Close();
    EXPECT_EQ(sock.State(), SocketState::Unconnected);
    EXPECT_EQ(sockets.current->closeCalls, 1);
    EXPECT_EQ(events, "connected data closed ");
}

TEST_F(ATcpClient, ReportsTheErrorOfAFailedAttemptThenCloses) {
    Connect();
    sockets.Refuse(10061);
    EXPECT_EQ(sock.State(), SocketState::Unconnected);
    EXPECT_EQ(events, "error(10061) closed ");
    // A failed attempt leaves the client ready for use, so connecting again needs no Close first.
    Connect();
    EXPECT_EQ(sock.State(), SocketState::Connecting);
}

// A server that never answers (its SYNs dropped) is given up address by
// address, each after AddressTimeout, and the attempt then fails as a
// refusal does.
TEST_F(ATcpClient, GivesUpEachAddressThatDoesNotAnswerInTime) {
    constexpr int Timeout = TcpClient::AddressTimeout;
    Connect();
    clock.Advance(Timeout - 1);
    EXPECT_EQ(sockets.current->skipped, 0);
    clock.Advance(1);
    EXPECT_EQ(sockets.current->skipped, 1);
    EXPECT_EQ(sock.State(), SocketState::Connecting);
    // The second address gets a full AddressTimeout of its own, so the attempt fails at twice that
    // time. Only then is an error raised; giving up the first address raised none.
    clock.Advance(Timeout);
    EXPECT_EQ(sock.State(), SocketState::Unconnected);
    EXPECT_EQ(events, "error(" + std::to_string(FakeSocket::TimedOut) + ") closed ");
    EXPECT_EQ(clock.RunningTimers(), 0);

    // A fresh attempt has the whole time again, and one that ends in time,
    // connected, refused or closed, leaves nothing running.
    const std::function<void()> ends[] = {[this] { sockets.Accept(); },
                                          [this] { sockets.Refuse(); }, [this] { sock.Close(); }};
    for (const auto& end : ends) {
        Connect();
        clock.Advance(Timeout - 1);
        end();
        // Each attempt ended one millisecond before its timeout. A timer left running would fire
        // during this long advance and skip an address.
        clock.Advance(10 * Timeout);
        EXPECT_EQ(sockets.current->skipped, 0);
        EXPECT_EQ(clock.RunningTimers(), 0);
        // Needed after the accepted attempt, which is still connected: the next Connect would
        // throw while the client is in use.
        sock.Close();
    }
}

TEST_F(ATcpClient, RaisesClosedOnceWhenTheServerCloses) {
    Connect();
    sockets.Accept();
    sockets.ServerClose();
    sock.Close();
    EXPECT_EQ(sock.State(), SocketState::Unconnected);
    EXPECT_EQ(events, "connected closed ");
}

TEST_F(ATcpClient, RefusesAConnectWhileInUseOrFailingAtOnce) {
    Connect();
    EXPECT_THROW(Connect(), std::runtime_error);
    EXPECT_EQ(sock.State(), SocketState::Connecting);
    // The refused call never reached the socket layer, so the attempt under way is untouched.
    EXPECT_EQ(sockets.connectCalls, 1);
    sockets.Accept();
    EXPECT_THROW(Connect(), std::runtime_error);
    EXPECT_EQ(sock.State(), SocketState::Connected);
    sock.Close();

    sockets.failConnectAtOnce = true;
    EXPECT_THROW(Connect(), std::runtime_error);
    // A connect that fails at once reports by throwing, and must put the state back to
    // Unconnected, or the Connect below would be refused as in use.
    EXPECT_EQ(sock.State(), SocketState::Unconnected);
    sockets.failConnectAtOnce = false;
    Connect();
    EXPECT_EQ(sock.State(), SocketState::Connecting);
}

TEST_F(ATcpClient, KeepsTheConnectionThroughAnErrorInTheDataHandler) {
    sock.OnReadyRead = [] { throw std::runtime_error("reader"); };
    Connect();
    sockets.Accept();
    // The handler's exception must not travel back into the code that delivers the data, nor cost
    // the connection.
    EXPECT_NO_THROW(sockets.Send("x\n"));
    EXPECT_EQ(sock.State(), SocketState::Connected);
}

TEST_F(ATcpClient, EndsTheConnectionWithoutEventsWhenDestroyed) {
    auto owned = std::make_unique<TcpClient>(sockets, clock, guard);
    bool closedEvent = false;
    owned->OnDisconnected = [&] { closedEvent = true; };
    owned->ConnectToHost("localhost", 8765);
    sockets.Accept();
    owned.reset();
    EXPECT_FALSE(closedEvent);
    // The socket goes with its client, so nothing is left that could call handlers of a destroyed
    // object.
    EXPECT_EQ(sockets.current, nullptr);
}

}  // namespace
