// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/TcpClient.h"

#include <stdexcept>

namespace {
// Error code passed with OnSessionClosed when no error caused the close.
constexpr std::uint16_t NoError = 0;
}  // namespace

TcpClient::TcpClient(SocketFactory& factory, TimerFactory& timers, HandlerGuard& guard)
    : factory_(factory), guard_(guard), addressDeadline_("addressDeadline", timers, guard) {
    addressDeadline_.SetInterval(AddressTimeout);
    addressDeadline_.OnTimer = [this] {
        if (state_ == SocketState::Connecting) {
            driver_->SkipAddress();
        }
    };
}

TcpClient::~TcpClient() {
    if (driver_ == nullptr) {
        return;
    }
    driver_->OnConnected = nullptr;
    driver_->OnDataAvailable = nullptr;
    driver_->OnClosed = nullptr;
    if (state_ != SocketState::Closed) {
        driver_->Close();
    }
}

void TcpClient::SetWhileClosed(std::string& setting, const std::string& value, const char* what) {
    if (value == setting) {
        return;
    }
    if (state_ != SocketState::Closed) {
        throw std::runtime_error(std::string("Cannot change ") + what + " if not closed");
    }
    setting = value;
}

void TcpClient::SetProto(const std::string& proto) {
    SetWhileClosed(proto_, proto, "Proto");
}
void TcpClient::SetAddr(const std::string& addr) {
    SetWhileClosed(addr_, addr, "Addr");
}
void TcpClient::SetPort(const std::string& port) {
    SetWhileClosed(port_, port, "Port");
}

void TcpClient::Connect() {
    if (state_ != SocketState::Closed) {
        throw std::runtime_error("Connect: socket already in use");
    }
    if (proto_ != "tcp") {
        throw std::runtime_error("Connect: unsupported protocol \"" + proto_ + "\"");
    }
    if (driver_ == nullptr) {
        driver_ = factory_.CreateSocket();
        driver_->OnConnected = [this](int error) { DriverConnected(error); };
        driver_->OnDataAvailable = [this] { DriverDataAvailable(); };
        driver_->OnClosed = [this] { DriverClosed(); };
    }
    state_ = SocketState::Connecting;
    try {
        driver_->Connect(addr_, port_);
    } catch (...) {
        state_ = SocketState::Closed;
        throw;
    }
    addressDeadline_.SetEnabled(true);
}

void TcpClient::Close() {
    if (state_ == SocketState::Closed) {
        return;
    }
    state_ = SocketState::Closed;
    addressDeadline_.SetEnabled(false);
    driver_->Close();
    RaiseSession(OnSessionClosed, NoError);
}

std::string TcpClient::Receive(std::size_t most) {
    if (driver_ == nullptr) {
        return {};
    }
    return driver_->Receive(most);
}

void TcpClient::DriverConnected(int error) {
    if (state_ != SocketState::Connecting) {
        return;
    }
    addressDeadline_.SetEnabled(false);
    if (error == 0) {
        state_ = SocketState::Connected;
        RaiseSession(OnSessionConnected, NoError);
        return;
    }
    // A 16-bit event code that still reads as a failure.
    const auto code = static_cast<std::uint16_t>(error) != 0 ? static_cast<std::uint16_t>(error)
                                                             : std::uint16_t{0xFFFF};
    state_ = SocketState::Closed;
    RaiseSession(OnSessionConnected, code);
    RaiseSession(OnSessionClosed, code);
}

void TcpClient::DriverDataAvailable() {
    if (state_ != SocketState::Connected || !OnDataAvailable) {
        return;
    }
    try {
        OnDataAvailable(NoError);
    } catch (...) {
        // The connection outlives a failing reader.
    }
}

void TcpClient::DriverClosed() {
    if (state_ == SocketState::Closed) {
        return;
    }
    state_ = SocketState::Closed;
    addressDeadline_.SetEnabled(false);
    RaiseSession(OnSessionClosed, NoError);
}

void TcpClient::RaiseSession(const SessionEvent& event, std::uint16_t error) {
    if (event) {
        guard_.Run([&] { event(error); });
    }
}
