// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/adapters/QtSocket.h"

#include <QByteArray>
#include <QMetaObject>
#include <QString>
#include <QTcpSocket>
#include <stdexcept>

namespace {

constexpr unsigned LargestPort = 65535;
// Unread bytes Qt keeps before it stops reading from the connection.
constexpr qint64 ReadBufferSize = qint64{64} * 1024;

// Turns decimal digits into a port from 1 to 65535. The value 0 marks a failure, so "", "0", "80a"
// and "65536" all throw, while "0080" gives 80. Checking after each digit keeps the number too
// small to overflow.
quint16 PortNumber(const std::string& port) {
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
    return static_cast<quint16>(value);
}

// Qt numbers its socket errors from 0 (connection refused); the link's error
// codes keep 0 for success, so every Qt error is moved up by one.
int LinkError(int qtError) {
    // Qt's unknown error is -1 and would come out as 0, the code for success, so it becomes 1.
    return qtError + 1 > 0 ? qtError + 1 : 1;
}

}  // namespace

QtSocket::QtSocket() : socket_(std::make_unique<QTcpSocket>()) {
    QTcpSocket* s = socket_.get();
    s->setReadBufferSize(ReadBufferSize);
    QObject::connect(s, &QTcpSocket::connected, s, [this] { Connected(); });
    QObject::connect(s, &QTcpSocket::errorOccurred, s,
                     [this](QAbstractSocket::SocketError e) { Failed(static_cast<int>(e)); });
    QObject::connect(s, &QTcpSocket::disconnected, s, [this] { Disconnected(); });
    QObject::connect(s, &QTcpSocket::readyRead, s, [this] { ReadyRead(); });
}

QtSocket::~QtSocket() {
    // abort can emit disconnected, which would call back into an object being destroyed, so the
    // signals are cut first.
    QObject::disconnect(socket_.get(), nullptr, nullptr, nullptr);
    socket_->abort();
}

void QtSocket::Connect(const std::string& host, const std::string& port) {
    if (phase_ != Phase::Idle) {
        throw std::runtime_error("Connect: socket already in use");
    }
    // The port and the host are checked before the phase changes, so a throw leaves the socket
    // idle and ready for another Connect.
    const quint16 number = PortNumber(port);
    if (host.empty()) {
        throw std::runtime_error("Connect: no host given");
    }
    phase_ = Phase::Connecting;
    peerClosed_ = false;
    ++connection_;
    // Drops whatever an earlier connection left, such as unread bytes. The phase is already
    // Connecting, so a disconnected signal from this is ignored.
    socket_->abort();
    socket_->connectToHost(QString::fromStdString(host), number);
}

void QtSocket::Close() {
    // Idle is set before abort, so the signals it emits find no connection and no callback runs.
    phase_ = Phase::Idle;
    peerClosed_ = false;
    ++connection_;
    socket_->abort();
}

std::string QtSocket::Receive(std::size_t most) {
    const QByteArray bytes = socket_->read(static_cast<qint64>(most));
    // Qt does not announce bytes again that it has already buffered, so the rest needs an offer of
    // its own: with 10000 bytes waiting and reads of 4096, offers follow for 5904 and 1808. After
    // the server has closed, one more offer is posted even when nothing is left, and that one ends
    // the connection.
    if (phase_ == Phase::Connected && (socket_->bytesAvailable() > 0 || peerClosed_)) {
        OfferLater();
    }
    return bytes.toStdString();
}

void QtSocket::OfferLater() {
    if (offerPosted_) {
        return;
    }
    offerPosted_ = true;
    // The queued call runs from the event loop after the present handler has returned. The socket
    // is its context, so Qt drops the call if the socket is destroyed first.
    QMetaObject::invokeMethod(
        socket_.get(),
        [this, connection = connection_] {
            // Cleared first, and for an outdated offer too: left set, it would stop OfferLater
            // from ever posting again. A Receive inside Offer can then post the next one.
            offerPosted_ = false;
            if (connection == connection_) {
                Offer();
            }
        },
        Qt::QueuedConnection);
}

void QtSocket::Offer() {
    if (phase_ != Phase::Connected) {
        return;
    }
    if (socket_->bytesAvailable() > 0 && OnDataAvailable) {
        OnDataAvailable();
        // The handler has read and another offer is on its way; closing is left to that one, so
        // the remaining bytes are not lost.
        if (offerPosted_) {
            return;
        }
    }
    if (peerClosed_) {
        Finish();
    }
}

void QtSocket::Connected() {
    if (phase_ != Phase::Connecting) {
        return;
    }
    phase_ = Phase::Connected;
    if (OnConnected) {
        OnConnected(0);
    }
}

void QtSocket::Failed(int qtError) {
    if (phase_ != Phase::Connecting) {
        return;
    }
    // Idle before the callbacks, so that a disconnected signal for this attempt is not reported as
    // a second close.
    phase_ = Phase::Idle;
    if (OnConnected) {
        OnConnected(LinkError(qtError));
    }
    if (OnClosed) {
        OnClosed();
    }
}

void QtSocket::Disconnected() {
    if (phase_ != Phase::Connected) {
        return;
    }
    // The server has closed with bytes still unread: the phase stays Connected so that Receive and
    // Offer go on working until they are used up.
    if (socket_->bytesAvailable() > 0) {
        peerClosed_ = true;
        OfferLater();
        return;
    }
    Finish();
}

void QtSocket::Finish() {
    // Reset before OnClosed, so that its handler may call Connect at once.
    phase_ = Phase::Idle;
    peerClosed_ = false;
    if (OnClosed) {
        OnClosed();
    }
}

void QtSocket::ReadyRead() {
    if (phase_ == Phase::Connected && OnDataAvailable) {
        OnDataAvailable();
    }
}

std::unique_ptr<SocketDriver> QtSocketFactory::CreateSocket() {
    return std::make_unique<QtSocket>();
}

std::unique_ptr<SocketFactory> MakeSocketFactory() {
    return std::make_unique<QtSocketFactory>();
}
