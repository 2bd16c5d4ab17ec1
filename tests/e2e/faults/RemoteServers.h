// SPDX-License-Identifier: GPL-3.0-or-later
// Event servers on TCP port 8765 for the remote link: the real lircd, run
// on a file driver with simulated button presses, and a server of ours that
// sends whatever a test scripts.
#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "ChildProcess.h"

constexpr int RemotePort = 8765;

class LircDaemon {
  public:
    // Starts lircd on the test remote and waits until it takes connections.
    explicit LircDaemon(const std::filesystem::path& folder);

    void Kill() { daemon_.reset(); }
    void Start();
    // Makes lircd report one event of the named button with that repeat count.
    bool Press(const std::string& button, int repeat = 0);

  private:
    std::filesystem::path folder_;
    std::unique_ptr<ChildProcess> daemon_;
};

// One connection of a server on port 8765 that is not lircd. The script runs
// on a thread of its own as soon as the program connects.
class ScriptedServer {
  public:
    class Connection {
      public:
        explicit Connection(std::atomic<int>& fd) : fd_(fd) {}
        // False once the program has closed its end.
        bool Send(const std::string& bytes);
        // Sends the lines, rate lines per second, each with its LF.
        bool SendPaced(const std::string& line, int count, int rate);
        // Closes the connection now.
        void Close();

      private:
        std::atomic<int>& fd_;
    };

    // Listens on port 8765; the script runs for the first connection. Going
    // away ends a script that is still sending.
    explicit ScriptedServer(std::function<void(Connection&)> script);
    ~ScriptedServer();
    ScriptedServer(const ScriptedServer&) = delete;
    ScriptedServer& operator=(const ScriptedServer&) = delete;

  private:
    int listener_ = -1;
    std::atomic<int> client_{-1};
    std::thread thread_;
};

// A server on port 8765 that never answers: its accept queue is full, so the
// system drops every further connection request unanswered, and an attempt
// on it neither succeeds nor fails for minutes.
class SilentServer {
  public:
    // Throws when a connection request still gets an answer.
    SilentServer();
    ~SilentServer();
    SilentServer(const SilentServer&) = delete;
    SilentServer& operator=(const SilentServer&) = delete;

  private:
    int listener_ = -1;
    // The connection that fills the queue; it is never accepted.
    int filler_ = -1;
};

// A name server on 127.0.0.2 that takes queries and never answers them.
class SilentNameServer {
  public:
    static constexpr const char* Address = "127.0.0.2";

    SilentNameServer();
    ~SilentNameServer();
    SilentNameServer(const SilentNameServer&) = delete;
    SilentNameServer& operator=(const SilentNameServer&) = delete;

    // Whether a query has arrived so far.
    bool Asked() const;

  private:
    int socket_ = -1;
};
