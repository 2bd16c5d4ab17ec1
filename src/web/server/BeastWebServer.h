// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote's server on Boost.Beast: HTTP for the page and the
// pairing, a WebSocket per page for the state and the commands. One thread
// of its own runs all of its network work and keeps the pairings; the
// window's thread hears of it only through the poster, with at most
// MaxPendingPosts posts waiting, beyond which commands are dropped.
//
// What a hostile client can take is bounded: MaxConnections connections at
// once, of which one client address holds at most MaxUnfinishedPerClient
// with their request not yet answered; when all are taken, a newcomer
// takes the place of the oldest unanswered request, never a paired page's.
// HeaderLimit bytes of request line and headers, BodyLimit bytes of body,
// MessageLimit bytes per WebSocket message, RequestTimeout for a whole
// request and its answer (a slow sender is cut off), and a page that does
// not read its state gets only the newest.
//
// A page's socket presents its token as a subprotocol the page sets; the
// server takes no token from a cookie, which the browser would also send
// to every other port of this host.
#pragma once

#include <cstddef>
#include <memory>

#include "eventloop/UiPoster.h"
#include "web/RandomSource.h"
#include "web/TokenHasher.h"
#include "web/WebServer.h"

class BeastWebServer : public WebServer {
  public:
    static constexpr std::size_t MaxConnections = 40;
    static constexpr std::size_t MaxUnfinishedPerClient = 8;
    static constexpr std::size_t HeaderLimit = 4096;
    static constexpr std::size_t BodyLimit = 64;
    static constexpr std::size_t MessageLimit = 64;
    static constexpr int RequestTimeout = 4;  // seconds
    static constexpr int MaxPendingPosts = 64;

    BeastWebServer(UiPoster& poster, RandomSource& random, TokenHasher& hasher);
    ~BeastWebServer() override;
    BeastWebServer(const BeastWebServer&) = delete;
    BeastWebServer& operator=(const BeastWebServer&) = delete;

    std::optional<std::string> Start(const WebAddress& address,
                                     const std::vector<std::string>& pairings) override;
    void Stop() override;
    void Publish(std::string snapshotJson) override;
    void RevokeAll() override;

    struct Listener;
    class Core;

  private:
    // What Stop does, for the destructor too.
    void Shutdown();

    UiPoster& poster_;
    RandomSource& random_;
    TokenHasher& hasher_;
    // Lives as long as work posted for the window may still run.
    std::shared_ptr<Listener> listener_;
    std::unique_ptr<Core> core_;
};
