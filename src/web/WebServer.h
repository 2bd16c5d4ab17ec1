// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote's server, a platform piece. It does its network work on a
// thread of its own and keeps the pairings there; what the window hears of
// it (OnCommand, OnCode) runs on the window's thread. Every call below is
// made from the window's thread and returns at once.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "web/WebAddress.h"
#include "web/WebCommand.h"

class WebServer {
  public:
    virtual ~WebServer() = default;

    // Listens on the address; why not, in words, when it cannot. Each start
    // draws a new pairing code and reports it through OnCode, before or
    // after it returns.
    // pairings: the digests OnPairings told in an earlier run.
    virtual std::optional<std::string> Start(const WebAddress& address,
                                             const std::vector<std::string>& pairings) = 0;
    // Closes the port and every connection. Nothing is reported after.
    virtual void Stop() = 0;
    // The newest state for every page; a state not yet sent when a newer
    // one comes is dropped.
    virtual void Publish(std::string snapshotJson) = 0;
    // Forgets every pairing, closes the pages that held one and draws a new
    // code.
    virtual void RevokeAll() = 0;

    // A paired page asked for this; what came of it, for a page that asked
    // with a number.
    std::function<WebAnswer(const WebCommand&)> OnCommand;
    // The code that pairs now; a pairing uses it up and draws the next.
    std::function<void(const std::string&)> OnCode;
    // The digests of the tokens that pair now, after every pairing and
    // revoke, for the next run.
    std::function<void(const std::vector<std::string>&)> OnPairings;
};
