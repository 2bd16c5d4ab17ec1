// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/adapters/SystemSocket.h"

#include <QMetaObject>
#include <algorithm>
#include <cstdint>
#include <stdexcept>

namespace {

constexpr unsigned LargestPort = 65535;
// Unread bytes kept before reading stops; TCP's flow control holds back the
// rest until they are read.
constexpr std::size_t ReadBufferSize = std::size_t{64} * 1024;
// How often an attempt under way is asked whether it has ended, in ms.
constexpr int AttemptCheckInterval = 50;

// The port's number, or a throw when it is no port number.
std::uint16_t PortNumber(const std::string& port) {
    unsigned value = 0;
    for (const char c : port) {
        if (c < '0' || c > '9') {
            value = 0;
            break;
        }
        value = value * 10 + static_cast<unsigned>(c - '0');
        if (value > LargestPort) {
            value = 0;
            break;
        }
    }
    if (value == 0) {
        throw std::runtime_error("Invalid port \"" + port + "\"");
    }
    return static_cast<std::uint16_t>(value);
}

}  // namespace

SystemSocket::SystemSocket() {
    QObject::connect(&writer_, &QSocketNotifier::activated, &posted_, [this] { Writable(); });
    QObject::connect(&reader_, &QSocketNotifier::activated, &posted_, [this] { Readable(); });
    attemptCheck_.setInterval(AttemptCheckInterval);
    QObject::connect(&attemptCheck_, &QTimer::timeout, &posted_, [this] {
        if (handle_.AttemptEnded()) {
            Writable();
        }
    });
}

SystemSocket::~SystemSocket() {
    Shut();
}

void SystemSocket::Connect(const std::string& host, const std::string& port) {
    if (phase_ != Phase::Idle) {
        throw std::runtime_error("Connect: socket already in use");
    }
    const std::uint16_t number = PortNumber(port);
    if (host.empty()) {
        throw std::runtime_error("Connect: no host given");
    }
    phase_ = Phase::Connecting;
    ++connection_;
    addresses_ = SocketHandle::Addresses(host, number, lastError_);
    nextAddress_ = 0;
    ConnectNext();
}

void SystemSocket::SkipAddress() {
    if (phase_ != Phase::Connecting || handle_.Descriptor() == SocketHandle::NoDescriptor) {
        return;
    }
    writer_.setEnabled(false);
    attemptCheck_.stop();
    handle_.Close();
    lastError_ = SocketHandle::TimedOut();
    ConnectNext();
}

void SystemSocket::Close() {
    ++connection_;
    Shut();
}

std::string SystemSocket::Receive(std::size_t most) {
    const std::size_t count = std::min(most, unread_.size());
    std::string bytes = unread_.substr(0, count);
    unread_.erase(0, count);
    if (phase_ != Phase::Connected) {
        return bytes;
    }
    // The reader rests while the buffer is full: read on from where it stopped.
    if (!peerClosed_ && !reader_.isEnabled()) {
        Fill();
    }
    if (!unread_.empty() || peerClosed_) {
        OfferLater();
    }
    return bytes;
}

// Starts the attempt on the next address that takes one. When none is left
// the connection fails, from the event loop.
void SystemSocket::ConnectNext() {
    while (nextAddress_ < addresses_.size()) {
        const SocketAddress& address = addresses_[nextAddress_++];
        int error = handle_.Open(address);
        if (error == 0) {
            reader_.setSocket(handle_.Descriptor());
            writer_.setSocket(handle_.Descriptor());
            // Watched from before the attempt starts; attemptCheck_ catches an end
            // that the dispatcher's watch comes too late for.
            writer_.setEnabled(true);
            error = handle_.Connect(address);
            if (error == 0) {
                attemptCheck_.start();
                return;
            }
            writer_.setEnabled(false);
            handle_.Close();
        }
        lastError_ = error;
    }
    FailLater();
}

// The attempt has ended: connected, or on to the next address.
void SystemSocket::Writable() {
    writer_.setEnabled(false);
    attemptCheck_.stop();
    if (phase_ != Phase::Connecting) {
        return;
    }
    const int error = handle_.ConnectResult();
    if (error != 0) {
        lastError_ = error;
        handle_.Close();
        ConnectNext();
        return;
    }
    phase_ = Phase::Connected;
    reader_.setEnabled(true);
    if (OnConnected) {
        OnConnected(0);
    }
}

void SystemSocket::Readable() {
    if (phase_ != Phase::Connected) {
        return;
    }
    const std::size_t before = unread_.size();
    Fill();
    if (unread_.size() > before && OnDataAvailable) {
        const unsigned connection = connection_;
        OnDataAvailable();
        if (connection != connection_) {
            return;
        }
    }
    if (phase_ == Phase::Connected && peerClosed_) {
        if (unread_.empty()) {
            Finish();
        } else {
            OfferLater();
        }
    }
}

// Reads what has arrived, up to the bound, and the end of the connection
// when it comes before that. The reader watches only while there is room
// and the other side is still open.
void SystemSocket::Fill() {
    while (!peerClosed_ && unread_.size() < ReadBufferSize) {
        const std::size_t kept = unread_.size();
        unread_.resize(ReadBufferSize);
        const SocketHandle::Read read =
            handle_.Receive(unread_.data() + kept, ReadBufferSize - kept);
        unread_.resize(kept + read.count);
        if (read.outcome == SocketHandle::Outcome::Nothing) {
            break;
        }
        peerClosed_ = read.outcome == SocketHandle::Outcome::End;
    }
    reader_.setEnabled(!peerClosed_ && unread_.size() < ReadBufferSize);
}

void SystemSocket::Fail(int error) {
    const unsigned connection = connection_;
    Shut();
    if (OnConnected) {
        OnConnected(error);
    }
    if (connection == connection_ && OnClosed) {
        OnClosed();
    }
}

void SystemSocket::FailLater() {
    QMetaObject::invokeMethod(
        &posted_,
        [this, connection = connection_, error = lastError_ != 0 ? lastError_ : -1] {
            if (connection == connection_) {
                Fail(error);
            }
        },
        Qt::QueuedConnection);
}

void SystemSocket::OfferLater() {
    if (offerPosted_) {
        return;
    }
    offerPosted_ = true;
    QMetaObject::invokeMethod(
        &posted_,
        [this, connection = connection_] {
            if (connection == connection_) {
                offerPosted_ = false;
                Offer();
            }
        },
        Qt::QueuedConnection);
}

void SystemSocket::Offer() {
    if (phase_ != Phase::Connected) {
        return;
    }
    if (!unread_.empty() && OnDataAvailable) {
        const unsigned connection = connection_;
        OnDataAvailable();
        if (connection != connection_ || offerPosted_) {
            return;
        }
    }
    if (phase_ == Phase::Connected && peerClosed_) {
        Finish();
    }
}

void SystemSocket::Finish() {
    Shut();
    if (OnClosed) {
        OnClosed();
    }
}

// Closes the socket and forgets the connection's state; calls posted for
// it find it gone.
void SystemSocket::Shut() {
    reader_.setEnabled(false);
    writer_.setEnabled(false);
    attemptCheck_.stop();
    handle_.Close();
    phase_ = Phase::Idle;
    peerClosed_ = false;
    offerPosted_ = false;
    unread_.clear();
}

std::unique_ptr<SocketDriver> SystemSocketFactory::CreateSocket() {
    return std::make_unique<SystemSocket>();
}

std::unique_ptr<SocketFactory> MakeSocketFactory() {
    return std::make_unique<SystemSocketFactory>();
}
