// SPDX-License-Identifier: GPL-3.0-or-later
// The claim on Linux: an exclusive flock on PLACE/KEY.lock, which the
// kernel drops when the holder's process ends however it ends, and a
// listening local socket PLACE/KEY.socket. PLACE is the first of the places
// given that is a folder of this user's own (no symbolic link, owned by the
// user, writable by nobody else) and that takes a lock. A request is a
// connection to that socket from the same user; the holder's thread takes
// it and runs the listener. A connection that closes at once asks for the
// window; one that first sends the byte 'C' asks the holder to close.
//
// A start that gets the lock still knocks at the socket of every own place,
// and a holder that answers there holds the claim: so a lock file removed
// under the running program does not let a second one run beside it.
#pragma once

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/InstanceClaim.h"

class FlockInstanceClaim final : public InstanceClaim {
  public:
    struct Place {
        std::filesystem::path folder;
        // Made, private to the user, when it is not there.
        bool make = false;
    };

    // No places: there is nothing to share, and the claim is always taken.
    FlockInstanceClaim(std::vector<Place> places, const std::string& key);
    ~FlockInstanceClaim() override;
    FlockInstanceClaim(const FlockInstanceClaim&) = delete;
    FlockInstanceClaim& operator=(const FlockInstanceClaim&) = delete;

    bool Take() override;
    std::string Trouble() const override { return trouble_; }
    bool AskHolder(InstanceRequest request) override;
    void Listen(std::function<void(InstanceRequest)> asked) override;
    void StopListening() override;

  private:
    void Serve(const std::function<void(InstanceRequest)>& asked);
    // Binds the listening socket in the place of the lock.
    void OpenRequests();

    std::vector<Place> places_;
    std::string key_;
    std::string trouble_;
    // Of the place that holds the lock, or of the holder found.
    std::filesystem::path socketFile_;
    // A knock at the holder's socket reached it: that was the request.
    bool knocked_ = false;
    int lock_ = -1;
    int listening_ = -1;
    int stopRead_ = -1;
    int stopWrite_ = -1;
    std::thread server_;
};
