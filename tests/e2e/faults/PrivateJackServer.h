// SPDX-License-Identifier: GPL-3.0-or-later
// A JACK server of one test's own, on the dummy driver, that the test may
// kill and start again. Its name is put into JACK_DEFAULT_SERVER, so every
// client the process opens from then on (the program's ports and the test's
// peer) joins it. The name is fixed for the test and the build tree: libjack
// keeps a machine-wide table of a few servers and reclaims the entry of a
// killed server only for a server of the same name, so the name is reused,
// and the server is stopped gracefully wherever the test does not kill it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "ChildProcess.h"

class PrivateJackServer {
  public:
    // Starts the server and waits until it accepts clients; throws
    // std::runtime_error when it does not.
    explicit PrivateJackServer(const std::filesystem::path& folder);
    ~PrivateJackServer();
    PrivateJackServer(const PrivateJackServer&) = delete;
    PrivateJackServer& operator=(const PrivateJackServer&) = delete;

    const std::string& Name() const { return name_; }

    // Kills the server at once (SIGKILL), as a crash would. Start it again
    // before the test ends.
    void Kill();
    // Starts it again under the same name and waits until it accepts clients.
    void Start();
    // Stops the server where it is (SIGSTOP), as Ctrl+Z in its terminal
    // does: it answers nothing, and its clients' calls wait, until Resume.
    void Suspend();
    void Resume();
    // What the server has printed so far, for a failure's message.
    std::string Log() const;

  private:
    std::string name_;
    std::string log_;
    std::unique_ptr<ChildProcess> server_;
};
