// SPDX-License-Identifier: GPL-3.0-or-later
// A web server that listens nowhere: it records what the window asks of it,
// and a test plays the pages' part through OnCommand and OnCode.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "web/WebServer.h"

class FakeWebServer : public WebServer {
  public:
    std::optional<std::string> Start(const WebAddress& address,
                                     const std::vector<std::string>& pairings) override {
        startedWith = pairings;
        if (refuseWith) {
            return refuseWith;
        }
        listening = address;
        if (OnCode) {
            OnCode(firstCode);
        }
        return std::nullopt;
    }
    void Stop() override { listening.reset(); }
    void Publish(std::string snapshotJson) override {
        published.push_back(std::move(snapshotJson));
    }
    void RevokeAll() override { ++revoked; }

    // Start fails with this, when set.
    std::optional<std::string> refuseWith;
    std::string firstCode = "123456";
    std::optional<WebAddress> listening;
    std::vector<std::string> published;
    int revoked = 0;
    std::vector<std::string> startedWith;
};
