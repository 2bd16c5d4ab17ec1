// SPDX-License-Identifier: GPL-3.0-or-later
// The claim on Linux: an exclusive flock on FOLDER/KEY.lock, which the
// kernel drops when the holder's process ends however it ends, and a
// listening local socket FOLDER/KEY.socket. A request is a connection to
// that socket from the same user; the holder's thread takes it and runs
// the listener.
#pragma once

#include <filesystem>
#include <string>
#include <thread>

#include "app/InstanceClaim.h"

class FlockInstanceClaim final : public InstanceClaim {
  public:
    FlockInstanceClaim(const std::filesystem::path& folder, const std::string& key);
    ~FlockInstanceClaim() override;
    FlockInstanceClaim(const FlockInstanceClaim&) = delete;
    FlockInstanceClaim& operator=(const FlockInstanceClaim&) = delete;

    bool Take() override;
    bool AskHolderToRaise() override;
    void Listen(std::function<void()> asked) override;
    void StopListening() override;

  private:
    void Serve(const std::function<void()>& asked);

    std::filesystem::path lockFile_;
    std::filesystem::path socketFile_;
    int lock_ = -1;
    int listening_ = -1;
    int stopRead_ = -1;
    int stopWrite_ = -1;
    std::thread server_;
};
