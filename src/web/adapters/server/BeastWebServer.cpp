// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/adapters/server/BeastWebServer.h"

#include <boost/asio/io_context.hpp>
#include <boost/asio/post.hpp>

#include <exception>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "web/adapters/server/Listener.h"
#include "web/adapters/server/ServerState.h"

namespace asio = boost::asio;

// One run, from Start to Stop. Its calls are made on the window's thread;
// what they post runs on the server's thread, as do the listener and the
// sessions.
class BeastWebServer::Run {
  public:
    Run(UiPoster& poster, const std::shared_ptr<WindowPoster::Window>& window, RandomSource& random,
        TokenHasher& hasher)
        : window_(poster, window, window->run), state_(random, hasher, window_) {}

    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    // Before Begin.
    Pairing& Pairs() { return state_.Pairs(); }
    std::optional<std::string> Listen(const WebAddress& address) {
        return listener_.Listen(address);
    }

    void Begin() {
        state_.CodeChanged();
        listener_.Start();
        thread_ = std::thread([this] {
            for (;;) {
                try {
                    io_.run();
                    return;
                } catch (const std::exception&) {
                    // A handler that threw ends its session only.
                }
            }
        });
    }

    void Shutdown() {
        io_.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
        // The thread has ended: this thread may close what it left.
        listener_.Close();
        state_.ClosePages();
    }

    void Publish(std::string snapshotJson) {
        const std::lock_guard<std::mutex> lock(publishing_);
        published_ = std::move(snapshotJson);
        if (publishPosted_) {
            return;
        }
        publishPosted_ = true;
        asio::post(io_, [this] {
            std::shared_ptr<const std::string> snapshot;
            {
                const std::lock_guard<std::mutex> taking(publishing_);
                snapshot = std::make_shared<const std::string>(std::move(published_));
                publishPosted_ = false;
            }
            state_.Publish(std::move(snapshot));
        });
    }

    void RevokeAll() {
        asio::post(io_, [this] { state_.RevokeAll(); });
    }

  private:
    WindowPoster window_;
    ServerState state_;
    // The newest state from the window, not yet taken by the server's thread.
    std::mutex publishing_;
    std::string published_;
    bool publishPosted_ = false;
    // The sessions still held by its handlers go with the context, and give
    // their places back to state_ as they go; the listener's acceptor goes
    // before the context.
    asio::io_context io_{1};
    Listener listener_{io_, state_};
    std::thread thread_;
};

BeastWebServer::BeastWebServer(UiPoster& poster, RandomSource& random, TokenHasher& hasher,
                               WebServer& told)
    : poster_(poster),
      random_(random),
      hasher_(hasher),
      told_(told),
      window_(std::make_shared<WindowPoster::Window>()) {}

BeastWebServer::~BeastWebServer() {
    Shutdown();
}

std::optional<std::string> BeastWebServer::Start(const WebAddress& address,
                                                 const std::vector<std::string>& pairings) {
    Shutdown();
    ++window_->run;
    window_->server = &told_;
    auto run = std::make_unique<Run>(poster_, window_, random_, hasher_);
    run->Pairs().Keep(pairings);
    if (auto why = run->Listen(address)) {
        window_->server = nullptr;
        return why;
    }
    run_ = std::move(run);
    run_->Begin();
    return std::nullopt;
}

void BeastWebServer::Stop() {
    Shutdown();
}

void BeastWebServer::Shutdown() {
    window_->server = nullptr;
    if (run_) {
        run_->Shutdown();
        run_.reset();
    }
}

void BeastWebServer::Publish(std::string snapshotJson) {
    if (run_) {
        run_->Publish(std::move(snapshotJson));
    }
}

void BeastWebServer::RevokeAll() {
    if (run_) {
        run_->RevokeAll();
    }
}
