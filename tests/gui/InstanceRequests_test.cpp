// SPDX-License-Identifier: GPL-3.0-or-later
// A later start's request brings the window out of its minimised state and
// makes it the active one, or closes the program, on the window's thread;
// the system's claim is held by one claimant at a time, carries each kind
// of request to the holder and is free again once the holder lets it go;
// and --close-running's wait ends when the holder has gone, or says that
// it still runs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QWidget>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <vector>

#include "app/qt/adapters/SystemInstanceClaim.h"
#include "app/qt/process/CloseRunning.h"
#include "app/qt/process/InstanceRequests.h"
#include "support/FakeInstanceClaim.h"

namespace {

using namespace std::chrono_literals;

// Drives requests to a running program from both ends. The first tests use a fake claim and show
// that a request only takes effect once the window's event loop runs, and that requests made
// meanwhile are merged. The others use the system's claim, identified by a settings path in a
// scratch folder, with a listener that records what the holder is asked. CloseRunning is then run
// against such a holder, once while it lets go and once while it stays.
TEST(InstanceRequests, BringsTheMinimisedWindowToTheFrontOnItsOwnThread) {
    QWidget window;
    QWidget other;
    window.showMinimized();
    other.show();
    other.activateWindow();
    // The other window has to be active first; otherwise finding the minimised one active later
    // would prove little.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    FakeInstanceClaim claim;
    {
        // The inner scope ends the listener before the window and the claim it refers to, and lets
        // the test look at the claim afterwards.
        const InstanceRequests requests(claim, window, [] { FAIL() << "closed on a raise"; });
        ASSERT_TRUE(claim.Listening());
        claim.Request();
        claim.Request();
        // No event has been processed since the requests, so a window already restored here would
        // have been raised directly from within Request.
        EXPECT_TRUE(window.isMinimized()) << "raised on the claim's thread";
        // Waiting runs the event loop, which is what lets the pending raise happen.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_FALSE(window.isMinimized());
        EXPECT_EQ(QApplication::activeWindow(), &window);
    }
    EXPECT_FALSE(claim.Listening()) << "still listening once the window's part is gone";
}

TEST(InstanceRequests, ClosesOnTheWindowsThreadOncePerPendingRequest) {
    QWidget window;
    FakeInstanceClaim claim;
    std::vector<Qt::HANDLE> closedOn;
    const InstanceRequests requests(
        claim, window, [&closedOn] { closedOn.push_back(QThread::currentThreadId()); });
    claim.Request(InstanceRequest::Close);
    claim.Request(InstanceRequest::Close);
    EXPECT_TRUE(closedOn.empty()) << "closed on the claim's thread";
    QTest::qWait(50);
    // ASSERT, because the next check reads element 0.
    ASSERT_EQ(closedOn.size(), 1U) << "two requests while one was pending";
    EXPECT_EQ(closedOn[0], QThread::currentThreadId());
    // The first close has been delivered, so this request is not merged with it and the count goes
    // from 1 to 2.
    claim.Request(InstanceRequest::Close);
    QTest::qWait(50);
    EXPECT_EQ(closedOn.size(), 2U) << "a request after the close was taken";
}

// A claim on a settings file of a scratch folder, and what its holder was asked.
class SystemClaim : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        // Only the path matters here: it tells the claims apart, and the test itself writes no
        // file there.
        settings = folder.filePath("KESTRUN.json").toStdString();
    }
    // Whoever owns the returned pointer holds the claim, and resetting it lets go. The listener
    // refers to the fixture, so the holder must not outlive it.
    std::unique_ptr<InstanceClaim> Hold() {
        std::unique_ptr<InstanceClaim> holder = MakeInstanceClaim(settings);
        EXPECT_TRUE(holder->Take());
        holder->Listen([this](InstanceRequest request) {
            // The lock lets the listener run on another thread than the test that reads the list.
            const std::lock_guard lock(mutex);
            asked.push_back(request);
        });
        return holder;
    }
    std::vector<InstanceRequest> Asked() {
        const std::lock_guard lock(mutex);
        return asked;
    }
    // Polls for at most 300 rounds of 10 ms, about 3 s, with the event loop running in between,
    // and returns as soon as enough requests have arrived.
    bool WaitForAsked(std::size_t count) {
        for (int wait = 0; wait < 300 && Asked().size() < count; ++wait) {
            QTest::qWait(10);
        }
        return Asked().size() >= count;
    }

    QTemporaryDir folder;
    std::filesystem::path settings;
    std::mutex mutex;
    std::vector<InstanceRequest> asked;
};

TEST_F(SystemClaim, IsHeldByOneAndCarriesEachRequestToIt) {
    std::unique_ptr<InstanceClaim> holder = Hold();
    for (const InstanceRequest request : {InstanceRequest::Raise, InstanceRequest::Close}) {
        // A fresh claimant each round: a refused Take must leave the holder in place for the next
        // one.
        const std::unique_ptr<InstanceClaim> later = MakeInstanceClaim(settings);
        EXPECT_FALSE(later->Take());
        EXPECT_TRUE(later->AskHolder(request));
    }
    // AskHolder may return before the listener has recorded the request, so the list is compared
    // only after this wait.
    ASSERT_TRUE(WaitForAsked(2));
    EXPECT_EQ(Asked(), (std::vector{InstanceRequest::Raise, InstanceRequest::Close}));

    QTemporaryDir otherFolder;
    ASSERT_TRUE(otherFolder.isValid());
    // The file name is the same as before, so it is the folder that makes the difference.
    EXPECT_TRUE(MakeInstanceClaim(otherFolder.filePath("KESTRUN.json").toStdString())->Take())
        << "another settings file has a claim of its own";

    holder.reset();
    EXPECT_TRUE(MakeInstanceClaim(settings)->Take()) << "the claim is not free once let go";
}

TEST_F(SystemClaim, CloseRunningWaitsForTheHolderToGo) {
    const auto make = [this] { return MakeInstanceClaim(settings); };
    EXPECT_EQ(CloseRunning(make, settings, 1s), 0) << "with none running";

    std::unique_ptr<InstanceClaim> holder = Hold();
    // Runs on a second thread, because this one has to let the holder go while CloseRunning waits.
    std::future<int> closing =
        std::async(std::launch::async, [&] { return CloseRunning(make, settings, 20s); });
    ASSERT_TRUE(WaitForAsked(1));
    EXPECT_EQ(Asked(), std::vector{InstanceRequest::Close});
    EXPECT_EQ(closing.wait_for(300ms), std::future_status::timeout)
        << "ended before the holder let the claim go";
    holder.reset();
    EXPECT_EQ(closing.get(), 0);

    holder = Hold();
    // The listener only records the Close and the claim stays held, so the wait runs out after 300
    // ms.
    EXPECT_EQ(CloseRunning(make, settings, 300ms), StillRunningStatus) << "a holder that stays";
}

}  // namespace
