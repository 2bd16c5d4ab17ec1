// SPDX-License-Identifier: GPL-3.0-or-later
// A later start's request brings the window out of its minimised state and
// makes it the active one, on the window's thread; and the system's claim
// is held by one claimant at a time, carries the request to the holder and
// is free again once the holder lets it go.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

#include <atomic>
#include <memory>

#include "app/qt/adapters/SystemInstanceClaim.h"
#include "app/qt/process/RaiseOnRequest.h"
#include "support/FakeInstanceClaim.h"

namespace {

TEST(RaiseOnRequest, BringsTheMinimisedWindowToTheFrontOnItsOwnThread) {
    QWidget window;
    QWidget other;
    window.showMinimized();
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    FakeInstanceClaim claim;
    {
        const RaiseOnRequest raise(claim, window);
        ASSERT_TRUE(claim.Listening());
        claim.Request();
        claim.Request();
        EXPECT_TRUE(window.isMinimized()) << "raised on the claim's thread";
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        EXPECT_FALSE(window.isMinimized());
        EXPECT_EQ(QApplication::activeWindow(), &window);
    }
    EXPECT_FALSE(claim.Listening()) << "still listening once the window's part is gone";
}

TEST(SystemInstanceClaim, IsHeldByOneAndCarriesTheRequestToIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path settings = folder.filePath("KESTRUN.json").toStdString();
    std::unique_ptr<InstanceClaim> holder = MakeInstanceClaim(settings);
    ASSERT_TRUE(holder->Take());
    std::atomic<int> requests = 0;
    holder->Listen([&requests] { ++requests; });

    const std::unique_ptr<InstanceClaim> later = MakeInstanceClaim(settings);
    EXPECT_FALSE(later->Take());
    EXPECT_TRUE(later->AskHolderToRaise());
    for (int wait = 0; wait < 200 && requests == 0; ++wait) {
        QTest::qWait(10);
    }
    EXPECT_EQ(requests, 1);

    QTemporaryDir otherFolder;
    ASSERT_TRUE(otherFolder.isValid());
    EXPECT_TRUE(MakeInstanceClaim(otherFolder.filePath("KESTRUN.json").toStdString())->Take())
        << "another settings file has a claim of its own";

    holder.reset();
    EXPECT_TRUE(MakeInstanceClaim(settings)->Take()) << "the claim is not free once let go";
}

}  // namespace
