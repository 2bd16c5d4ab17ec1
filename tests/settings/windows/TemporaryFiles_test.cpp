// SPDX-License-Identifier: GPL-3.0-or-later
// Leftover temporary files of the settings file on Windows, on the real file
// system (under Wine in CI).
#include "settings/TemporaryFiles.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "settings/AtomicFile.h"

namespace fs = std::filesystem;

namespace {

// Fills a real folder with files of chosen names and ages, runs RemoveStaleTemporaryFiles on it
// and compares the names that remain. Make writes a file and SetAge then moves its last change
// back, so a test needs no waiting to get a stale file. File() is the settings file whose
// leftovers are looked for; it need not exist. Names sorts what it finds, so expected lists must
// be in byte order.
class WindowsTemporaryFiles : public ::testing::Test {
  protected:
    WindowsTemporaryFiles() {
        folder_ = fs::temp_directory_path() /
                  ("kestrune-" + std::to_string(::GetCurrentProcessId()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~WindowsTemporaryFiles() override {
        std::error_code error;
        fs::remove_all(folder_, error);
    }

    fs::path File() const { return folder_ / "KESTRUN.json"; }

    // A file in the folder, last changed the given time ago.
    fs::path Make(const std::string& name, std::chrono::seconds age) const {
        const fs::path path = folder_ / name;
        std::ofstream(path, std::ios::binary) << "partial";
        // Must come after the write, which itself sets the time of the last change to now.
        SetAge(path, age);
        return path;
    }

    static void SetAge(const fs::path& path, std::chrono::seconds age) {
        // Windows opens a folder this way only with FILE_FLAG_BACKUP_SEMANTICS, which lets the
        // same method date files and folders.
        const HANDLE handle = ::CreateFileW(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr,
                                            OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        // A failed ASSERT leaves only this method; the test that called it runs on, already marked
        // as failed.
        ASSERT_NE(handle, INVALID_HANDLE_VALUE) << path.string();
        FILETIME now{};
        ::GetSystemTimeAsFileTime(&now);
        ULARGE_INTEGER ticks{};
        // The time goes through ULARGE_INTEGER so that the subtraction can borrow from the high
        // half.
        ticks.LowPart = now.dwLowDateTime;
        ticks.HighPart = now.dwHighDateTime;
        // A FILETIME counts steps of 100 nanoseconds, 10000000 to the second: an age of 60 takes
        // off 600000000, and an age of 0 leaves the present time.
        ticks.QuadPart -= static_cast<ULONGLONG>(age.count()) * 10000000;
        const FILETIME then{ticks.LowPart, ticks.HighPart};
        // The two null pointers leave the times of creation and last access as they are.
        EXPECT_NE(::SetFileTime(handle, nullptr, nullptr, &then), 0);
        ::CloseHandle(handle);
    }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

  private:
    fs::path folder_;
};

// Only names that no other program writes are taken for ours: the
// operator's backups and anything with six characters after the file's name
// stay.
TEST_F(WindowsTemporaryFiles, AreRemovedOnlyWhenStaleAndOurs) {
    const std::chrono::seconds old(3600);
    Make(".KESTRUN.json.kestrune-save-Ab3dE9", old);
    Make(".KESTRUN.json.kestrune-save-zzzzzz", old);
    // From here each name misses the pattern in one way: five characters, seven, a hyphen among
    // the six, no save marker, or another file's name. Only the two names above fit it.
    Make(".KESTRUN.json.kestrune-save-Ab3dE", old);
    Make(".KESTRUN.json.kestrune-save-Ab3dE90", old);
    Make(".KESTRUN.json.kestrune-save-Ab-dE9", old);
    Make(".KESTRUN.json.Ab3dE9", old);
    Make(".KESTRUN.json.backup", old);
    Make(".OTHER.json.kestrune-save-Ab3dE9", old);
    Make("KESTRUN.json", old);
    // The name fits and the age is set to stale, yet it must stay because it is a folder.
    const fs::path folder = File().parent_path() / ".KESTRUN.json.kestrune-save-F0lder";
    fs::create_directory(folder);
    SetAge(folder, old);

    // Everything was dated an hour before this moment, so age spares nothing and only name and
    // kind decide.
    RemoveStaleTemporaryFiles(File(), FileClockNow());

    EXPECT_EQ(Names(),
              (std::vector<std::string>{
                  ".KESTRUN.json.Ab3dE9", ".KESTRUN.json.backup",
                  ".KESTRUN.json.kestrune-save-Ab-dE9", ".KESTRUN.json.kestrune-save-Ab3dE",
                  ".KESTRUN.json.kestrune-save-Ab3dE90", ".KESTRUN.json.kestrune-save-F0lder",
                  ".OTHER.json.kestrune-save-Ab3dE9", "KESTRUN.json"}));
}

// Another instance may be saving right now: its temporary file is younger
// than the moment given and stays.
TEST_F(WindowsTemporaryFiles, StayWhenChangedAfterTheMoment) {
    // Taken before the files are made, so the limit of start minus 30 seconds falls between them:
    // Old000 lies about 60 seconds before start, New000 at start or later. A slow run has some 30
    // seconds to spare.
    const fs::file_time_type start = FileClockNow();
    Make(".KESTRUN.json.kestrune-save-Old000", std::chrono::seconds(60));
    Make(".KESTRUN.json.kestrune-save-New000", std::chrono::seconds(0));
    RemoveStaleTemporaryFiles(File(), start - std::chrono::seconds(30));
    EXPECT_EQ(Names(), std::vector<std::string>{".KESTRUN.json.kestrune-save-New000"});
}

TEST_F(WindowsTemporaryFiles, AreNamedAfterTheFileWithSixCharactersToFillIn) {
    EXPECT_EQ(TemporaryFileTemplate(File()),
              File().parent_path() / ".KESTRUN.json.kestrune-save-XXXXXX");
    // A finished save leaves no file of the template's form behind.
    ReplaceFileAtomically(File(), "{}");
    EXPECT_EQ(Names(), std::vector<std::string>{"KESTRUN.json"});
}

TEST_F(WindowsTemporaryFiles, TakeAMissingFolderAsNoError) {
    // The folder "no" is never made, as when nothing has been saved yet.
    EXPECT_NO_THROW(
        RemoveStaleTemporaryFiles(File().parent_path() / "no" / "KESTRUN.json", FileClockNow()));
}

}  // namespace
