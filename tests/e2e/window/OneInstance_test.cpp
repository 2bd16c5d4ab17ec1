// SPDX-License-Identifier: GPL-3.0-or-later
// Two starts of the real program with one settings file: the second brings
// the running window to the front, says so and ends with status 3; the
// claim of a program killed outright does not stand in the next one's way.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>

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
        // The programs go before the window manager and the X server they draw on. A process that
        // was never started is simply passed over.
        for (QProcess* process : {&first, &second, &manager, &xvfb}) {
            process->kill();
            process->waitForFinished(DeadlineMs);
        }
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_CONFIG_HOME", folder.path());
        environment.remove("XDG_RUNTIME_DIR");
        environment.insert("KESTRUNE_REPORT_FIRST_PAINT", "1");
        environment.insert("LSAN_OPTIONS", "suppressions=" KESTRUNE_LSAN_SUPPRESSIONS);
        // Until Xvfb has named its display, the children keep the platform the test itself was
        // given.
        if (!display.isEmpty()) {
            environment.insert("DISPLAY", display);
            environment.insert("QT_QPA_PLATFORM", "xcb");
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
        DieWithTest(xvfb);
        // With -displayfd, Xvfb picks a free display number itself and writes it to stdout once it
        // is ready: "99" and a newline become ":99".
        xvfb.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x600x24"});
        ASSERT_TRUE(xvfb.waitForStarted(DeadlineMs)) << "Xvfb does not start";
        while (!xvfb.canReadLine()) {
            ASSERT_TRUE(xvfb.waitForReadyRead(DeadlineMs)) << "Xvfb names no display";
        }
        display = ":" + QString::fromLatin1(xvfb.readLine()).trimmed();
        DieWithTest(manager);
        manager.setProcessEnvironment(Environment());
        manager.setStandardOutputFile(QProcess::nullDevice());
        manager.setStandardErrorFile(QProcess::nullDevice());
        manager.start("openbox", {"--sm-disable"});
        ASSERT_TRUE(manager.waitForStarted(DeadlineMs)) << "openbox does not start";
        // Up to 400 tries, 50 ms apart. The root window carries this property only once a window
        // manager has taken over; before that, nobody would act on a request to iconify.
        for (int wait = 0; wait < DeadlineMs / 50; ++wait) {
            QProcess query;
            query.setProcessEnvironment(Environment());
            query.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
            ASSERT_TRUE(query.waitForFinished(DeadlineMs));
            if (query.readAllStandardOutput().contains("window id")) {
                return;
            }
            QThread::msleep(50);
        }
        FAIL() << "openbox does not manage the screen";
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

    // Declared first and so destroyed last, after the processes that use the folder.
    QTemporaryDir folder;
    QString display;
    QProcess xvfb;
    QProcess manager;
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

}  // namespace
