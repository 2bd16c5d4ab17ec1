// SPDX-License-Identifier: GPL-3.0-or-later
// The claim on Windows: a named mutex Local\KEY in the user's session,
// which the system removes when the holder's last handle goes with its
// process, and a named auto-reset event Local\KEY-raise. A request sets
// the event, and lets the holder take the foreground; the holder's thread
// waits on the event and runs the listener. A close request sets a second
// event, Local\KEY-close.
#pragma once

#include <windows.h>

#include <string>
#include <thread>

#include "app/InstanceClaim.h"

class MutexInstanceClaim final : public InstanceClaim {
  public:
    explicit MutexInstanceClaim(const std::string& key);
    ~MutexInstanceClaim() override;
    MutexInstanceClaim(const MutexInstanceClaim&) = delete;
    MutexInstanceClaim& operator=(const MutexInstanceClaim&) = delete;

    bool Take() override;
    std::string Trouble() const override { return trouble_; }
    bool AskHolder(InstanceRequest request) override;
    void Listen(std::function<void(InstanceRequest)> asked) override;
    void StopListening() override;

  private:
    std::wstring mutexName_;
    std::wstring raiseName_;
    std::wstring closeName_;
    std::string trouble_;
    HANDLE mutex_ = nullptr;
    HANDLE raise_ = nullptr;
    HANDLE close_ = nullptr;
    HANDLE stop_ = nullptr;
    std::thread server_;
};
