// SPDX-License-Identifier: GPL-3.0-or-later
#include "RemoteServers.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <stdexcept>
#include <string>

namespace {

sockaddr_in Loopback() {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(RemotePort);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

// Tries one real connection and drops it without sending anything; on loopback a port without a
// listener refuses at once, so callers can poll with it.
bool PortTakesConnections() {
    const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address = Loopback();
    const bool up = ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    ::close(fd);
    return up;
}

// A socket listening on the remote's port, for IPv4 and IPv6 alike.
int ListenOnRemotePort(int backlog) {
    const int listener = ::socket(AF_INET6, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int yes = 1;
    const int no = 0;
    ::setsockopt(listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    ::setsockopt(listener, IPPROTO_IPV6, IPV6_V6ONLY, &no, sizeof no);
    sockaddr_in6 address{};
    address.sin6_family = AF_INET6;
    address.sin6_port = htons(RemotePort);
    address.sin6_addr = in6addr_any;
    if (::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener, backlog) != 0) {
        ::close(listener);
        throw std::runtime_error("port 8765 is taken");
    }
    return listener;
}

}  // namespace

LircDaemon::LircDaemon(const std::filesystem::path& folder) : folder_(folder) {
    Start();
}

// Needs a Kill before it when lircd already runs: the new process is created before the assignment
// drops the old one, which would still hold the port.
void LircDaemon::Start() {
    const std::string base = (folder_ / "lircd").string();
    daemon_ = std::make_unique<ChildProcess>(
        std::vector<std::string>{"lircd", "--nodaemon", "--driver=file", "--device=/dev/null",
                                 "--listen=" + std::to_string(RemotePort), "--allow-simulate",
                                 "--output=" + base + ".socket", "--pidfile=" + base + ".pid",
                                 "--logfile=" + base + ".log", KESTRUNE_LIRCD_CONF},
        base + ".out");
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Both must be there: the program connects to the TCP port, while Press goes through the
    // socket file. An lircd that exits early ends the wait at once instead of after 20 seconds.
    while (!PortTakesConnections() || !std::filesystem::exists(base + ".socket")) {
        if (!daemon_->Running() || std::chrono::steady_clock::now() > giveUp) {
            throw std::runtime_error("lircd does not listen on port 8765; see " + base + ".log");
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

bool LircDaemon::Press(const std::string& button, int repeat) {
    char event[128];
    // The repeat count goes out as at least two hex digits, so 10 becomes "0a".
    std::snprintf(event, sizeof event, "0000000000000000 %02x %s kestrune", repeat, button.c_str());
    return RunToEnd(
        {"irsend", "--device=" + (folder_ / "lircd.socket").string(), "SIMULATE", event});
}

bool ScriptedServer::Connection::Send(const std::string& bytes) {
    std::size_t sent = 0;
    while (sent < bytes.size()) {
        // A send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a closed peer
        // into an error return; otherwise SIGPIPE would end the test process.
        const ssize_t n =
            ::send(fd_.load(), bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            return false;
        }
        sent += static_cast<std::size_t>(n);
    }
    return true;
}

bool ScriptedServer::Connection::SendPaced(const std::string& line, int count, int rate) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    constexpr int Burst = 10;
    std::string burst;
    for (int i = 0; i < count; i += Burst) {
        burst.clear();
        for (int j = i; j < count && j < i + Burst; ++j) {
            burst += line + "\n";
        }
        std::this_thread::sleep_until(start + std::chrono::microseconds(1000000LL * i / rate));
        if (!Send(burst)) {
            return false;
        }
    }
    return true;
}

void ScriptedServer::Connection::Close() {
    // Swapping in -1 makes a second call harmless, which matters because the server thread closes
    // again after a script that closed by itself.
    const int fd = fd_.exchange(-1);
    if (fd >= 0) {
        ::close(fd);
    }
}

ScriptedServer::ScriptedServer(std::function<void(Connection&)> script) {
    // Listening starts before the thread does, so the program can connect as soon as the
    // constructor returns, and a taken port throws to the caller.
    listener_ = ListenOnRemotePort(1);
    thread_ = std::thread([this, script = std::move(script)] {
        pollfd waiting{listener_, POLLIN, 0};
        if (::poll(&waiting, 1, 60000) <= 0) {
            return;
        }
        client_.store(::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC));
        Connection connection(client_);
        script(connection);
        connection.Close();
    });
}

ScriptedServer::~ScriptedServer() {
    ::shutdown(listener_, SHUT_RDWR);
    // Shutting down the client makes a send blocked on a full link fail, so the script can return.
    // The listener is closed only after the join, as the thread still uses it until then.
    const int client = client_.load();
    if (client >= 0) {
        ::shutdown(client, SHUT_RDWR);
    }
    thread_.join();
    ::close(listener_);
}

SilentServer::SilentServer() {
    // A backlog of 0 queues one connection; the filler takes that place.
    listener_ = ListenOnRemotePort(0);
    sockaddr_in loopback = Loopback();
    filler_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (::connect(filler_, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback) != 0) {
        throw std::runtime_error("the filler found no server");
    }
    const int probe = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    ::connect(probe, reinterpret_cast<sockaddr*>(&loopback), sizeof loopback);
    pollfd watched{probe, POLLOUT, 0};
    // The probe does not block, so the poll decides: 0 means 1.5 seconds passed without an answer,
    // while an accepted or refused connection would make it nonzero.
    const int answered = ::poll(&watched, 1, 1500);
    ::close(probe);
    if (answered != 0) {
        ::close(filler_);
        ::close(listener_);
        throw std::runtime_error("a full accept queue still answers");
    }
}

SilentServer::~SilentServer() {
    ::close(filler_);
    ::close(listener_);
}

SilentNameServer::SilentNameServer() {
    socket_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(53);
    ::inet_pton(AF_INET, Address, &address.sin_addr);
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket_);
        throw std::runtime_error(std::string("cannot listen on ") + Address + " port 53");
    }
}

SilentNameServer::~SilentNameServer() {
    ::close(socket_);
}

bool SilentNameServer::Asked() const {
    char query[512];
    // Queries wait in the socket's receive queue, so no thread is needed. Peeking leaves them
    // there and repeated calls agree; without MSG_DONTWAIT an empty queue would block the test.
    return ::recv(socket_, query, sizeof query, MSG_DONTWAIT | MSG_PEEK) > 0;
}
