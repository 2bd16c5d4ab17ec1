// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsAccessor.h"

#include <gtest/gtest.h>

#include "support/MemorySettingsStore.h"

namespace {

// Each test gets a fresh store and an accessor on it with no key open yet. The three values cover
// a string, a 32-bit integer and a value that is neither, so each read can meet a match, a
// mismatch and an absent name.
class SettingsAccessorTest : public ::testing::Test {
  protected:
    SettingsAccessorTest() {
        store.keys["KESTRUN"] = {{"Text", std::string("peer:in")},
                                 {"Number", std::int32_t{-7}},
                                 {"Other", OtherValue{}}};
    }
    // Declared before the accessor, which is built on it: members are constructed in this order
    // and destroyed in reverse.
    MemorySettingsStore store;
    SettingsAccessor registry{store};
};

TEST_F(SettingsAccessorTest, ReadsByTypeFromTheOpenKey) {
    ASSERT_TRUE(registry.OpenKey("\\KESTRUN", false));
    EXPECT_EQ(registry.ReadString("Text"), "peer:in");
    // An absent string reads as empty, but an absent integer throws, as shown below. A value of
    // another type throws for both reads.
    EXPECT_EQ(registry.ReadString("Absent"), "");
    EXPECT_THROW(registry.ReadString("Number"), SettingsError);
    EXPECT_THROW(registry.ReadString("Other"), SettingsError);
    EXPECT_EQ(registry.ReadInteger("Number"), -7);
    EXPECT_THROW(registry.ReadInteger("Absent"), SettingsError);
    EXPECT_THROW(registry.ReadInteger("Text"), SettingsError);
    EXPECT_THROW(registry.ReadInteger("Other"), SettingsError);
}

TEST_F(SettingsAccessorTest, MissingKeyIsNotOpenedAndReadsAsMissing) {
    EXPECT_FALSE(registry.OpenKey("\\ELSEWHERE", false));
    EXPECT_EQ(registry.ReadString("Text"), "");
    EXPECT_THROW(registry.ReadInteger("Number"), SettingsError);
    // Looks with count because operator[] would itself insert the key.
    EXPECT_TRUE(store.keys.count("ELSEWHERE") == 0);
}

TEST_F(SettingsAccessorTest, FailedOpenKeepsTheOpenKey) {
    ASSERT_TRUE(registry.OpenKey("\\KESTRUN", false));
    // The failed open must leave the earlier key current, so the next read still finds its text.
    EXPECT_FALSE(registry.OpenKey("\\ELSEWHERE", false));
    EXPECT_EQ(registry.ReadString("Text"), "peer:in");
}

TEST_F(SettingsAccessorTest, PathsFromTheRootOrFromTheOpenKey) {
    store.keys["KESTRUN\\Sub"] = {{"Text", std::string("inner")}};
    ASSERT_TRUE(registry.OpenKey("KESTRUN", false));
    // Without a leading backslash the path continues from the open key, giving KESTRUN\Sub; the
    // trailing backslash is ignored. The leading one below goes back to the root.
    ASSERT_TRUE(registry.OpenKey("Sub\\", false));
    EXPECT_EQ(registry.ReadString("Text"), "inner");
    ASSERT_TRUE(registry.OpenKey("\\KESTRUN\\", false));
    EXPECT_EQ(registry.ReadString("Text"), "peer:in");
}

TEST_F(SettingsAccessorTest, WritesGoToTheOpenedOrCreatedKey) {
    ASSERT_TRUE(registry.OpenKey("\\NEW", true));
    registry.WriteString("Text", "x");
    registry.WriteInteger("Number", 2147483647);
    // Even the newly created key stays out of the store until CloseKey commits it together with
    // its values.
    EXPECT_EQ(store.keys.count("NEW"), 0U);
    registry.CloseKey();
    EXPECT_EQ(store.keys["NEW"]["Text"], StoredValue{std::string("x")});
    EXPECT_EQ(store.keys["NEW"]["Number"], StoredValue{std::int32_t{2147483647}});
}

TEST_F(SettingsAccessorTest, WritesFailWithoutAnOpenKeyOrWhenTheStoreFails) {
    EXPECT_THROW(registry.WriteString("Text", "x"), SettingsError);
    ASSERT_TRUE(registry.OpenKey("\\KESTRUN", false));
    registry.CloseKey();
    EXPECT_THROW(registry.WriteInteger("Number", 1), SettingsError);
    ASSERT_TRUE(registry.OpenKey("\\KESTRUN", true));
    // Set after the open has succeeded, so that the write itself is what throws.
    store.failWrites = true;
    EXPECT_THROW(registry.WriteString("Text", "x"), SettingsError);
    EXPECT_EQ(store.keys["KESTRUN"]["Text"], StoredValue{std::string("peer:in")});
}

// Writes that are not followed by CloseKey, as in a save that fails
// half-way, are never stored.
TEST_F(SettingsAccessorTest, WritesOfAnAccessorFreedWithoutClosingAreDropped) {
    {
        SettingsAccessor unfinished(store);
        ASSERT_TRUE(unfinished.OpenKey("\\KESTRUN", true));
        unfinished.WriteString("Text", "new");
    }
    // Closing a second accessor with no open key neither throws nor commits what the first one
    // left.
    registry.CloseKey();
    EXPECT_EQ(store.keys["KESTRUN"]["Text"], StoredValue{std::string("peer:in")});
}

TEST_F(SettingsAccessorTest, AFailingCommitThrowsFromCloseKeyAndStoresNothing) {
    ASSERT_TRUE(registry.OpenKey("\\KESTRUN", true));
    registry.WriteString("Text", "new");
    registry.WriteInteger("Number", 1);
    store.failCommits = true;
    // Both writes were accepted, so the failure surfaces only here, and neither value may be
    // stored in part.
    EXPECT_THROW(registry.CloseKey(), SettingsError);
    EXPECT_EQ(store.keys["KESTRUN"]["Text"], StoredValue{std::string("peer:in")});
    EXPECT_EQ(store.keys["KESTRUN"]["Number"], StoredValue{std::int32_t{-7}});
}

}  // namespace
