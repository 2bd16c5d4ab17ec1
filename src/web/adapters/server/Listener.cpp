// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/adapters/server/Listener.h"

#if !defined(_WIN32)
#include <fcntl.h>
#endif

#include <algorithm>
#include <utility>

#include "web/adapters/server/HttpSession.h"

namespace asio = boost::asio;
using Tcp = asio::ip::tcp;
using ErrorCode = boost::system::error_code;

namespace {

// Asio opens sockets inheritable: a program started from this one would
// hold the port, and the next start here would find it in use.
template <typename Socket>
void KeepFromChildren(Socket& socket) {
#if !defined(_WIN32)
    ::fcntl(socket.native_handle(), F_SETFD, FD_CLOEXEC);
#else
    (void)socket;
#endif
}

}  // namespace

// Both the context and the state must outlive the listener, which keeps only references to them.
Listener::Listener(asio::io_context& io, ServerState& state) : state_(state), acceptor_(io) {}

// Each step runs only when those before it went well, so error still holds the first failure at
// the end and its words are what the caller gets.
std::optional<std::string> Listener::Listen(const WebAddress& address) {
    ErrorCode error;
    // Takes a numeric address only and looks no name up: "localhost" ends here.
    const asio::ip::address ip = asio::ip::make_address(address.host, error);
    if (error) {
        return "not an address";
    }
    const Tcp::endpoint endpoint{ip, address.port};
    acceptor_.open(endpoint.protocol(), error);
    if (!error) {
        KeepFromChildren(acceptor_);
    }
#if !defined(_WIN32)
    // Windows would let another program take the port over with this.
    if (!error) {
        // Has to come before bind. It lets a restart take the port while old connections still
        // linger on it.
        acceptor_.set_option(asio::socket_base::reuse_address(true), error);
    }
#endif
    if (!error) {
        acceptor_.bind(endpoint, error);
    }
    if (!error) {
        acceptor_.listen(Backlog, error);
    }
    if (error) {
        return error.message();
    }
    return std::nullopt;
}

void Listener::Start() {
    Accept();
}

void Listener::Close() {
    ErrorCode ignored;
    acceptor_.close(ignored);
}

// One accept waits at a time, and each completion starts the next. The handler holds a bare this,
// so the listener must outlive the context's work; a closed acceptor ends the chain.
void Listener::Accept() {
    acceptor_.async_accept([this](ErrorCode error, Tcp::socket socket) {
        if (error == asio::error::operation_aborted) {
            return;
        }
        if (!error) {
            Admit(std::move(socket));
        }
        Accept();
    });
}

void Listener::Admit(Tcp::socket socket) {
    ErrorCode error;
    const Tcp::endpoint peer = socket.remote_endpoint(error);
    // The peer has already gone: there is no address to count it under, and the socket closes
    // without having taken a slot.
    if (error) {
        return;
    }
    KeepFromChildren(socket);
    std::string client = peer.address().to_string();
    // Sessions that are done must leave the list first, or they would count against their client.
    unfinished_.remove_if([](const Unfinished& kept) { return kept.session.expired(); });
    const auto fromClient = std::ranges::count(unfinished_, client, &Unfinished::client);
    // The client's own bound is checked first. With all 40 places taken and 8 of them its own, its
    // oldest goes (39) and the new one enters (40), at no one else's cost.
    if (fromClient >= static_cast<std::ptrdiff_t>(MaxUnfinishedPerClient)) {
        DisplaceOldest(&client);
    } else if (state_.Connections() >= MaxConnections && !DisplaceOldest(nullptr)) {
        // Nothing unanswered is left to displace, so the newcomer goes.
        socket.close(error);
        return;
    }
    auto session = std::make_shared<HttpSession>(std::move(socket), client,
                                                 ConnectionSlot(state_.Connections()), state_);
    unfinished_.push_back({session, std::move(client)});
    session->Start();
}

// New entries are added at the back, so the first match is the oldest. The loop ends with the
// erase, which makes kept invalid.
bool Listener::DisplaceOldest(const std::string* client) {
    for (auto kept = unfinished_.begin(); kept != unfinished_.end(); ++kept) {
        if (client == nullptr || kept->client == *client) {
            if (const auto session = kept->session.lock()) {
                session->Displace();
            }
            unfinished_.erase(kept);
            return true;
        }
    }
    return false;
}
