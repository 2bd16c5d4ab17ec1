// SPDX-License-Identifier: GPL-3.0-or-later
#include "PrivateScreen.h"

#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QByteArray>
#include <QDeadlineTimer>
#include <QFile>
#include <QStringList>

#include <csignal>
#include <stdexcept>

namespace {

constexpr int DeadlineMs = 20000;
constexpr int PollMs = 50;
// Where Xvfb compiles its keymap, as server-N.xkm for display N, when it may
// write there, and else in /tmp.
constexpr const char* KeymapFolder = "/var/lib/xkb";
constexpr std::size_t KeymapBytes = 1 << 20;

void DieWithTest(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

std::string Quoted(const QByteArray& text) {
    const QByteArray trimmed = text.trimmed();
    return trimmed.isEmpty() ? "(nothing)" : "\n" + trimmed.toStdString();
}

std::string FileText(const QString& path) {
    QFile file(path);
    return Quoted(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
}

}  // namespace

PrivateScreen::~PrivateScreen() {
    Stop();
}

void PrivateScreen::Start(int width, int height) {
    ASSERT_TRUE(folder_.isValid());
    // The folder is the machine's, shared by the servers of every run, and
    // each run's first display is :0: servers starting at once overwrite
    // each other's keymap and fail to start. A folder of this test's own
    // keeps them apart.
    if (::access(KeymapFolder, W_OK | X_OK) == 0) {
        ASSERT_EQ(MountsRefused(), "");
        try {
            keymaps_.emplace(KeymapFolder, KeymapBytes);
        } catch (const std::runtime_error& error) {
            FAIL() << error.what();
        }
    }
    DieWithTest(server_);
    server_.setStandardErrorFile(folder_.filePath("Xvfb.log"));
    // Without -noreset the server resets when its last client leaves and
    // drops every client still connecting: openbox, connecting while an
    // xprop ends, then finds no display and ends.
    server_.start("Xvfb", {"-displayfd", "1", "-nolisten", "tcp", "-noreset", "-screen", "0",
                           QStringLiteral("%1x%2x24").arg(width).arg(height)});
    ASSERT_TRUE(server_.waitForStarted(DeadlineMs)) << "Xvfb does not start";
    while (!server_.canReadLine()) {
        ASSERT_TRUE(server_.waitForReadyRead(DeadlineMs))
            << "Xvfb names no display; it said: " << FileText(folder_.filePath("Xvfb.log"));
    }
    display_ = ":" + QString::fromLatin1(server_.readLine()).trimmed();
}

void PrivateScreen::StartWindowManager(QProcessEnvironment environment) {
    environment.insert("DISPLAY", display_);
    DieWithTest(manager_);
    manager_.setProcessEnvironment(environment);
    // openbox tells some of its troubles on stdout, some on stderr.
    manager_.setProcessChannelMode(QProcess::MergedChannels);
    manager_.setStandardOutputFile(folder_.filePath("openbox.log"));
    manager_.start("openbox", {"--sm-disable"});
    ASSERT_TRUE(manager_.waitForStarted(DeadlineMs)) << "openbox does not start";
    // openbox announces that it manages the screen by its check window on
    // the root.
    const QDeadlineTimer deadline(DeadlineMs);
    QByteArray answer;
    for (;;) {
        QProcess query;
        query.setProcessEnvironment(environment);
        query.start("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"});
        ASSERT_TRUE(query.waitForFinished(DeadlineMs)) << "xprop does not end";
        answer = query.readAllStandardOutput() + query.readAllStandardError();
        if (answer.contains("window id")) {
            return;
        }
        // With no event loop running, only a wait on openbox itself tells
        // that it ended.
        if (manager_.waitForFinished(PollMs) || deadline.hasExpired()) {
            break;
        }
    }
    FAIL() << "openbox does not manage the screen " << display_.toStdString()
           << "; xprop's last answer: " << Quoted(answer) << "\n"
           << Said();
}

void PrivateScreen::Stop() {
    for (QProcess* process : {&manager_, &server_}) {
        process->kill();
        process->waitForFinished(DeadlineMs);
    }
    keymaps_.reset();
}

std::string PrivateScreen::Said() const {
    std::string said;
    if (manager_.state() != QProcess::NotRunning) {
        said = "openbox runs";
    } else if (manager_.exitStatus() == QProcess::CrashExit) {
        said = "openbox was killed by a signal";
    } else {
        said = "openbox ended with status " + std::to_string(manager_.exitCode());
    }
    return said + "; it said: " + FileText(folder_.filePath("openbox.log")) +
           "\nXvfb said: " + FileText(folder_.filePath("Xvfb.log"));
}
