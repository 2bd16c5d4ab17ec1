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

class ATcpClient : public ::testing::Test {
  protected:
    ATcpClient() {
        sock.OnSessionConnected = [this](std::uint16_t e) {
            events += "connected(" + std::to_string(e) + ") ";
        };
        sock.OnSessionClosed = [this](std::uint16_t) { events += "closed "; };
        sock.OnDataAvailable = [this](std::uint16_t) { events += "data "; };
    }

    FakeSocketFactory sockets;
    ManualClock clock;
    HandlerGuard guard;
    TcpClient sock{sockets, clock, guard};
    std::string events;
};

TEST_F(ATcpClient, ChangesItsSettingsOnlyWhileClosed) {
    using Setter = void (TcpClient::*)(const std::string&);
    using Getter = const std::string& (TcpClient::*)() const;
    const struct {
        Setter set;
        Getter get;
        std::string current;
    } settings[] = {
        {&TcpClient::SetProto, &TcpClient::Proto, "tcp"},
        {&TcpClient::SetAddr, &TcpClient::Addr, "localhost"},
        {&TcpClient::SetPort, &TcpClient::Port, "8765"},
    };
    sock.Connect();
    for (const auto& s : settings) {
        EXPECT_NO_THROW((sock.*s.set)(s.current));
        EXPECT_THROW((sock.*s.set)("other"), std::runtime_error);
        EXPECT_EQ((sock.*s.get)(), s.current);
    }
    sockets.Accept();
    for (const auto& s : settings) {
        EXPECT_NO_THROW((sock.*s.set)(s.current));
        EXPECT_THROW((sock.*s.set)("other"), std::runtime_error);
    }
    sock.Close();
    for (const auto& s : settings) {
        (sock.*s.set)("other");
        EXPECT_EQ((sock.*s.get)(), "other");
    }
}

TEST_F(ATcpClient, ConnectsAndCloses) {
    sock.Connect();
    EXPECT_EQ(sock.State(), SocketState::Connecting);
    ASSERT_NE(sockets.current, nullptr);
    EXPECT_EQ(sockets.current->host, "localhost");
    EXPECT_EQ(sockets.current->port, "8765");
    sockets.Accept();
    EXPECT_EQ(sock.State(), SocketState::Connected);
    sockets.Send("0001 00 1 r\n");
    EXPECT_EQ(sock.Receive(4), "0001");
    EXPECT_EQ(sock.Receive(100), " 00 1 r\n");
    EXPECT_EQ(sock.Receive(100), "");
    sock.Close();
    sock.Close();
    EXPECT_EQ(sock.State(), SocketState::Closed);
    EXPECT_EQ(sockets.current->closeCalls, 1);
    EXPECT_EQ(events, "connected(0) data closed ");
}

TEST_F(ATcpClient, ReportsTheErrorOfAFailedAttemptThenCloses) {
    sock.Connect();
    sockets.Refuse(10061);
    EXPECT_EQ(sock.State(), SocketState::Closed);
    EXPECT_EQ(events, "connected(10061) closed ");
    sock.Connect();
    EXPECT_EQ(sock.State(), SocketState::Connecting);
}

// A server that never answers (its SYNs dropped) is given up address by
// address, each after AddressTimeout, and the attempt then fails as a
// refusal does.
TEST_F(ATcpClient, GivesUpEachAddressThatDoesNotAnswerInTime) {
    constexpr int Timeout = TcpClient::AddressTimeout;
    sock.Connect();
    clock.Advance(Timeout - 1);
    EXPECT_EQ(sockets.current->skipped, 0);
    clock.Advance(1);
    EXPECT_EQ(sockets.current->skipped, 1);
    EXPECT_EQ(sock.State(), SocketState::Connecting);
    clock.Advance(Timeout);
    EXPECT_EQ(sock.State(), SocketState::Closed);
    EXPECT_EQ(events, "connected(" + std::to_string(FakeSocket::TimedOut) + ") closed ");
    EXPECT_EQ(clock.RunningTimers(), 0);

    // A fresh attempt has the whole time again, and one that ends in time,
    // connected, refused or closed, leaves nothing running.
    const std::function<void()> ends[] = {[this] { sockets.Accept(); },
                                          [this] { sockets.Refuse(); }, [this] { sock.Close(); }};
    for (const auto& end : ends) {
        sock.Connect();
        clock.Advance(Timeout - 1);
        end();
        clock.Advance(10 * Timeout);
        EXPECT_EQ(sockets.current->skipped, 0);
        EXPECT_EQ(clock.RunningTimers(), 0);
        sock.Close();
    }
}

TEST_F(ATcpClient, RaisesClosedOnceWhenTheServerCloses) {
    sock.Connect();
    sockets.Accept();
    sockets.ServerClose();
    sock.Close();
    EXPECT_EQ(sock.State(), SocketState::Closed);
    EXPECT_EQ(events, "connected(0) closed ");
}

TEST_F(ATcpClient, RefusesAConnectWhileInUseOrFailingAtOnce) {
    sock.Connect();
    EXPECT_THROW(sock.Connect(), std::runtime_error);
    EXPECT_EQ(sock.State(), SocketState::Connecting);
    EXPECT_EQ(sockets.connectCalls, 1);
    sockets.Accept();
    EXPECT_THROW(sock.Connect(), std::runtime_error);
    EXPECT_EQ(sock.State(), SocketState::Connected);
    sock.Close();

    sockets.failConnectAtOnce = true;
    EXPECT_THROW(sock.Connect(), std::runtime_error);
    EXPECT_EQ(sock.State(), SocketState::Closed);
    sockets.failConnectAtOnce = false;
    sock.Connect();
    EXPECT_EQ(sock.State(), SocketState::Connecting);
}

TEST_F(ATcpClient, KeepsTheConnectionThroughAnErrorInTheDataHandler) {
    sock.OnDataAvailable = [](std::uint16_t) { throw std::runtime_error("reader"); };
    sock.Connect();
    sockets.Accept();
    EXPECT_NO_THROW(sockets.Send("x\n"));
    EXPECT_EQ(sock.State(), SocketState::Connected);
}

TEST_F(ATcpClient, EndsTheConnectionWithoutEventsWhenDestroyed) {
    auto owned = std::make_unique<TcpClient>(sockets, clock, guard);
    bool closedEvent = false;
    owned->OnSessionClosed = [&](std::uint16_t) { closedEvent = true; };
    owned->Connect();
    sockets.Accept();
    owned.reset();
    EXPECT_FALSE(closedEvent);
    EXPECT_EQ(sockets.current, nullptr);
}

}  // namespace
