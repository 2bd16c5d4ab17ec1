// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/adapters/server/WindowPoster.h"

#include <utility>
#include <vector>

// Wraps each message in a closure that Tell posts to the window's thread, where the matching
// handler runs if one is set. The posts share the Window, so they may outlive this object.
WindowPoster::WindowPoster(UiPoster& poster, std::shared_ptr<Window> window, unsigned run)
    : poster_(poster), window_(std::move(window)), run_(run) {}

void WindowPoster::TellCode(const std::string& code) {
    Tell([code](WebServer& server) {
        if (server.OnCode) {
            server.OnCode(code);
        }
    });
}

void WindowPoster::TellPairings(const std::deque<std::string>& digests) {
    Tell([digests = std::vector<std::string>(digests.begin(), digests.end())](WebServer& server) {
        if (server.OnPairings) {
            server.OnPairings(digests);
        }
    });
}

void WindowPoster::TellCommand(const WebCommand& command, Reply reply) {
    // Only commands are bounded: with 64 posts waiting the next command is refused, while codes
    // and pairings still go through.
    if (window_->pending.load() >= MaxPendingPosts) {
        if (reply) {
            reply({WebAnswer::Outcome::NotSent, "the window is busy"});
        }
        return;
    }
    Tell([command, reply = std::move(reply)](WebServer& server) {
        if (server.OnCommand) {
            const WebAnswer answer = server.OnCommand(command);
            if (reply) {
                reply(answer);
            }
        }
    });
}

void WindowPoster::Tell(std::function<void(WebServer&)> what) {
    // Counted before posting, so the post cannot count down first.
    ++window_->pending;
    poster_.Post([window = window_, run = run_, what = std::move(what)] {
        --window->pending;
        // A post made in run 1 does nothing once the window is in run 2 or has stopped.
        if (window->server != nullptr && window->run == run) {
            what(*window->server);
        }
    });
}
