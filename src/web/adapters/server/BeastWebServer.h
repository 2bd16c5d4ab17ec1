// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote's server on Boost.Beast: HTTP for the page and the
// pairing, a WebSocket per page for the state and the commands. One thread
// of its own runs all of its network work and keeps the pairings; the
// window's thread hears of it only through the WindowPoster, which runs the
// handlers of told (the loader that made it), not its own.
//
// What a hostile client can take is bounded: the Listener bounds the
// connections, the HttpSession a request's size and time, the PageSession
// a page's messages; the RequestRules say who gets what.
#pragma once

#include <memory>

#include "eventloop/UiPoster.h"
#include "web/RandomSource.h"
#include "web/TokenHasher.h"
#include "web/WebServer.h"
#include "web/adapters/server/WindowPoster.h"

class BeastWebServer : public WebServer {
  public:
    BeastWebServer(UiPoster& poster, RandomSource& random, TokenHasher& hasher, WebServer& told);
    ~BeastWebServer() override;
    BeastWebServer(const BeastWebServer&) = delete;
    BeastWebServer& operator=(const BeastWebServer&) = delete;

    std::optional<std::string> Start(const WebAddress& address,
                                     const std::vector<std::string>& pairings) override;
    void Stop() override;
    void Publish(std::string snapshotJson) override;
    void RevokeAll() override;

  private:
    class Run;

    // What Stop does, for the destructor too.
    void Shutdown();

    UiPoster& poster_;
    RandomSource& random_;
    TokenHasher& hasher_;
    WebServer& told_;
    const std::shared_ptr<WindowPoster::Window> window_;
    std::unique_ptr<Run> run_;
};
