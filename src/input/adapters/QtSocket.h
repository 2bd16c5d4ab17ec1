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
    std::string ReceiveAll() override;

  private:
    enum class Phase { Idle, Connecting, Connected };

    void Connected();
    void Failed(int qtError);
    void Disconnected();
    void ReadyRead();

    std::unique_ptr<QTcpSocket> socket_;
    Phase phase_ = Phase::Idle;
};

class QtSocketFactory : public SocketFactory {
  public:
    std::unique_ptr<SocketDriver> CreateSocket() override;
};

// The socket factory of the program.
std::unique_ptr<SocketFactory> MakeSocketFactory();
