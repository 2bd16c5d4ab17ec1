// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/TcpClient.h"

#include <stdexcept>

TcpClient::TcpClient(SocketFactory& factory, TimerFactory& timers, HandlerGuard& guard)
    : factory_(factory), guard_(guard), addressDeadline_("addressDeadline", timers, guard) {
    addressDeadline_.SetInterval(AddressTimeout);
    addressDeadline_.OnTimeout = [this] {
        // Connecting is set only once a driver exists, so driver_ is not null here. The timer
        // stays on after a skip and so times the next address as well.
        if (state_ == SocketState::Connecting) {
            driver_->SkipAddress();
        }
    };
}

TcpClient::~TcpClient() {
    if (driver_ == nullptr) {
        return;
    }
    // The callbacks capture this client, so they are removed before the driver is closed and
    // destroyed.
    driver_->OnConnected = nullptr;
    driver_->OnDataAvailable = nullptr;
    driver_->OnClosed = nullptr;
    if (state_ != SocketState::Unconnected) {
        driver_->Close();
    }
}

void TcpClient::ConnectToHost(const std::string& host, std::uint16_t port) {
    if (state_ != SocketState::Unconnected) {
        throw std::runtime_error("Connect: socket already in use");
    }
    // The driver is made at the first attempt and kept for later ones, so its callbacks are set
    // only once.
    if (driver_ == nullptr) {
        driver_ = factory_.CreateSocket();
        driver_->OnConnected = [this](int error) { DriverConnected(error); };
        driver_->OnDataAvailable = [this] { DriverDataAvailable(); };
        driver_->OnClosed = [this] { DriverClosed(); };
    }
    // Set before the driver starts, because DriverConnected ignores an outcome that arrives in any
    // other state.
    state_ = SocketState::Connecting;
    try {
        driver_->Connect(host, std::to_string(port));
    } catch (...) {
        // The attempt never began: going back to Unconnected lets the caller try again, and the
        // deadline timer has not been started yet.
        state_ = SocketState::Unconnected;
        throw;
    }
    addressDeadline_.SetEnabled(true);
}

void TcpClient::Close() {
    if (state_ == SocketState::Unconnected) {
        return;
    }
    // The state changes before the event, so a handler of OnDisconnected finds the socket free.
    // The driver runs no callback for its own Close, which is why the event is raised here.
    state_ = SocketState::Unconnected;
    addressDeadline_.SetEnabled(false);
    driver_->Close();
    Raise(OnDisconnected);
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
        Raise(OnConnected);
        return;
    }
    // A 16-bit error code that still reads as a failure.
    const auto code = static_cast<std::uint16_t>(error) != 0 ? static_cast<std::uint16_t>(error)
                                                             : std::uint16_t{0xFFFF};
    // An error of 111 is passed on as 111, while 65536, whose low 16 bits are 0, becomes FFFF.
    // With the state already Unconnected, the driver's OnClosed that follows a failed attempt
    // raises no second OnDisconnected.
    state_ = SocketState::Unconnected;
    if (OnErrorOccurred) {
        guard_.Run([&] { OnErrorOccurred(code); });
    }
    Raise(OnDisconnected);
}

void TcpClient::DriverDataAvailable() {
    if (state_ != SocketState::Connected || !OnReadyRead) {
        return;
    }
    try {
        OnReadyRead();
    } catch (...) {
        // The connection outlives a failing reader.
    }
}

void TcpClient::DriverClosed() {
    if (state_ == SocketState::Unconnected) {
        return;
    }
    state_ = SocketState::Unconnected;
    // A close can also come during an attempt, when the deadline is still running.
    addressDeadline_.SetEnabled(false);
    Raise(OnDisconnected);
}

void TcpClient::Raise(const Event& event) {
    // Calling an empty std::function throws, so an event without a handler is skipped.
    if (event) {
        guard_.Run([&] { event(); });
    }
}
