// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt platform pieces: timers tick on the event loop and stop for good;
// work posted from another thread runs on the window's thread. The
// system's list of network interfaces holds the loopback.
#include <QTimer>
#include <QtTest/QTest>
#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "eventloop/adapters/QtTimerFactory.h"
#include "eventloop/adapters/QtUiPoster.h"
#include "support/qt/HandleEvents.h"
#include "web/adapters/SystemNetworkInterfaces.h"

namespace {

// Lets the timer and poster work on a live event loop and reads the system's interface list. The
// loop turns on the test's own thread inside HandleEventsUntil and qWait, so a test first starts
// or posts, then waits, then checks what the callback left in the captured locals. The interface
// test needs no loop.
TEST(QtTimers, TickOnTheEventLoopAndNotAfterStop) {
    QtTimerFactory factory;
    int ticks = 0;
    auto timer = factory.CreateTimer([&] { ++ticks; });
    timer->Start(1);
    ASSERT_TRUE(HandleEventsUntil([&] { return ticks >= 2; }));
    timer->Stop();
    const int stoppedAt = ticks;
    QTest::qWait(30);
    EXPECT_EQ(ticks, stoppedAt);
}

TEST(QtTimers, ANewStartRestartsThePeriodAndAZeroIntervalNeverTicks) {
    QtTimerFactory factory;
    int ticks = 0;
    auto timer = factory.CreateTimer([&] { ++ticks; });
    timer->Start(0);
    QTest::qWait(30);
    EXPECT_EQ(ticks, 0);
    // Restarted without a Stop between. The period is 2000 times the 30 ms wait, so a tick here
    // would not come from it.
    timer->Start(60000);
    QTest::qWait(30);
    EXPECT_EQ(ticks, 0);
}

TEST(QtPoster, RunsWorkPostedFromAnotherThreadOnTheWindowsThread) {
    QtUiPoster poster;
    std::atomic<bool> ran{false};
    std::thread::id ranOn;
    std::thread driver([&] {
        poster.Post([&] {
            // Written before the atomic flag is set and read only after the flag is seen, which
            // orders the two threads' use of this plain variable.
            ranOn = std::this_thread::get_id();
            ran = true;
        });
    });
    // Joined before the loop turns, so Post has to return without waiting for the work to run.
    driver.join();
    ASSERT_TRUE(HandleEventsUntil([&] { return ran.load(); }));
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(SystemNetworkInterfaces, ListTheLoopbackAsLoopbackAndUp) {
    SystemNetworkInterfaces system;
    const std::vector<InterfaceAddress> addresses = system.List();
    const auto loopback =
        std::ranges::find(addresses, std::string("127.0.0.1"), &InterfaceAddress::address);
    ASSERT_NE(loopback, addresses.end());
    EXPECT_EQ(loopback->family, InterfaceAddress::Family::Ipv4);
    EXPECT_TRUE(loopback->loopback);
    EXPECT_TRUE(loopback->up);
    EXPECT_FALSE(loopback->interfaceName.empty());
    // A percent sign would introduce a scope, as in fe80::1%eth0.
    for (const InterfaceAddress& address : addresses) {
        EXPECT_EQ(address.address.find('%'), std::string::npos) << address.address;
    }
}

}  // namespace
