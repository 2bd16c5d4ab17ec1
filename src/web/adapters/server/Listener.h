// SPDX-License-Identifier: GPL-3.0-or-later
// Takes the connections of one run and keeps what a hostile client can
// take bounded: MaxConnections connections at once, of which one client
// address holds at most MaxUnfinishedPerClient with their request not yet
// answered. A client's next one takes the place of its oldest; when every
// place is taken, a newcomer takes that of the oldest unanswered request
// of anyone, never a paired page's.
#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>

#include <cstddef>
#include <list>
#include <memory>
#include <optional>
#include <string>

#include "web/WebAddress.h"
#include "web/adapters/server/ServerState.h"

class HttpSession;

class Listener {
  public:
    static constexpr std::size_t MaxConnections = 40;
    static constexpr std::size_t MaxUnfinishedPerClient = 8;
    static constexpr int Backlog = 128;

    Listener(boost::asio::io_context& io, ServerState& state);

    // Why not, in words, when it cannot listen there.
    std::optional<std::string> Listen(const WebAddress& address);
    // Takes connections from now on, on the context's thread.
    void Start();
    // Once the context's thread has ended.
    void Close();

  private:
    void Accept();
    void Admit(boost::asio::ip::tcp::socket socket);
    // Closes the oldest unfinished session, of that client only when one is
    // named; false when there was none.
    bool DisplaceOldest(const std::string* client);

    ServerState& state_;
    boost::asio::ip::tcp::acceptor acceptor_;
    struct Unfinished {
        std::weak_ptr<HttpSession> session;
        std::string client;
    };
    // Oldest first; an entry lives as long as its session.
    std::list<Unfinished> unfinished_;
};
