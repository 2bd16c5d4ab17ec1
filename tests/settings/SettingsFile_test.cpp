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

TEST_F(SettingsFileReads, TakeEachValueByItsTypeAndFailOnAnother) {
    EXPECT_EQ(file.ReadString("Text"), "peer:in");
    // A missing string gives an empty result, while a missing integer throws, so callers must be
    // ready for the second.
    EXPECT_EQ(file.ReadString("Absent"), "");
    EXPECT_THROW(file.ReadString("Number"), SettingsError);
    EXPECT_THROW(file.ReadString("Other"), SettingsError);
    EXPECT_EQ(file.ReadInteger("Number"), -7);
    EXPECT_THROW(file.ReadInteger("Absent"), SettingsError);
    EXPECT_THROW(file.ReadInteger("Text"), SettingsError);
    EXPECT_THROW(file.ReadInteger("Other"), SettingsError);
}

TEST_F(SettingsFileReads, FindEveryValueMissingWithoutAFile) {
    // An empty optional stands for no file at all. Load reports that by returning false, not by
    // throwing, and later reads treat each name as absent.
    file.values.reset();
    EXPECT_FALSE(file.Load());
    EXPECT_EQ(file.ReadString("Text"), "");
    EXPECT_THROW(file.ReadInteger("Number"), SettingsError);
}

}  // namespace
