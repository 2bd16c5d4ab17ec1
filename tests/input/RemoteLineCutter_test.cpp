// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/RemoteLineCutter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Lines = std::vector<std::string>;

TEST(RemoteLineCutter, CutsLinesAcrossReads) {
    RemoteLineCutter cutter;
    EXPECT_EQ(cutter.Feed("0001 00 1 re"), Lines{});
    // The 12 characters so far hold no line feed, so they are kept back and come out joined to the
    // next read.
    EXPECT_EQ(cutter.Pending(), 12U);
    EXPECT_EQ(cutter.Feed("mote\n0002 00 + remote\n00"),
              (Lines{"0001 00 1 remote\n", "0002 00 + remote\n"}));
    EXPECT_EQ(cutter.Feed("03 00 * remote\n"), Lines{"0003 00 * remote\n"});
    EXPECT_EQ(cutter.Feed("\n\n"), (Lines{"\n", "\n"}));
    EXPECT_EQ(cutter.Feed(""), Lines{});
    EXPECT_EQ(cutter.Pending(), 0U);
}

TEST(RemoteLineCutter, KeepsLinesUpToTheLimitAndDiscardsLongerOnes) {
    const std::string longest(RemoteLineCutter::MaxLineLength, 'a');
    RemoteLineCutter cutter;
    // The limit leaves out the line feed: MaxLineLength characters plus a line feed are kept, and
    // one character more loses the line.
    EXPECT_EQ(cutter.Feed(longest + "\n"), Lines{longest + "\n"});
    EXPECT_EQ(cutter.Feed(longest + "b\nnext\n"), Lines{"next\n"});
    EXPECT_EQ(cutter.Feed(longest.substr(1)), Lines{});
    // MaxLineLength - 1 held characters plus these two are one too many, so the held text goes at
    // once, before any line feed is seen. The tail must be dropped as well, or it would come out
    // as a line of its own.
    EXPECT_EQ(cutter.Feed("bc"), Lines{});
    EXPECT_EQ(cutter.Pending(), 0U);
    EXPECT_EQ(cutter.Feed("rest of the long line\nkept\n"), Lines{"kept\n"});
}

TEST(RemoteLineCutter, CutsValidLinesAfterTenMegabytesWithoutALineEnd) {
    RemoteLineCutter cutter;
    const std::string chunk(64 * 1024, 'z');
    for (int i = 0; i < 160; ++i) {
        ASSERT_EQ(cutter.Feed(chunk), Lines{});
        ASSERT_LE(cutter.Pending(), RemoteLineCutter::MaxLineLength);
    }
    EXPECT_EQ(cutter.Feed("zz\n0001 00 1 remote\n0002 01 - remote\n"),
              (Lines{"0001 00 1 remote\n", "0002 01 - remote\n"}));
}

TEST(RemoteLineCutter, DropsThePartialLineOnReset) {
    RemoteLineCutter cutter;
    cutter.Feed("0001 00 1 remote\n0002 00 +");
    cutter.Reset();
    EXPECT_EQ(cutter.Pending(), 0U);
    EXPECT_EQ(cutter.Feed(" remote\n0003 00 * remote\n"),
              (Lines{" remote\n", "0003 00 * remote\n"}));

    // One character over the limit leaves the cutter discarding. Reset must end that too, or
    // "after close" would be swallowed as the tail of the long line.
    cutter.Feed(std::string(RemoteLineCutter::MaxLineLength + 1, 'q'));
    cutter.Reset();
    EXPECT_EQ(cutter.Feed("after close\n"), Lines{"after close\n"});
}

}  // namespace
