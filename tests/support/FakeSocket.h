// SPDX-License-Identifier: GPL-3.0-or-later
// A scripted TCP client: the test decides when a connect succeeds or fails,
// what arrives, and when the server closes.
#pragma once

#include <memory>
#include <string>

#include "input/SocketDriver.h"

class FakeSocketFactory;

class FakeSocket : public SocketDriver {
  public:
    explicit FakeSocket(FakeSocketFactory& factory);
    ~FakeSocket() override;

    void Connect(const std::string& host, const std::string& port) override;
    void SkipAddress() override;
    void Close() override;
    std::string Receive(std::size_t most) override;

    std::string host, port;
    bool connecting = false;
    bool connected = false;
    std::string unread;
    int closeCalls = 0;
    // The addresses an attempt tries, as for "localhost", and how many of
    // them the attempt under way has given up.
    int addresses = 2;
    int skipped = 0;
    // The error of an attempt that has given up every address.
    static constexpr int TimedOut = 10060;
    // How many bytes the last Receive call asked for at most.
    std::size_t lastAsked = 0;

  private:
    FakeSocketFactory& factory_;
};

class FakeSocketFactory : public SocketFactory {
  public:
    std::unique_ptr<SocketDriver> CreateSocket() override;

    // The socket most recently created and still alive, or nullptr.
    FakeSocket* current = nullptr;
    // When set, Connect throws at once.
    bool failConnectAtOnce = false;
    int connectCalls = 0;

    // Server side, on the current socket.
    void Accept();                   // the pending connect succeeds
    void Refuse(int error = 10061);  // the pending connect fails; the socket closes itself
    void Send(const std::string& bytes);
    void ServerClose();
};
