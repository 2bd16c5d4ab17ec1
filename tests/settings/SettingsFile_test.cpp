// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsFile.h"

#include <gtest/gtest.h>

#include "support/MemorySettingsFile.h"

namespace {

class SettingsFileReads : public ::testing::Test {
  protected:
    SettingsFileReads() {
        // Fills the values directly, so the reads are tested without a call to Load.
        file.values = MemorySettingsFile::Values{{"Text", std::string("peer:in")},
                                                 {"Number", std::int32_t{-7}},
                                                 {"Other", OtherValue{}}};
    }
    MemorySettingsFile file;
};

TEST_F(SettingsFileReads, TakeEachValueByItsTypeAndNothingOfAnother) {
    EXPECT_EQ(file.ReadAs<std::string>("Text"), "peer:in");
    EXPECT_EQ(file.ReadAs<std::string>("Absent"), std::nullopt);
    EXPECT_EQ(file.ReadAs<std::string>("Number"), std::nullopt);
    EXPECT_EQ(file.ReadAs<std::string>("Other"), std::nullopt);
    EXPECT_EQ(file.ReadAs<std::int32_t>("Number"), -7);
    EXPECT_EQ(file.ReadAs<std::int32_t>("Absent"), std::nullopt);
    EXPECT_EQ(file.ReadAs<std::int32_t>("Text"), std::nullopt);
    EXPECT_EQ(file.ReadAs<std::int32_t>("Other"), std::nullopt);
}

TEST_F(SettingsFileReads, FindEveryValueMissingWithoutAFile) {
    file.values.reset();
    EXPECT_FALSE(file.Load());
    EXPECT_EQ(file.ReadAs<std::string>("Text"), std::nullopt);
    EXPECT_EQ(file.ReadAs<std::int32_t>("Number"), std::nullopt);
}

}  // namespace
