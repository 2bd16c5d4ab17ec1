// SPDX-License-Identifier: GPL-3.0-or-later
// A helper program started by a test, in a process group of its own, and
// killed with that group when the object goes, so that nothing outlives a
// failing test.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

class ChildProcess {
  public:
    // Starts the program (found on PATH) with the arguments; its output goes
    // to the log file. Throws std::runtime_error when it cannot be started.
    ChildProcess(const std::vector<std::string>& command, const std::string& log);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // Whether the program still runs (a zombie counts as ended).
    bool Running();
    // Sends the signal to the program alone.
    void Signal(int signal);
    // Kills the whole group with SIGKILL and reaps the program.
    void Kill();
    // Asks the program to end (SIGTERM) and reaps it; kills the group when
    // it is still there after a generous while.
    void Terminate();
    // Waits up to the deadline for the program to end; false when it runs on.
    bool AwaitEnd(std::chrono::milliseconds deadline);
    // The program's process id; -1 once it is reaped.
    pid_t Pid() const { return pid_; }
    // How the program ended, as waitpid tells it; 0 until it is reaped.
    int Status() const { return status_; }

  private:
    void Reaped(int status);

    pid_t pid_ = -1;
    int status_ = 0;
};

// Runs a program to its end; true when it exited with status 0.
bool RunToEnd(const std::vector<std::string>& command);

// The whole text of a file a child wrote (its log, say); empty when none.
std::string FileText(const std::filesystem::path& file);
