// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/process/CloseOnSignals.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <utility>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>

namespace {

constexpr std::array<int, 3> Signals{SIGTERM, SIGINT, SIGHUP};

// Signal dispositions belong to the process, so what the handler reaches
// is the process's too. Both are constant-initialised: reaching them from the
// handler runs no initialisation.
std::atomic<int>& WriteEnd() {
    static std::atomic<int> end{-1};
    return end;
}

std::array<struct sigaction, Signals.size()>& EarlierActions() {
    static std::array<struct sigaction, Signals.size()> earlier{};
    return earlier;
}

// The handler may only do what is safe in a signal handler: it writes one
// byte into a pipe, and the event loop reads it on the GUI thread.
void Note(int /*signal*/) {
    const int saved = errno;
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(WriteEnd().load(), &byte, 1);
    errno = saved;
}

}  // namespace

CloseOnSignals::CloseOnSignals(std::function<void()> close) : close_(std::move(close)) {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    WriteEnd().store(ends[1]);
    notifier_ = new QSocketNotifier(ends[0], QSocketNotifier::Read, this);
    connect(notifier_, &QSocketNotifier::activated, this, &CloseOnSignals::Close);
    struct sigaction action {};
    action.sa_handler = Note;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    auto& earlier = EarlierActions();
    for (std::size_t i = 0; i < Signals.size(); ++i) {
        // A signal ignored from the start stays ignored, as under nohup.
        sigaction(Signals[i], nullptr, &earlier[i]);
        if (earlier[i].sa_handler != SIG_IGN) {
            sigaction(Signals[i], &action, nullptr);
        }
    }
}

CloseOnSignals::~CloseOnSignals() {
    if (notifier_ == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < Signals.size(); ++i) {
        sigaction(Signals[i], &EarlierActions()[i], nullptr);
    }
    const int readEnd = static_cast<int>(notifier_->socket());
    delete notifier_;
    ::close(readEnd);
    ::close(WriteEnd().exchange(-1));
}

void CloseOnSignals::Close() {
    std::array<char, 64> bytes{};
    while (::read(static_cast<int>(notifier_->socket()), bytes.data(), bytes.size()) > 0) {
    }
    close_();
    QCoreApplication::exit(0);
}

#else

CloseOnSignals::CloseOnSignals(std::function<void()> close) : close_(std::move(close)) {}

CloseOnSignals::~CloseOnSignals() = default;

void CloseOnSignals::Close() {}

#endif
