// SPDX-License-Identifier: GPL-3.0-or-later
// A save in progress keeps its temporary file from the cleanup of another
// instance, however old that instance takes the file to be.
#include "settings/TemporaryFiles.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "settings/AtomicFile.h"
#include "settings/TempFolder.h"

namespace fs = std::filesystem;

namespace {

int reportTo = -1;

// Holds the save where it is, in the middle of writing its temporary file:
// tells the test, then waits to be killed.
void HoldTheSave(int /*signal*/) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(reportTo, &byte, 1);
    for (;;) {
        ::pause();
    }
}

std::vector<fs::path> TemporaryFilesIn(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().starts_with(".KESTRUN.json.kestrune-save-")) {
            found.push_back(entry.path());
        }
    }
    return found;
}

TEST(TheTemporaryFileCleanup, SparesTheFileOfASaveInProgress) {
    TempFolder folder;
    const fs::path file = folder.Path() / "KESTRUN.json";
    int pipe[2];
    ASSERT_EQ(::pipe(pipe), 0);
    const pid_t saver = ::fork();
    ASSERT_GE(saver, 0);
    if (saver == 0) {
        // The write past the size limit raises SIGXFSZ, whose handler holds
        // the save with its temporary file made and partly written.
        reportTo = pipe[1];
        ::signal(SIGXFSZ, HoldTheSave);
        const rlimit small{16, 16};
        ::setrlimit(RLIMIT_FSIZE, &small);
        try {
            ReplaceFileAtomically(file, std::string(4096, 'x'));
        } catch (...) {
        }
        ::_exit(1);
    }
    ::close(pipe[1]);
    char byte = 0;
    const bool held = ::read(pipe[0], &byte, 1) == 1;
    ::close(pipe[0]);
    const std::vector<fs::path> during = TemporaryFilesIn(folder.Path());

    RemoveStaleTemporaryFiles(file, FileClockNow() + std::chrono::hours(1));
    const std::vector<fs::path> after = TemporaryFilesIn(folder.Path());
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);

    ASSERT_TRUE(held) << "the save did not reach its write";
    ASSERT_EQ(during.size(), 1U);
    EXPECT_EQ(after, during) << "the cleanup removed the file of a save in progress";

    RemoveStaleTemporaryFiles(file, FileClockNow() + std::chrono::hours(1));
    EXPECT_TRUE(TemporaryFilesIn(folder.Path()).empty()) << "a killed save's file stays";
}

}  // namespace
