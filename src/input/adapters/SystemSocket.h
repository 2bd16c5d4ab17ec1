// SPDX-License-Identifier: GPL-3.0-or-later
// The remote link's TCP client on the operating system's sockets, watched
// by Qt socket notifiers. Every callback runs on the GUI thread, from the
// Qt event loop.
#pragma once

#include <QObject>
#include <QSocketNotifier>
#include <QTimer>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "input/SocketDriver.h"
#include "input/adapters/SocketHandle.h"

class SystemSocket : public SocketDriver {
  public:
    SystemSocket();
    ~SystemSocket() override;
    SystemSocket(const SystemSocket&) = delete;
    SystemSocket& operator=(const SystemSocket&) = delete;

    void Connect(const std::string& host, const std::string& port) override;
    void SkipAddress() override;
    void Close() override;
    std::string Receive(std::size_t most) override;

  private:
    enum class Phase { Idle, Connecting, Connected };

    void ConnectNext();
    void Writable();
    void Readable();
    void Fill();
    void Fail(int error);
    void FailLater();
    void Offer();
    void OfferLater();
    void Finish();
    void Shut();

    SocketHandle handle_;
    QSocketNotifier reader_{QSocketNotifier::Read};
    QSocketNotifier writer_{QSocketNotifier::Write};
    // Asks now and then whether the attempt has ended, for an end that
    // comes before the writer watches: Qt's Windows dispatcher starts
    // watching on a later message, and a refusal that came before that is
    // reported to it once only, or (under Wine) not at all.
    QTimer attemptCheck_;
    // The receiver of the calls posted for later, which go with it.
    QObject posted_;
    std::vector<SocketAddress> addresses_;
    std::size_t nextAddress_ = 0;
    // The error of the last address that failed.
    int lastError_ = 0;
    std::string unread_;
    Phase phase_ = Phase::Idle;
    // The other side has closed; OnClosed waits until its last bytes are offered.
    bool peerClosed_ = false;
    bool offerPosted_ = false;
    // Bumped by every Connect and Close, so that a call posted for an
    // earlier connection does nothing.
    unsigned connection_ = 0;
};

class SystemSocketFactory : public SocketFactory {
  public:
    std::unique_ptr<SocketDriver> CreateSocket() override;
};

// The socket factory of the program.
std::unique_ptr<SocketFactory> MakeSocketFactory();
