#include "settings/SettingsAccessor.h"

#include <gtest/gtest.h>

#include "support/MemorySettingsStore.h"

namespace {

class Registry : public ::testing::Test {
  protected:
    Registry() {
        store.keys["KESTRUN"] = {{"Text", std::string("peer:in")},
                                 {"Number", std::int32_t{-7}},
                                 {"Other", OtherValue{}}};
    }
    MemorySettingsStore store;
    SettingsAccessor registry{store};
};

TEST_F(Registry, ReadsByTypeFromTheOpenKey) {
    ASSERT_TRUE(registry.OpenKey("\\KESTRUN", false));
    EXPECT_EQ(registry.ReadString("Text"), "peer:in");
    EXPECT_EQ(registry.ReadString("Absent"), "");
    EXPECT_THROW(registry.ReadString("Number"), SettingsError);
    EXPECT_THROW(registry.ReadString("Other"), SettingsError);
    EXPECT_EQ(registry.ReadInteger("Number"), -7);
    EXPECT_THROW(registry.ReadInteger("Absent"), SettingsError);
    EXPECT_THROW(registry.ReadInteger("Text"), SettingsError);
    EXPECT_THROW(registry.ReadInteger("Other"), SettingsError);
}

TEST_F(Registry, MissingKeyIsNotOpenedAndReadsAsMissing) {
    EXPECT_FALSE(registry.OpenKey("\\ELSEWHERE", false));
    EXPECT_EQ(registry.ReadString("Text"), "");
    EXPECT_THROW(registry.ReadInteger("Number"), SettingsError);
    EXPECT_TRUE(store.keys.count("ELSEWHERE") == 0);
}

TEST_F(Registry, FailedOpenKeepsTheOpenKey) {
    ASSERT_TRUE(registry.OpenKey("\\KESTRUN", false));
    EXPECT_FALSE(registry.OpenKey("\\ELSEWHERE", false));
    EXPECT_EQ(registry.ReadString("Text"), "peer:in");
}

TEST_F(Registry, PathsFromTheRootOrFromTheOpenKey) {
    store.keys["KESTRUN\\Sub"] = {{"Text", std::string("inner")}};
    ASSERT_TRUE(registry.OpenKey("KESTRUN", false));
    ASSERT_TRUE(registry.OpenKey("Sub\\", false));
    EXPECT_EQ(registry.ReadString("Text"), "inner");
    ASSERT_TRUE(registry.OpenKey("\\KESTRUN\\", false));
    EXPECT_EQ(registry.ReadString("Text"), "peer:in");
}

TEST_F(Registry, WritesGoToTheOpenedOrCreatedKey) {
    ASSERT_TRUE(registry.OpenKey("\\NEW", true));
    registry.WriteString("Text", "x");
    registry.WriteInteger("Number", 2147483647);
    EXPECT_EQ(store.keys["NEW"]["Text"], StoredValue{std::string("x")});
    EXPECT_EQ(store.keys["NEW"]["Number"], StoredValue{std::int32_t{2147483647}});
}

TEST_F(Registry, WritesFailWithoutAnOpenKeyOrWhenTheStoreFails) {
    EXPECT_THROW(registry.WriteString("Text", "x"), SettingsError);
    ASSERT_TRUE(registry.OpenKey("\\KESTRUN", false));
    registry.CloseKey();
    EXPECT_THROW(registry.WriteInteger("Number", 1), SettingsError);
    ASSERT_TRUE(registry.OpenKey("\\KESTRUN", true));
    store.failWrites = true;
    EXPECT_THROW(registry.WriteString("Text", "x"), SettingsError);
    EXPECT_EQ(store.keys["KESTRUN"]["Text"], StoredValue{std::string("peer:in")});
}

}  // namespace
