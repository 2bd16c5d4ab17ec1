// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line, as a user at a terminal meets it: the requests
// that need no window are answered without a display (the port list from the
// private JACK server), a mistake ends with status 2, a platform that cannot
// start with one line that says why, and Qt's own options still start the
// window, with
// Qt's messages from its start still written.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>

#include "JackPeer.h"

namespace {

// The limit for each single wait, not for a whole test, which may wait several times.
constexpr int DeadlineMs = 20000;

// The defaults describe a run that failed. Run returns them when the program does not end in time,
// so they cannot pass for a normal exit with status 0.
struct Outcome {
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QString out;
    QString err;
};

// The environment of a terminal with no display: no X, no Wayland, no Qt
// platform chosen, settings in a scratch folder.
QProcessEnvironment WithoutDisplay(const QString& configHome) {
    // Everything not removed here is inherited from the test's own environment, so the program
    // sees the same JACK settings as the test.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        environment.remove(name);
    }
    environment.insert("XDG_CONFIG_HOME", configHome);
    return environment;
}

class TheProgramsCommandLine : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(folder.isValid()); }

    void Start(const QStringList& arguments, const QProcessEnvironment& environment) {
        program.setProcessEnvironment(environment);
        // Runs in the child before the program is loaded. The kernel then kills the program if the
        // thread that started it dies, so a test that is killed leaves no program running.
        program.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        program.start(KESTRUNE_PROGRAM, arguments);
        // A failed ASSERT leaves only this method. Run then goes on to its wait, which fails at
        // once for a process that never started, and returns the default Outcome.
        ASSERT_TRUE(program.waitForStarted(DeadlineMs));
    }

    Outcome Run(const QStringList& arguments) {
        return Run(arguments, WithoutDisplay(folder.path()));
    }

    Outcome Run(const QStringList& arguments, const QProcessEnvironment& environment) {
        Start(arguments, environment);
        Outcome outcome;
        // The program has to be gone before Run returns, even after a timeout: tests call Run in a
        // loop on the same QProcess, which cannot start while it is still running.
        if (!program.waitForFinished(DeadlineMs)) {
            program.kill();
            program.waitForFinished(DeadlineMs);
            ADD_FAILURE() << "the program did not end";
            return outcome;
        }
        outcome.exitStatus = program.exitStatus();
        outcome.exitCode = program.exitCode();
        outcome.out = QString::fromLocal8Bit(program.readAllStandardOutput());
        outcome.err = QString::fromLocal8Bit(program.readAllStandardError());
        return outcome;
    }

    // Declared before program and so destroyed after it: the process has ended before its settings
    // folder is deleted.
    QTemporaryDir folder;
    QProcess program;
};

TEST_F(TheProgramsCommandLine, NamesEachOptionForHelpAndEndsWithoutAWindow) {
    for (const char* asked : {"--help", "-h"}) {
        SCOPED_TRACE(asked);
        const Outcome outcome = Run({asked});
        EXPECT_EQ(outcome.exitStatus, QProcess::NormalExit);
        EXPECT_EQ(outcome.exitCode, 0);
        EXPECT_EQ(outcome.err, "");
        EXPECT_TRUE(outcome.out.startsWith("Usage: ")) << outcome.out.toStdString();
        for (const char* option : {"--help", "--version", "--list-ports"}) {
            EXPECT_TRUE(outcome.out.contains(option)) << option;
        }
        // Only the two ends of the guide's path are checked, as the part between depends on where
        // the program is installed. The slash after the colon makes it an absolute path.
        EXPECT_TRUE(outcome.out.contains("The guide (F1): /") &&
                    outcome.out.contains("/share/doc/kestrune/guide.html\n"))
            << outcome.out.toStdString();
        // The variable's name itself is expected in the text, not its value, although Run sets it
        // to the scratch folder.
        EXPECT_TRUE(outcome.out.contains("The settings: $XDG_CONFIG_HOME/KESTRUN.json"));
        EXPECT_TRUE(outcome.out.contains("The manual page: man kestrune\n"));
    }
}

TEST_F(TheProgramsCommandLine, GivesTheBuildsOwnVersion) {
    for (const char* asked : {"--version", "-v"}) {
        SCOPED_TRACE(asked);
        const Outcome outcome = Run({asked});
        EXPECT_EQ(outcome.exitCode, 0);
        // KESTRUNE_VERSION is a string literal that the compiler joins with its neighbours, so the
        // whole output is compared, the line's end included.
        EXPECT_EQ(outcome.out, "kestrune " KESTRUNE_VERSION "\n");
        EXPECT_EQ(outcome.err, "");
    }
}

TEST_F(TheProgramsCommandLine, ListsThePeersPortsAndNotTheProgramsOwn) {
    JackPeer peer;
    // A running copy of the program would carry the program's client name.
    JackPeer running("Kestrune");
    const Outcome outcome = Run({"--list-ports"});
    EXPECT_EQ(outcome.exitStatus, QProcess::NormalExit);
    EXPECT_EQ(outcome.exitCode, 0);
    EXPECT_EQ(outcome.err, "");
    const QStringList lines = outcome.out.split('\n', Qt::SkipEmptyParts);
    // The directions are the program's: what the peer sends from its output comes in at MIDI IN.
    // The whole list is compared, so a port of the second peer, or a heading out of order, fails
    // the test.
    const QStringList expected{"MIDI IN:", QString::fromStdString(peer.OutputName()),
                               "MIDI OUT:", QString::fromStdString(peer.InputName())};
    EXPECT_EQ(lines, expected) << outcome.out.toStdString();
}

TEST_F(TheProgramsCommandLine, NamesAMistakeAsTypedAndEndsWithStatusTwo) {
    // In the last case a valid --help comes before the mistake. The mistake still wins: status 2,
    // and no help on the standard output.
    const struct {
        QStringList asked;
        QString said;
    } cases[] = {
        {{"--bogus"}, "Unknown option '--bogus'."},
        {{"stray"}, "Unexpected argument 'stray'."},
        {{"--help", "-x"}, "Unknown option '-x'."},
    };
    for (const auto& [asked, said] : cases) {
        SCOPED_TRACE(asked.join(' ').toStdString());
        const Outcome outcome = Run(asked);
        EXPECT_EQ(outcome.exitStatus, QProcess::NormalExit);
        EXPECT_EQ(outcome.exitCode, 2);
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(
            outcome.err.toStdString(),
            ("kestrune: " + said + "\nTry 'kestrune --help' for the options.\n").toStdString());
    }
}

// Each way the window's platform can fail to start has a line of its own.
TEST_F(TheProgramsCommandLine, SaysInOneLineWhyNoWindowCanOpen) {
    const QString noDisplay =
        "kestrune: no display is named for the window: set DISPLAY or WAYLAND_DISPLAY, or "
        "choose a Qt platform with -platform\n";
    const QString noPlatform = "kestrune: there is no Qt platform 'bogus'; choose one of: ";
    // variable and value are null where the environment stays without a display. The unknown
    // platform is asked for twice, by option and by environment variable, and must give the same
    // message.
    const struct {
        QStringList asked;
        const char* variable;
        const char* value;
        QString said;
    } cases[] = {
        {{}, nullptr, nullptr, noDisplay},
        {{"-platform", "xcb"}, nullptr, nullptr, noDisplay},
        {{},
         "DISPLAY",
         ":99",
         "kestrune: cannot open the display ':99' (DISPLAY) for the window: no display server "
         "answers there\n"},
        {{"-platform", "bogus"}, nullptr, nullptr, noPlatform},
        {{}, "QT_QPA_PLATFORM", "bogus", noPlatform},
    };
    for (const auto& [asked, variable, value, said] : cases) {
        SCOPED_TRACE((asked.join(' ') + " " + variable + "=" + value).toStdString());
        QProcessEnvironment environment = WithoutDisplay(folder.path());
        if (variable != nullptr) {
            environment.insert(variable, value);
        }
        const Outcome outcome = Run(asked, environment);
        EXPECT_EQ(outcome.exitStatus, QProcess::NormalExit) << "ended by a signal, Qt's abort";
        EXPECT_EQ(outcome.exitCode, 1);
        // The list of platforms depends on the Qt installed, so only its beginning is fixed. The
        // offscreen platform must be in it after at least one other, and a single newline proves
        // that it is all one line.
        if (said == noPlatform) {
            EXPECT_TRUE(outcome.err.startsWith(said)) << outcome.err.toStdString();
            EXPECT_TRUE(outcome.err.contains(", offscreen")) << outcome.err.toStdString();
            EXPECT_EQ(outcome.err.count('\n'), 1) << outcome.err.toStdString();
        } else {
            EXPECT_EQ(outcome.err.toStdString(), said.toStdString());
        }
    }
}

// Run cannot serve here, as it waits for an end that a program with an open window does not reach
// by itself. The test waits for the first paint and then ends the program.
TEST_F(TheProgramsCommandLine, StartsTheWindowWithQtsOwnPlatformOption) {
    QProcessEnvironment environment = WithoutDisplay(folder.path());
    environment.insert("KESTRUNE_REPORT_FIRST_PAINT", "1");
    // Messages that Qt writes while its platform starts.
    environment.insert("QT_LOGGING_RULES", "qt.qpa.plugin=true");
    program.setProcessEnvironment(environment);
    program.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    program.start(KESTRUNE_PROGRAM, {"-platform", "offscreen", "-style", "fusion"});
    ASSERT_TRUE(program.waitForStarted(DeadlineMs));
    // Data may arrive in pieces, so the wait repeats until a whole line is there. It watches the
    // standard output only: Qt's messages on the standard error do not end it.
    while (!program.canReadLine()) {
        ASSERT_TRUE(program.waitForReadyRead(DeadlineMs))
            << "no first paint; stderr: " << program.readAllStandardError().toStdString();
    }
    EXPECT_TRUE(program.readLine().startsWith("first-paint "));
    // Sends SIGTERM. Left to its default action the signal would make this a CrashExit, so the
    // normal exit with status 0 below shows that the program catches it and closes in order.
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(DeadlineMs));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    // QProcess keeps the two outputs apart, so the messages from the platform's start are still
    // here after the line was read from the standard output.
    const QString err = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(err.contains(R"(Successfully loaded Qt platform plugin "offscreen")"))
        << err.toStdString();
}

}  // namespace
