// SPDX-License-Identifier: GPL-3.0-or-later
// One request on a connection of its own: read within HeaderLimit bytes of
// request line and headers, BodyLimit bytes of body and RequestTimeout for
// the request and its answer (a slow sender is cut off), judged by the
// request rules, then answered and closed, or handed on to a page session.
#pragma once

#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <cstddef>
#include <memory>
#include <string>

#include "web/adapters/server/ConnectionSlot.h"
#include "web/adapters/server/ServerState.h"

class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    static constexpr std::size_t HeaderLimit = 4096;
    static constexpr std::size_t BodyLimit = 64;
    static constexpr int RequestTimeout = 4;  // seconds

    // client: the peer's address, as pairing tells clients apart.
    HttpSession(boost::asio::ip::tcp::socket&& socket, std::string client, ConnectionSlot&& slot,
                ServerState& state);

    void Start();
    // Gives its place to a newcomer: the read or write under way ends.
    void Displace();

  private:
    using Request = boost::beast::http::request<boost::beast::http::string_body>;
    using Response = boost::beast::http::response<boost::beast::http::string_body>;

    void OnRead(boost::beast::error_code error, std::size_t);
    Response PairAnswer(const Request& request);
    void Respond(Response response);

    boost::beast::tcp_stream stream_;
    const std::string client_;
    ServerState& state_;
    ConnectionSlot slot_;
    boost::beast::flat_buffer buffer_{HeaderLimit + BodyLimit};
    boost::beast::http::request_parser<boost::beast::http::string_body> parser_;
    Response response_;
};
