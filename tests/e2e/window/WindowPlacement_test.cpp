// SPDX-License-Identifier: GPL-3.0-or-later
// Where the real program's window first appears on a private X server, seen
// from outside by window-placement.py: its frame (the window manager's
// frame, or the bare window without a manager) is centred on the screen,
// and it is never seen anywhere else first; a manager that claims to tell
// the frame but never does only delays the window a little. Moved and
// zoomed by the operator (rearrange-window.py), it comes back there at that
// size on the next start.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <csignal>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "PrivateScreen.h"

namespace {

constexpr int DeadlineMs = 20000;
constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;
constexpr int ClientWidth = 485;
constexpr int ClientHeight = 298;

void DieWithTest(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

struct Point {
    int x = 0;
    int y = 0;
    bool operator==(const Point&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Point& point) {
    return out << "(" << point.x << ", " << point.y << ")";
}

// What window-placement.py saw.
struct Placement {
    int screenWidth = 0;
    int screenHeight = 0;
    Point frame;
    int frameWidth = 0;
    int frameHeight = 0;
    std::vector<Point> shown;
    // The client area's width and height, where the watcher tells it.
    Point client;
};

Placement Parse(const QString& report) {
    Placement placement;
    for (const QString& line : report.split('\n', Qt::SkipEmptyParts)) {
        const QStringList word = line.split(' ');
        if (word[0] == "screen" && word.size() == 3) {
            placement.screenWidth = word[1].toInt();
            placement.screenHeight = word[2].toInt();
        } else if (word[0] == "frame" && word.size() == 5) {
            placement.frame = {word[1].toInt(), word[2].toInt()};
            placement.frameWidth = word[3].toInt();
            placement.frameHeight = word[4].toInt();
        } else if (word[0] == "client" && word.size() == 3) {
            placement.client = {word[1].toInt(), word[2].toInt()};
        } else if (word[0] == "shown" && word.size() == 3) {
            placement.shown.push_back({word[1].toInt(), word[2].toInt()});
        }
    }
    return placement;
}

// Whether a span of the given length starting at start is centred on
// [0, whole) within one pixel.
bool CentredWithinAPixel(int start, int length, int whole) {
    return std::abs(2 * start + length - whole) <= 2;
}

class TheWindowOnTheScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_NO_FATAL_FAILURE(screen.Start(ScreenWidth, ScreenHeight));
        display = screen.Display();
    }

    void TearDown() override {
        for (QProcess* process : {&watcher, &program, &manager}) {
            process->kill();
            process->waitForFinished(DeadlineMs);
        }
        screen.Stop();
    }

    // Starts openbox with its stock settings and waits until it manages
    // the screen.
    void StartWindowManager() {
        QProcessEnvironment environment = Environment();
        environment.insert("XDG_CONFIG_HOME", folder.path());
        screen.StartWindowManager(environment);
    }

    // Starts silent-manager.py and waits until it poses as a manager.
    void StartSilentManager() {
        DieWithTest(manager);
        manager.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        manager.start("/usr/bin/python3", {KESTRUNE_SILENT_MANAGER, display});
        while (!manager.canReadLine()) {
            ASSERT_TRUE(manager.waitForReadyRead(DeadlineMs)) << "the silent manager does not pose";
        }
        ASSERT_EQ(manager.readLine().trimmed(), "posing");
    }

    // Starts the watcher, then the program once the watcher listens, and
    // keeps what the watcher saw in placement.
    void WatchTheProgramComeUp() {
        DieWithTest(watcher);
        watcher.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        watcher.start("/usr/bin/python3", {KESTRUNE_WINDOW_PLACEMENT, display, "Kestrune"});
        while (!watcher.canReadLine()) {
            ASSERT_TRUE(watcher.waitForReadyRead(DeadlineMs)) << "the watcher does not start";
        }
        ASSERT_EQ(watcher.readLine().trimmed(), "watching");
        QProcessEnvironment environment = Environment();
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("XDG_CONFIG_HOME", folder.path());
        environment.insert("LSAN_OPTIONS", KESTRUNE_LSAN_OPTIONS);
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        DieWithTest(program);
        program.start(KESTRUNE_PROGRAM, QStringList{});
        ASSERT_TRUE(program.waitForStarted(DeadlineMs)) << "the program does not start";
        ASSERT_TRUE(watcher.waitForFinished(DeadlineMs + 5000));
        ASSERT_EQ(watcher.exitCode(), 0) << "the watcher saw no window";
        placement = Parse(QString::fromLatin1(watcher.readAllStandardOutput()));
    }

    QProcessEnvironment Environment() const {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", display);
        return environment;
    }

    // The frame stands centred on the screen, where it first appeared.
    void ExpectCentredFromTheStart() const {
        ASSERT_EQ(placement.screenWidth, ScreenWidth);
        ASSERT_EQ(placement.screenHeight, ScreenHeight);
        EXPECT_TRUE(CentredWithinAPixel(placement.frame.x, placement.frameWidth, ScreenWidth))
            << "frame at " << placement.frame << ", " << placement.frameWidth << " wide";
        EXPECT_TRUE(CentredWithinAPixel(placement.frame.y, placement.frameHeight, ScreenHeight))
            << "frame at " << placement.frame << ", " << placement.frameHeight << " high";
        ASSERT_FALSE(placement.shown.empty());
        EXPECT_EQ(placement.shown.front(), placement.frame)
            << "the window first appeared elsewhere";
        EXPECT_EQ(placement.shown.size(), 1U) << "the window moved after it appeared";
    }

    QTemporaryDir folder;
    PrivateScreen screen;
    // The silent manager.
    QProcess manager;
    QProcess watcher;
    QProcess program;
    QString display;
    Placement placement;
};

TEST_F(TheWindowOnTheScreen, IsCentredFromTheFirstShowUnderAWindowManager) {
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    ASSERT_NO_FATAL_FAILURE(WatchTheProgramComeUp());
    ASSERT_GT(placement.frameHeight, ClientHeight) << "openbox put no title bar on the window";
    ExpectCentredFromTheStart();
}

// The program asks, gets no answer, and after a short wait places the window
// as without a manager.
TEST_F(TheWindowOnTheScreen, StillComesUpCentredUnderAManagerThatNeverAnswers) {
    ASSERT_NO_FATAL_FAILURE(StartSilentManager());
    ASSERT_NO_FATAL_FAILURE(WatchTheProgramComeUp());
    while (!manager.canReadLine() && manager.waitForReadyRead(DeadlineMs)) {
    }
    EXPECT_EQ(manager.readLine().trimmed(), "asked") << "the program did not ask for its frame";
    EXPECT_EQ(placement.frameWidth, ClientWidth);
    EXPECT_EQ(placement.frameHeight, ClientHeight);
    ExpectCentredFromTheStart();
}

TEST_F(TheWindowOnTheScreen, ComesBackWhereAndAsLargeAsTheOperatorLeftIt) {
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    ASSERT_NO_FATAL_FAILURE(WatchTheProgramComeUp());
    ExpectCentredFromTheStart();

    QProcess operatorHand;
    DieWithTest(operatorHand);
    operatorHand.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    operatorHand.start("/usr/bin/python3",
                       {KESTRUNE_REARRANGE_WINDOW, display, "Kestrune", "40", "30"});
    ASSERT_TRUE(operatorHand.waitForFinished(3 * DeadlineMs));
    ASSERT_EQ(operatorHand.exitCode(), 0) << "the window was not moved, zoomed and closed";
    const Placement left = Parse(QString::fromLatin1(operatorHand.readAllStandardOutput()));
    ASSERT_EQ(left.frame, (Point{40, 30}));
    EXPECT_EQ(left.client, (Point{606, 373})) << "a zoom step is not a quarter larger";
    ASSERT_TRUE(program.waitForFinished(DeadlineMs)) << "the program does not end";
    ASSERT_EQ(program.exitCode(), 0);

    ASSERT_NO_FATAL_FAILURE(WatchTheProgramComeUp());
    EXPECT_EQ(placement.frame, left.frame);
    EXPECT_EQ(placement.frameWidth, left.frameWidth);
    EXPECT_EQ(placement.frameHeight, left.frameHeight);
    ASSERT_FALSE(placement.shown.empty());
    EXPECT_EQ(placement.shown.front(), left.frame) << "the window first appeared elsewhere";
}

TEST_F(TheWindowOnTheScreen, IsCentredFromTheFirstShowWithoutAWindowManager) {
    ASSERT_NO_FATAL_FAILURE(WatchTheProgramComeUp());
    EXPECT_EQ(placement.frameWidth, ClientWidth);
    EXPECT_EQ(placement.frameHeight, ClientHeight);
    ExpectCentredFromTheStart();
}

}  // namespace
