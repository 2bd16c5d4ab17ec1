/*
 * Runs one TCP connection on a driver from the socket factory and reports it to the owner through
 * session events that carry a 16-bit error code. Protocol, address and port are set as text while
 * the socket is closed; Connect then starts an attempt whose outcome comes back through the
 * driver's callbacks. The state decides what counts: a callback that arrives in the wrong state is
 * dropped, and the state changes before an event is raised, so handlers see the new one. Session
 * events run through Application.Run, while errors from the data handler are discarded here.
 */
#include "input/WSocket.h"

#include <stdexcept>

#include "controls/Application.h"

namespace {
// Error code passed with OnSessionClosed when no error caused the close.
constexpr std::uint16_t NoError = 0;
}  // namespace

TWSocket::TWSocket(std::string name, SocketFactory& factory)
    : name_(std::move(name)), factory_(factory) {}

TWSocket::~TWSocket() {
    if (driver_ == nullptr) {
        return;
    }
    driver_->OnConnected = nullptr;
    driver_->OnDataAvailable = nullptr;
    driver_->OnClosed = nullptr;
    if (state_ != TSocketState::wsClosed) {
        driver_->Close();
    }
}

void TWSocket::SetWhileClosed(std::string& setting, const std::string& value, const char* what) {
    // Setting the value it already has is accepted in any state; only a real change needs a closed
    // socket.
    if (value == setting) {
        return;
    }
    if (state_ != TSocketState::wsClosed) {
        throw std::runtime_error(std::string("Cannot change ") + what + " if not closed");
    }
    setting = value;
}

void TWSocket::SetProto(const std::string& proto) {
    SetWhileClosed(proto_, proto, "Proto");
}
void TWSocket::SetAddr(const std::string& addr) {
    SetWhileClosed(addr_, addr, "Addr");
}
void TWSocket::SetPort(const std::string& port) {
    SetWhileClosed(port_, port, "Port");
}

void TWSocket::Connect() {
    if (state_ != TSocketState::wsClosed) {
        throw std::runtime_error("Connect: socket already in use");
    }
    // The match is exact, so "TCP" is refused. The test comes before any change of state, so the
    // socket stays closed.
    if (proto_ != "tcp") {
        throw std::runtime_error("Connect: unsupported protocol \"" + proto_ + "\"");
    }
    if (driver_ == nullptr) {
        driver_ = factory_.CreateSocket();
        driver_->OnConnected = [this](int error) { DriverConnected(error); };
        driver_->OnDataAvailable = [this] { DriverDataAvailable(); };
        driver_->OnClosed = [this] { DriverClosed(); };
    }
    state_ = TSocketState::wsConnecting;
    try {
        driver_->Connect(addr_, port_);
    } catch (...) {
        // Without this a failed start would leave the socket in wsConnecting, and every later
        // Connect would throw.
        state_ = TSocketState::wsClosed;
        throw;
    }
}

void TWSocket::Close() {
    if (state_ == TSocketState::wsClosed) {
        return;
    }
    // Close runs no driver callback, so the closing event is raised here.
    state_ = TSocketState::wsClosed;
    driver_->Close();
    RaiseSession(OnSessionClosed, NoError);
}

std::string TWSocket::ReceiveStr() {
    if (driver_ == nullptr) {
        return {};
    }
    return driver_->ReceiveAll();
}

void TWSocket::DriverConnected(int error) {
    if (state_ != TSocketState::wsConnecting) {
        return;
    }
    if (error == 0) {
        state_ = TSocketState::wsConnected;
        RaiseSession(OnSessionConnected, NoError);
        return;
    }
    // A 16-bit event code that still reads as a failure.
    const auto code = static_cast<std::uint16_t>(error) != 0 ? static_cast<std::uint16_t>(error)
                                                             : std::uint16_t{0xFFFF};
    // Both events get the same code; an error of 65536, for example, has low bits 0 and arrives as
    // FFFF. The driver's OnClosed that follows then finds wsClosed and adds no second closing
    // event.
    state_ = TSocketState::wsClosed;
    RaiseSession(OnSessionConnected, code);
    RaiseSession(OnSessionClosed, code);
}

void TWSocket::DriverDataAvailable() {
    if (state_ != TSocketState::wsConnected || !OnDataAvailable) {
        return;
    }
    try {
        OnDataAvailable(this, NoError);
    } catch (...) {
        // The connection outlives a failing reader.
    }
}

void TWSocket::DriverClosed() {
    if (state_ == TSocketState::wsClosed) {
        return;
    }
    state_ = TSocketState::wsClosed;
    RaiseSession(OnSessionClosed, NoError);
}

void TWSocket::RaiseSession(const TSessionEvent& event, std::uint16_t error) {
    if (event) {
        Application.Run([&] { event(this, error); });
    }
}
