// SPDX-License-Identifier: GPL-3.0-or-later
// What the server's thread tells the window, posted to the window's
// thread. A post runs there only while the server that made it is still in
// the same run, so a reply posted back from there finds the run's context;
// with MaxPendingPosts posts waiting, commands are dropped.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "eventloop/UiPoster.h"
#include "web/WebServer.h"

class WindowPoster {
  public:
    static constexpr int MaxPendingPosts = 64;

    // What the window's side shares with the work posted to it; it lives
    // as long as such work may still run.
    struct Window {
        // The window's thread alone reads and writes these two. The server
        // whose handlers hear the posts: the loader's face of the module's.
        WebServer* server = nullptr;
        unsigned run = 0;
        // Posts not yet run.
        std::atomic<int> pending{0};
    };

    // run: the window's run that this poster's posts belong to.
    WindowPoster(UiPoster& poster, std::shared_ptr<Window> window, unsigned run);

    void TellCode(const std::string& code);
    void TellPairings(const std::deque<std::string>& digests);
    // reply, when given, runs on the window's thread with what came of it
    // (or at once here when the command is dropped), and must pass it to
    // the server's thread itself.
    using Reply = std::function<void(const WebAnswer&)>;
    void TellCommand(const WebCommand& command, Reply reply);

  private:
    void Tell(std::function<void(WebServer&)> what);

    UiPoster& poster_;
    const std::shared_ptr<Window> window_;
    const unsigned run_;
};
