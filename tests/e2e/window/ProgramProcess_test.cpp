// SPDX-License-Identifier: GPL-3.0-or-later
// The real program as a process on a private X server: closed through its
// window, or asked to end by a signal, it saves its settings; it serves its
// web remote from its module; killed, it writes nothing; turned away by the
// JACK server half-way through joining it, it still comes up; with its JACK
// server stopped, it still ends.
#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <string>

#include "JackPeer.h"
#include "PrivateScreen.h"
#include "TestsJackServer.h"

namespace {

constexpr int DeadlineMs = 20000;

// The child dies with the test, even when the test itself is killed.
void DieWithTest(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Every thread's stack of a running process, as gdb prints it, to show where
// a program hangs.
std::string Backtrace(qint64 pid) {
    QProcess gdb;
    gdb.start("gdb", {"-p", QString::number(pid), "-batch", "-ex", "thread apply all bt"});
    if (!gdb.waitForFinished(DeadlineMs)) {
        return "gdb did not finish";
    }
    return gdb.readAllStandardOutput().toStdString();
}

// Stops the test's JACK server where it is (SIGSTOP) for as long as it lives.
class StoppedServer {
  public:
    StoppedServer() { TheTestsJackServer().Suspend(); }
    ~StoppedServer() { TheTestsJackServer().Resume(); }
    StoppedServer(const StoppedServer&) = delete;
    StoppedServer& operator=(const StoppedServer&) = delete;
};

// Runs the program with no memory to lock: the JACK server accepts its
// clients, and each join then fails half-way, because libjack cannot lock
// the server's semaphores. Root may lock regardless, so it also gives up
// that right first.
QStringList TurnedAwayByJack() {
    QStringList command{"prlimit", "--memlock=0:0"};
    if (::geteuid() == 0) {
        command = QStringList{"setpriv", "--bounding-set", "-ipc_lock", "--inh-caps", "-ipc_lock"} +
                  command;
    }
    return command;
}

class TheProgram : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_NO_FATAL_FAILURE(screen.Start(800, 600));
    }

    void TearDown() override {
        program.kill();
        program.waitForFinished(DeadlineMs);
        screen.Stop();
    }

    QString SettingsFile() const { return folder.filePath(QStringLiteral("KESTRUN.json")); }

    // wrapper: a command that runs the program, such as TurnedAwayByJack.
    void StartProgram(const QStringList& wrapper = {}, const QStringList& arguments = {}) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", screen.Display());
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("XDG_CONFIG_HOME", folder.path());
        environment.insert("LSAN_OPTIONS", KESTRUNE_LSAN_OPTIONS);
        environment.insert("KESTRUNE_REPORT_FIRST_PAINT", "1");
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        DieWithTest(program);
        QStringList command = wrapper + QStringList{KESTRUNE_PROGRAM};
        const QString executable = command.takeFirst();
        program.start(executable, command + arguments);
        ASSERT_TRUE(program.waitForStarted(DeadlineMs));
    }

    void WriteSettings(const QByteArray& json) {
        QFile file(SettingsFile());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(json);
    }

    // The file's object; empty when there is no file or it holds no object.
    QJsonObject ReadSettings() const {
        QFile file(SettingsFile());
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        return QJsonDocument::fromJson(file.readAll()).object();
    }

    // The program ends within the deadline, with status 0; where it does
    // not, the failure shows its threads.
    void ExpectItEndsCleanly() {
        // waitForFinished is false for a process that has already been reaped.
        ASSERT_TRUE(program.state() == QProcess::NotRunning || program.waitForFinished(DeadlineMs))
            << "the program did not end; its threads:\n"
            << Backtrace(program.processId());
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), 0);
    }

    // Whether the program reports that its window has been painted.
    bool AwaitFirstPaint() {
        while (!program.canReadLine()) {
            if (!program.waitForReadyRead(DeadlineMs)) {
                return false;
            }
        }
        return program.readLine().startsWith("first-paint ");
    }

    // Runs close-window.py against the program's window; --wait only waits
    // until it is shown.
    bool OnWindow(const QStringList& extra) {
        QProcess helper;
        DieWithTest(helper);
        helper.setProcessChannelMode(QProcess::ForwardedChannels);
        helper.start("/usr/bin/python3",
                     QStringList{KESTRUNE_CLOSE_WINDOW, screen.Display(), "Kestrune"} + extra);
        return helper.waitForFinished(DeadlineMs + 5000) &&
               helper.exitStatus() == QProcess::NormalExit && helper.exitCode() == 0;
    }

    QTemporaryDir folder;
    PrivateScreen screen;
    QProcess program;
};

TEST_F(TheProgram, SavesItsSettingsWhenClosedThroughItsWindow) {
    JackPeer peer;
    ASSERT_NO_FATAL_FAILURE(WriteSettings(
        QJsonDocument(QJsonObject{{"MidiOut", QString::fromStdString(peer.InputName())},
                                  {"MidiIn", QString::fromStdString(peer.OutputName())},
                                  {"Config", 2},
                                  {"Theme", "dark"}})
            .toJson()));
    StartProgram();
    ASSERT_TRUE(peer.AwaitInputLink()) << "the program did not open the saved output";
    ASSERT_TRUE(peer.AwaitOutputLink()) << "the program did not open the saved input";
    ASSERT_TRUE(OnWindow({}));

    ASSERT_NO_FATAL_FAILURE(ExpectItEndsCleanly());
    ASSERT_TRUE(QFile::exists(SettingsFile()));
    const QJsonObject saved = ReadSettings();
    EXPECT_EQ(saved.value("MidiOut").toString().toStdString(), peer.InputName());
    EXPECT_EQ(saved.value("MidiIn").toString().toStdString(), peer.OutputName());
    EXPECT_EQ(saved.value("Config").toInt(-9), 2);
    EXPECT_EQ(saved.value("Theme").toString(), "dark");
}

// The web remote's server is a module of its own, which the program finds
// beside itself when it is turned on.
TEST_F(TheProgram, ServesTheWebRemoteFromItsModule) {
    const QString address = QStringLiteral("127.0.0.1:8761");
    StartProgram({}, {"--web-remote", address});
    ASSERT_TRUE(AwaitFirstPaint());
    QString page;
    for (int attempt = 0; attempt < 50 && !page.contains("<title>Kestrune</title>"); ++attempt) {
        QProcess fetch;
        DieWithTest(fetch);
        fetch.start("/usr/bin/python3",
                    {"-c",
                     "import sys, urllib.request\n"
                     "print(urllib.request.urlopen(sys.argv[1], timeout=5).read().decode())",
                     "http://" + address + "/"});
        ASSERT_TRUE(fetch.waitForFinished(DeadlineMs));
        page = QString::fromUtf8(fetch.readAllStandardOutput());
        if (!page.contains("<title>Kestrune</title>")) {
            ::usleep(100 * 1000);
        }
    }
    EXPECT_TRUE(page.contains("<title>Kestrune</title>")) << page.toStdString();
    ASSERT_TRUE(OnWindow({}));
    ASSERT_NO_FATAL_FAILURE(ExpectItEndsCleanly());
}

// A JACK server stopped in its terminal (Ctrl+Z) answers nothing, and
// libjack's calls wait for it; the program's ports do not hold its end.
TEST_F(TheProgram, StillEndsAndSavesWithItsJackServerStopped) {
    JackPeer peer;
    ASSERT_NO_FATAL_FAILURE(WriteSettings(
        QJsonDocument(QJsonObject{{"MidiOut", QString::fromStdString(peer.InputName())},
                                  {"MidiIn", QString::fromStdString(peer.OutputName())},
                                  {"Config", 1}})
            .toJson()));
    StartProgram();
    ASSERT_TRUE(peer.AwaitInputLink()) << "the program did not open the saved output";
    ASSERT_TRUE(peer.AwaitOutputLink()) << "the program did not open the saved input";
    const StoppedServer stopped;
    ASSERT_TRUE(OnWindow({}));

    ASSERT_NO_FATAL_FAILURE(ExpectItEndsCleanly());
    const QJsonObject saved = ReadSettings();
    EXPECT_EQ(saved.value("MidiOut").toString().toStdString(), peer.InputName());
    EXPECT_EQ(saved.value("MidiIn").toString().toStdString(), peer.OutputName());
    EXPECT_EQ(saved.value("Config").toInt(-9), 1);
}

TEST_F(TheProgram, SavesItsSettingsWhenAskedToEndBySignal) {
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(signal);
        ASSERT_NO_FATAL_FAILURE(WriteSettings(R"({"Config": 1})"));
        StartProgram();
        ASSERT_TRUE(AwaitFirstPaint());
        ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), signal), 0);
        ASSERT_NO_FATAL_FAILURE(ExpectItEndsCleanly());
        ASSERT_TRUE(QFile::exists(SettingsFile()));
        const QJsonObject saved = ReadSettings();
        EXPECT_EQ(saved.value("Config").toInt(-9), 1);
        EXPECT_TRUE(saved.contains("MidiOut")) << "SaveSettings did not run";
    }
}

// Asked to end by the system while its settings folder is read-only, it
// says on stderr why the save failed and ends: no error box holds it up.
TEST_F(TheProgram, EndsAndSaysWhyASaveFailedWhenAskedToEndBySignal) {
    QTemporaryDir logs;
    const QString log = logs.filePath("stderr");
    const QStringList readOnly{"unshare",
                               "--mount",
                               "--propagation",
                               "private",
                               "sh",
                               "-c",
                               R"(mount --bind -o ro "$0" "$0" && exec "$@" 2>")" + log + "\"",
                               folder.path()};
    if (QProcess::execute(readOnly.first(), readOnly.mid(1) + QStringList{"true"}) != 0) {
        GTEST_SKIP() << "this process cannot make a read-only mount of the settings folder";
    }
    ASSERT_NO_FATAL_FAILURE(WriteSettings(R"({"Config": 1})"));
    StartProgram(readOnly);
    ASSERT_TRUE(AwaitFirstPaint());
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    ASSERT_NO_FATAL_FAILURE(ExpectItEndsCleanly());
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString told = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(told.contains("Kestrune: Cannot save the settings to " + SettingsFile()))
        << told.toStdString();
    EXPECT_EQ(ReadSettings(), (QJsonObject{{"Config", 1}}));
}

TEST_F(TheProgram, KeepsIgnoringHangUpsWhenStartedUnderNohup) {
    StartProgram({"nohup"});
    ASSERT_TRUE(AwaitFirstPaint());
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGHUP), 0);
    EXPECT_FALSE(program.waitForFinished(1000)) << "a hang-up ended the program";
    EXPECT_FALSE(QFile::exists(SettingsFile()));
}

TEST_F(TheProgram, WritesNothingWhenKilled) {
    StartProgram();
    ASSERT_TRUE(OnWindow({"--wait"}));
    program.kill();
    ASSERT_TRUE(program.waitForFinished(DeadlineMs));
    EXPECT_EQ(program.exitStatus(), QProcess::CrashExit);
    // Without a runtime folder the claim's lock and socket lie beside the
    // settings; nothing else may be there.
    QStringList left =
        QDir(folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
    left.removeIf([](const QString& name) {
        return name.startsWith("kestrune-") && (name.endsWith(".lock") || name.endsWith(".socket"));
    });
    EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
}

// A join that fails half-way ends libjack's threads at a racy moment; a
// start-up that hangs on it shows within a few tens of starts.
TEST_F(TheProgram, StillComesUpWhenTheJackServerTurnsItAway) {
    constexpr int Starts = 30;
    for (int start = 0; start < Starts; ++start) {
        StartProgram(TurnedAwayByJack());
        ASSERT_TRUE(AwaitFirstPaint()) << "start " << start << " did not come up; its threads:\n"
                                       << Backtrace(program.processId());
        program.kill();
        ASSERT_TRUE(program.waitForFinished(DeadlineMs));
    }
}

}  // namespace
