// SPDX-License-Identifier: GPL-3.0-or-later
// The remote link's TCP client over QTcpSocket. Every callback runs on the
// GUI thread, from the Qt event loop.
#pragma once

#include <memory>
#include <string>

#include "input/SocketDriver.h"

class QTcpSocket;

class QtSocket : public SocketDriver {
  public:
    QtSocket();
    ~QtSocket() override;

    void Connect(const std::string& host, const std::string& port) override;
    void Close() override;
    std::string Receive(std::size_t most) override;

  private:
    enum class Phase { Idle, Connecting, Connected };

    void Connected();
    void Failed(int qtError);
    void Disconnected();
    void ReadyRead();
    void Offer();
    void Finish();
    void OfferLater();

    std::unique_ptr<QTcpSocket> socket_;
    Phase phase_ = Phase::Idle;
    // The server has closed; OnClosed waits until its last bytes are read.
    bool peerClosed_ = false;
    bool offerPosted_ = false;
    // Bumped by every Connect and Close, so that an offer posted for an
    // earlier connection does nothing.
    unsigned connection_ = 0;
};

class QtSocketFactory : public SocketFactory {
  public:
    std::unique_ptr<SocketDriver> CreateSocket() override;
};

// The socket factory of the program.
std::unique_ptr<SocketFactory> MakeSocketFactory();
