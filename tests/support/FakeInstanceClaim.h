// SPDX-License-Identifier: GPL-3.0-or-later
// A claim that another program holds or not, as the test says, and whose
// requests the test sends from a thread of their own, as the system's
// claim delivers them.
#pragma once

#include <functional>
#include <string>
#include <thread>

#include "app/InstanceClaim.h"

class FakeInstanceClaim : public InstanceClaim {
  public:
    bool Take() override { return !heldElsewhere; }
    std::string Trouble() const override { return {}; }
    bool AskHolder(InstanceRequest /*request*/) override {
        ++asked;
        return true;
    }
    void Listen(std::function<void(InstanceRequest)> asked) override {
        listener_ = std::move(asked);
    }
    void StopListening() override { listener_ = nullptr; }

    bool Listening() const { return static_cast<bool>(listener_); }
    // One request, delivered on another thread; returns once it was.
    void Request(InstanceRequest request = InstanceRequest::Raise) {
        std::thread([this, request] { listener_(request); }).join();
    }

    bool heldElsewhere = false;
    int asked = 0;

  private:
    std::function<void(InstanceRequest)> listener_;
};
