// SPDX-License-Identifier: GPL-3.0-or-later
#include "ChildProcess.h"

#include <fstream>
#include <sstream>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

// Starts programs with posix_spawnp and sees to it that they are reaped. For a ChildProcess, pid_
// carries the state: it holds the process id until waitpid has collected the program, then -1,
// which turns later signals and kills into no-ops. Running and Kill both finish through Reaped,
// while RunToEnd does its own waiting and keeps no object.
extern char** environ;

namespace {

// The pointers lead into the strings of command, which must outlive the result; the null entry
// ends the list for exec.
std::vector<char*> Argv(const std::vector<std::string>& command) {
    std::vector<char*> argv;
    argv.reserve(command.size() + 1);
    for (const std::string& word : command) {
        argv.push_back(const_cast<char*>(word.c_str()));
    }
    argv.push_back(nullptr);
    return argv;
}

pid_t Spawn(const std::vector<std::string>& command, const std::string& log, bool ownGroup) {
    posix_spawn_file_actions_t files;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&files);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&files, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, log.c_str(),
                                     O_WRONLY | O_CREAT | O_APPEND, 0644);
    // The actions run in the order they were added, so stderr joins the log opened just before.
    posix_spawn_file_actions_adddup2(&files, STDOUT_FILENO, STDERR_FILENO);
    if (ownGroup) {
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP);
        // Group 0 means a new group whose id is the child's own pid, which is what lets
        // kill(-pid_) reach all of it.
        posix_spawnattr_setpgroup(&attributes, 0);
    }
    pid_t pid = -1;
    const std::vector<char*> argv = Argv(command);
    const int error = posix_spawnp(&pid, argv[0], &files, &attributes, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    posix_spawnattr_destroy(&attributes);
    if (error != 0) {
        throw std::runtime_error("cannot start " + command.front());
    }
    return pid;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& command, const std::string& log)
    : pid_(Spawn(command, log, true)) {}

ChildProcess::~ChildProcess() {
    Kill();
}

bool ChildProcess::Running() {
    if (pid_ < 0) {
        return false;
    }
    int status = 0;
    // WNOHANG returns 0 at once while the program runs. When it has ended, this very call reaps
    // it, so the status has to be kept now.
    const pid_t done = ::waitpid(pid_, &status, WNOHANG);
    if (done == pid_) {
        Reaped(status);
        return false;
    }
    return true;
}

// Kills what the program left behind in its group, which can outlive it; this needs pid_ before it
// is reset.
void ChildProcess::Reaped(int status) {
    ::kill(-pid_, SIGKILL);
    pid_ = -1;
    status_ = status;
}

void ChildProcess::Signal(int signal) {
    if (pid_ >= 0) {
        ::kill(pid_, signal);
    }
}

void ChildProcess::Kill() {
    if (pid_ < 0) {
        return;
    }
    ::kill(-pid_, SIGKILL);
    int status = 0;
    while (::waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
    }
    Reaped(status);
}

void ChildProcess::Terminate() {
    if (pid_ < 0) {
        return;
    }
    ::kill(pid_, SIGTERM);
    // Up to 200 waits of 50 ms, about 10 seconds. If Running reaps the program in that time, the
    // Kill below finds pid_ at -1 and does nothing.
    for (int i = 0; i < 200 && Running(); ++i) {
        ::usleep(50000);
    }
    Kill();
}

bool ChildProcess::AwaitEnd(std::chrono::milliseconds deadline) {
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    while (Running()) {
        // Checked only after Running, so even a deadline of zero looks at the program once.
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        ::usleep(5000);
    }
    return true;
}

bool RunToEnd(const std::vector<std::string>& command) {
    const pid_t pid = Spawn(command, "/dev/null", false);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    // A program ended by a signal counts as failed, too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}
