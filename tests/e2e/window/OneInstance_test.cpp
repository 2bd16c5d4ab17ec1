// SPDX-License-Identifier: GPL-3.0-or-later
// Two starts of the real program with one settings file: the second brings
// the running window to the front, says so and ends with status 3; the
// claim of a program killed outright does not stand in the next one's way,
// nor does a runtime folder that cannot hold it let a second start run,
// and a start that can make no claim says so; --close-running closes the
// running one, its settings saved.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "PrivateScreen.h"

namespace {

// Runs the built program as separate processes that share one temporary settings folder, and
// judges them by exit status, printed lines and window state. Each process takes its variables
// from Environment(), which reads the fixture's display, so a test that needs a real X screen has
// to call StartXvfbAndOpenbox() before it starts the program. StartWindow() comes before
// ExpectRefusedStart(), because a start is refused only while another instance holds the settings.
constexpr int DeadlineMs = 20000;
constexpr int AlreadyRunning = 3;

// The modifier runs in the child between fork and exec, so this must be called before start(). The
// kernel then kills the child if the test dies without reaching TearDown().
void DieWithTest(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

class TwoStarts : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void TearDown() override {
        for (QProcess* process : {&first, &second}) {
            process->kill();
            process->waitForFinished(DeadlineMs);
        }
        screen.Stop();
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", folder.path());
        environment.remove("XDG_RUNTIME_DIR");
        environment.remove("TMPDIR");
        environment.insert("KESTRUNE_REPORT_FIRST_PAINT", "1");
        environment.insert("LSAN_OPTIONS", KESTRUNE_LSAN_OPTIONS);
        if (!display.isEmpty()) {
            environment.insert("DISPLAY", display);
            environment.insert("QT_QPA_PLATFORM", "xcb");
        }
        if (arrange) {
            arrange(environment);
        }
        return environment;
    }

    // Starts the program and waits until its window is painted.
    void StartWindow(QProcess& program) {
        program.setProcessEnvironment(Environment());
        DieWithTest(program);
        program.start(KESTRUNE_PROGRAM, QStringList{});
        ASSERT_TRUE(program.waitForStarted(DeadlineMs));
        // One read may bring only part of a line, hence the loop. The wait fails at the deadline
        // or when the program ends early, and its stderr then tells why.
        while (!program.canReadLine()) {
            ASSERT_TRUE(program.waitForReadyRead(DeadlineMs))
                << "no first paint; stderr: " << program.readAllStandardError().toStdString();
        }
        ASSERT_TRUE(program.readLine().startsWith("first-paint "));
    }

    // A start while the first runs: it ends by itself, saying so.
    void ExpectRefusedStart() {
        second.setProcessEnvironment(Environment());
        DieWithTest(second);
        second.start(KESTRUNE_PROGRAM, QStringList{});
        ASSERT_TRUE(second.waitForFinished(DeadlineMs)) << "the second start runs on";
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), AlreadyRunning);
        // A painted window would have printed its first-paint line here.
        EXPECT_EQ(second.readAllStandardOutput(), "") << "the second start made a window";
        const QString err = QString::fromLocal8Bit(second.readAllStandardError());
        // The whole of stderr is compared, so one extra warning line fails the test too.
        EXPECT_EQ(err.toStdString(),
                  ("kestrune: already running with the settings " + folder.path() +
                   "/KESTRUN.json; its window was asked to come to the front\n")
                      .toStdString());
    }

    void StartXvfbAndOpenbox() {
        ASSERT_NO_FATAL_FAILURE(screen.Start(800, 600));
        display = screen.Display();
        ASSERT_NO_FATAL_FAILURE(screen.StartWindowManager(Environment()));
    }

    // Runs window-state.py on the program's window and returns its line.
    QString WindowState(const char* action) {
        QProcess script;
        script.setProcessEnvironment(Environment());
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        script.start("/usr/bin/python3", {KESTRUNE_WINDOW_STATE, display, "Kestrune", action});
        // On a timeout the script is killed and whatever it printed is returned, so the caller's
        // comparison fails instead of hanging.
        if (!script.waitForFinished(DeadlineMs + 5000)) {
            script.kill();
            script.waitForFinished(DeadlineMs);
        }
        return QString::fromLatin1(script.readAllStandardOutput()).trimmed();
    }

    // The test's own changes to the programs' environment.
    std::function<void(QProcessEnvironment&)> arrange;
    QTemporaryDir folder;
    QString display;
    PrivateScreen screen;
    QProcess first;
    QProcess second;
};

TEST_F(TwoStarts, TheSecondBringsTheMinimisedWindowToTheFront) {
    ASSERT_NO_FATAL_FAILURE(StartXvfbAndOpenbox());
    ASSERT_NO_FATAL_FAILURE(StartWindow(first));
    // Minimised first, so that the window becoming active afterwards can be put down to the second
    // start.
    ASSERT_EQ(WindowState("iconify"), "iconic");
    ASSERT_NO_FATAL_FAILURE(ExpectRefusedStart());
    EXPECT_EQ(WindowState("await-active"), "active");
    EXPECT_EQ(first.state(), QProcess::Running);
}

TEST_F(TwoStarts, AProgramKilledOutrightLeavesNoClaimBehind) {
    ASSERT_NO_FATAL_FAILURE(StartWindow(first));
    ASSERT_NO_FATAL_FAILURE(ExpectRefusedStart());
    // SIGKILL leaves the program no chance to clean up. Waiting for its end lets the same QProcess
    // be started again, and the last refusal shows that the new run holds a claim of its own.
    first.kill();
    ASSERT_TRUE(first.waitForFinished(DeadlineMs));
    ASSERT_NO_FATAL_FAILURE(StartWindow(first));
    ASSERT_NO_FATAL_FAILURE(ExpectRefusedStart());
}

TEST_F(TwoStarts, CloseRunningClosesTheRunningOneWithItsSettingsSaved) {
    ASSERT_NO_FATAL_FAILURE(StartWindow(first));
    const QString settings = folder.filePath("KESTRUN.json");
    QFile::remove(settings);
    second.setProcessEnvironment(Environment());
    DieWithTest(second);
    second.start(KESTRUNE_PROGRAM, QStringList{"--close-running"});
    ASSERT_TRUE(second.waitForFinished(DeadlineMs)) << "--close-running waits on";
    EXPECT_EQ(second.exitCode(), 0) << second.readAllStandardError().toStdString();
    EXPECT_EQ(second.readAllStandardError().toStdString(),
              ("kestrune: the Kestrune running with the settings " + settings + " has closed\n")
                  .toStdString());
    ASSERT_TRUE(first.waitForFinished(DeadlineMs)) << "the running one runs on";
    EXPECT_EQ(first.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(settings)) << "closed without saving its settings";

    second.start(KESTRUNE_PROGRAM, QStringList{"--close-running"});
    ASSERT_TRUE(second.waitForFinished(DeadlineMs));
    EXPECT_EQ(second.exitCode(), 0) << "with none running";
}

namespace fs = std::filesystem;

// A place for the claim that is not this user's own, where the first start
// once made none and the second ran beside it.
struct UnfitPlace {
    const char* name;
    // Makes the place under the folder; false when this user cannot.
    std::function<bool(const fs::path& folder, QProcessEnvironment&)> make;
};

void PrintTo(const UnfitPlace& place, std::ostream* os) {
    *os << place.name;
}

// The temporary folder's kestrune-UID, that once held the claim without a
// runtime folder.
fs::path TemporaryClaimFolder(const fs::path& folder, QProcessEnvironment& environment) {
    fs::create_directory(folder / "tmp");
    environment.insert("TMPDIR", QString::fromStdString((folder / "tmp").string()));
    return folder / "tmp" / ("kestrune-" + std::to_string(::getuid()));
}

const UnfitPlace UnfitPlaces[] = {
    {"ASymbolicLinkAsTheTemporaryClaimFolder",
     [](const fs::path& folder, QProcessEnvironment& environment) {
         fs::create_directory(folder / "elsewhere");
         fs::create_directory_symlink(folder / "elsewhere",
                                      TemporaryClaimFolder(folder, environment));
         return true;
     }},
    {"AnotherUsersTemporaryClaimFolder",
     [](const fs::path& folder, QProcessEnvironment& environment) {
         const fs::path theirs = TemporaryClaimFolder(folder, environment);
         fs::create_directory(theirs);
         return ::chmod(theirs.c_str(), 0700) == 0 && ::chown(theirs.c_str(), 1234, 1234) == 0;
     }},
    {"ARuntimeFolderThatIsNotThere",
     [](const fs::path& folder, QProcessEnvironment& environment) {
         environment.insert("XDG_RUNTIME_DIR", QString::fromStdString((folder / "gone").string()));
         return true;
     }},
};

class TwoStartsBesideAnUnfitPlace : public TwoStarts,
                                    public ::testing::WithParamInterface<UnfitPlace> {};

TEST_P(TwoStartsBesideAnUnfitPlace, StillRefuseTheSecond) {
    const fs::path root = folder.path().toStdString();
    QProcessEnvironment probe;
    if (!GetParam().make(root, probe)) {
        GTEST_SKIP() << "this user cannot make a folder of another user";
    }
    arrange = [probe](QProcessEnvironment& environment) {
        for (const QString& name : probe.keys()) {
            environment.insert(name, probe.value(name));
        }
    };
    ASSERT_NO_FATAL_FAILURE(StartWindow(first));
    ASSERT_NO_FATAL_FAILURE(ExpectRefusedStart());
    EXPECT_EQ(first.state(), QProcess::Running);
}

INSTANTIATE_TEST_SUITE_P(Places, TwoStartsBesideAnUnfitPlace, ::testing::ValuesIn(UnfitPlaces),
                         [](const auto& info) { return std::string(info.param.name); });

// Every lock file removed while the first runs: the second still finds it.
TEST_F(TwoStarts, TheSecondIsRefusedWhenTheLockFileWasRemoved) {
    const fs::path runtime = fs::path(folder.path().toStdString()) / "runtime";
    ASSERT_EQ(::mkdir(runtime.c_str(), 0700), 0);
    arrange = [runtime](QProcessEnvironment& environment) {
        environment.insert("XDG_RUNTIME_DIR", QString::fromStdString(runtime.string()));
    };
    ASSERT_NO_FATAL_FAILURE(StartWindow(first));
    int removed = 0;
    for (const fs::path& place : {runtime, fs::path(folder.path().toStdString())}) {
        for (const auto& entry : fs::directory_iterator(place)) {
            if (entry.path().extension() == ".lock") {
                fs::remove(entry.path());
                ++removed;
            }
        }
    }
    ASSERT_EQ(removed, 1);
    ASSERT_NO_FATAL_FAILURE(ExpectRefusedStart());
    EXPECT_EQ(first.state(), QProcess::Running);
}

// No place of the user's own: the settings folder is writable by others
// and there is no runtime folder. The start runs, and says so in one line.
TEST_F(TwoStarts, AStartThatCanMakeNoClaimSaysSo) {
    const fs::path root = folder.path().toStdString();
    const fs::path shared = root / "shared";
    ASSERT_EQ(::mkdir(shared.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(shared.c_str(), 0777), 0);
    QProcessEnvironment probe;
    fs::create_directory_symlink(root, TemporaryClaimFolder(root, probe));
    arrange = [shared, probe](QProcessEnvironment& environment) {
        environment.insert("XDG_CONFIG_HOME", QString::fromStdString(shared.string()));
        environment.insert("TMPDIR", probe.value("TMPDIR"));
    };
    ASSERT_NO_FATAL_FAILURE(StartWindow(first));
    const std::string err = first.readAllStandardError().toStdString();
    const std::string line = "kestrune: a second start with the settings " + shared.string() +
                             "/KESTRUN.json would run beside this one: no place of this user's "
                             "own takes the claim (" +
                             shared.string() + " is writable by others)\n";
    EXPECT_NE(err.find(line), std::string::npos) << err;
    EXPECT_EQ(err.find("kestrune:"), err.rfind("kestrune:")) << "more than one line: " << err;
}

}  // namespace
