// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file on Windows, on the real file system (under Wine in CI).
#include "settings/AtomicFile.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <span>
#include <string>
#include <system_error>

#include "settings/SettingsPath.h"

namespace fs = std::filesystem;

namespace {

// Runs ReplaceFileAtomically and ReadFileUpTo in a real folder made for each fixture test, and
// checks both the text left in the settings file and the names left beside it. The fixture makes
// the folder before the test body and removes it afterwards; the tests build their paths on
// Folder(), read back through TextOf and look for leftovers through Names. TextOf itself relies on
// ReadFileUpTo, so a broken read also fails the tests of replacing. The last test needs no folder
// and compares DefaultSettingsPath with the APPDATA variable.
class WindowsSettingsFile : public ::testing::Test {
  protected:
    WindowsSettingsFile() {
        // The process id keeps test runs at the same time apart, and the test's name keeps the
        // tests of one process apart.
        folder_ = fs::temp_directory_path() /
                  ("kestrune-" + std::to_string(::GetCurrentProcessId()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids come round again, so a folder of this name may be left from an earlier run.
        // A failure here throws and fails the test instead of letting it start among old files.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~WindowsSettingsFile() override {
        std::error_code error;
        // The overload with an error code does not throw; an exception leaving a destructor would
        // end the whole test run.
        fs::remove_all(folder_, error);
    }

    const fs::path& Folder() const { return folder_; }
    // Every name in the folder, to see that no temporary file is left.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        // Lists the top folder only, in no particular order, which is why tests that expect two
        // entries compare just the count.
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        return names;
    }

  private:
    fs::path folder_;
};

// The whole text of a file that must be there.
std::string TextOf(const fs::path& file) {
    const FileContent content = ReadFileUpTo(file, 1 << 20);
    // An ASSERT cannot be used in a function that returns a value, so after a failure here the
    // caller still goes on with whatever text came back.
    EXPECT_EQ(content.found, FileContent::Found::Text) << file.string();
    return content.text;
}

TEST_F(WindowsSettingsFile, CreatesANewFileInMissingFoldersWhole) {
    const fs::path file = Folder() / "a" / "b" / "KESTRUN.json";
    ReplaceFileAtomically(file, "{\"x\":1}");
    EXPECT_EQ(TextOf(file), "{\"x\":1}");
    EXPECT_EQ(Names(), std::vector<std::string>{"a"});
}

TEST_F(WindowsSettingsFile, LeavesOnlyTheNewContentAndNoTemporaryFileWhenReplaced) {
    const fs::path file = Folder() / "KESTRUN.json";
    // The old text is much longer than the new one, so a write over it in place that did not cut
    // the file would leave a visible tail.
    std::ofstream(file, std::ios::binary) << std::string(100000, 'o');
    // Both kinds of line end must come back as given; a write in text mode would turn the lone \n
    // into \r\n.
    ReplaceFileAtomically(file, "new\r\nline\n");
    EXPECT_EQ(TextOf(file), "new\r\nline\n");
    // Empty text is content too: the file stays, and TextOf expects it to be found as Text, not as
    // Nothing.
    ReplaceFileAtomically(file, "");
    EXPECT_EQ(TextOf(file), "");
    EXPECT_EQ(Names(), std::vector<std::string>{"KESTRUN.json"});
}

// Another instance reading the file, with the sharing ReadFileUpTo uses.
TEST_F(WindowsSettingsFile, IsReplacedWhileAReaderHasItOpen) {
    const fs::path file = Folder() / "KESTRUN.json";
    ReplaceFileAtomically(file, "old");
    const HANDLE reader = ::CreateFileW(file.c_str(), GENERIC_READ,
                                        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                        nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(reader, INVALID_HANDLE_VALUE);
    // The reader's handle is still open here. Windows lets an open file be renamed or deleted only
    // when its openers share deletion, hence FILE_SHARE_DELETE above.
    EXPECT_NO_THROW(ReplaceFileAtomically(file, "new"));
    ::CloseHandle(reader);
    EXPECT_EQ(TextOf(file), "new");
}

TEST_F(WindowsSettingsFile, ReadsAMissingFileAsNothingAndAFolderAsNoFile) {
    EXPECT_EQ(ReadFileUpTo(Folder() / "KESTRUN.json", 100).found, FileContent::Found::Nothing);
    EXPECT_EQ(ReadFileUpTo(Folder() / "no" / "KESTRUN.json", 100).found,
              FileContent::Found::Nothing);
    // A folder is an error and not Nothing, so a caller cannot take it for a settings file that
    // was never saved.
    EXPECT_THROW(ReadFileUpTo(Folder(), 100), std::system_error);
}

TEST_F(WindowsSettingsFile, FailsAndKeepsAFileWhereItsFolderShouldBe) {
    const fs::path blocker = Folder() / "Kestrune";
    std::ofstream(blocker, std::ios::binary) << "keep";
    try {
        // The parent of this path is a plain file, so the folder for the new file cannot be made.
        ReplaceFileAtomically(blocker / "KESTRUN.json", "{}");
        ADD_FAILURE() << "the write did not fail";
    } catch (const std::system_error& error) {
        EXPECT_NE(std::string(error.what()).find(blocker.string()), std::string::npos);
    }
    EXPECT_EQ(TextOf(blocker), "keep");
    EXPECT_EQ(Names(), std::vector<std::string>{"Kestrune"});
}

TEST_F(WindowsSettingsFile, ReadsUpToTheBoundAndNoFurther) {
    const fs::path file = Folder() / "KESTRUN.json";
    std::ofstream(file, std::ios::binary) << "0123456789";
    EXPECT_EQ(ReadFileUpTo(file, 10).text, "0123456789");
    // The bound is inclusive: ten bytes pass with a bound of 10, while 9 gives TooLarge and no
    // text at all, not the first nine bytes.
    const FileContent large = ReadFileUpTo(file, 9);
    EXPECT_EQ(large.found, FileContent::Found::TooLarge);
    EXPECT_EQ(large.text, "");
}

// An earlier copy is never replaced: the old file takes the first name
// where nothing is.
TEST_F(WindowsSettingsFile, KeepsTheOldFileUnderTheFirstFreeNameBesideAnEarlierCopy) {
    const fs::path file = Folder() / "KESTRUN.json";
    const fs::path names[] = {Folder() / "KESTRUN.json.unreadable",
                              Folder() / "KESTRUN.json.unreadable.1"};
    std::ofstream(file, std::ios::binary) << "old";
    std::ofstream(names[0], std::ios::binary) << "older";
    ReplaceFileAtomically(file, "new", names);
    EXPECT_EQ(TextOf(file), "new");
    EXPECT_EQ(TextOf(names[0]), "older");
    EXPECT_EQ(TextOf(names[1]), "old");
    EXPECT_EQ(Names().size(), 3u);

    std::ofstream(file, std::ios::binary) << "oldest";
    EXPECT_EQ(PutFileAside(file, names), std::nullopt) << "every name is taken";
    EXPECT_EQ(TextOf(file), "oldest");
    EXPECT_EQ(TextOf(names[0]), "older");
    EXPECT_EQ(TextOf(names[1]), "old");
}

TEST_F(WindowsSettingsFile, WritesTheNewFileWhenThereIsNothingToKeep) {
    const fs::path file = Folder() / "KESTRUN.json";
    const fs::path kept = Folder() / "KESTRUN.json.unreadable";
    ReplaceFileAtomically(file, "new", std::span(&kept, 1));
    EXPECT_EQ(TextOf(file), "new");
    EXPECT_EQ(Names(), std::vector<std::string>{"KESTRUN.json"});
}

// With no name left to keep the old file as (a folder takes the only one),
// nothing is replaced.
TEST_F(WindowsSettingsFile, DoesNotReplaceAnOldFileThatCannotBeKept) {
    const fs::path file = Folder() / "KESTRUN.json";
    const fs::path kept = Folder() / "KESTRUN.json.unreadable";
    std::ofstream(file, std::ios::binary) << "old";
    fs::create_directories(kept / "inside");
    EXPECT_THROW(ReplaceFileAtomically(file, "new", std::span(&kept, 1)), std::system_error);
    EXPECT_EQ(TextOf(file), "old");
    EXPECT_TRUE(fs::is_directory(kept / "inside"));
    EXPECT_EQ(Names().size(), 2u);
}

TEST(WindowsSettingsPath, IsKestrunJsonInTheKestruneFolderOfTheRoamingAppData) {
    const fs::path path = DefaultSettingsPath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.filename(), "KESTRUN.json");
    EXPECT_EQ(path.parent_path().filename(), "Kestrune");
    wchar_t appData[MAX_PATH] = {};
    ASSERT_GT(::GetEnvironmentVariableW(L"APPDATA", appData, MAX_PATH), 0u);
    // Compares the folders on disk and not their spelling, so a difference in case does not
    // matter.
    EXPECT_EQ(fs::equivalent(path.parent_path().parent_path(), fs::path(appData)), true);
}

}  // namespace
