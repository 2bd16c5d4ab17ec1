// SPDX-License-Identifier: GPL-3.0-or-later
// A paired page's socket: the state goes out whenever it changes, and only
// the newest waits while a write is under way, so a page that does not
// read its state gets only the newest; commands of at most MessageLimit
// bytes come in. A page that neither reads nor answers pings for PageIdle
// is closed.
#pragma once

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "web/adapters/server/ConnectionSlot.h"
#include "web/adapters/server/ServerState.h"

class PageSession : public std::enable_shared_from_this<PageSession> {
  public:
    static constexpr std::size_t MessageLimit = 64;
    static constexpr std::chrono::seconds PageIdle{20};

    PageSession(boost::beast::tcp_stream&& stream, ConnectionSlot&& slot, ServerState& state);

    // Answers the upgrade the HTTP session has read and let through.
    void Accept(const boost::beast::http::request<boost::beast::http::string_body>& request);
    void Offer(std::shared_ptr<const std::string> snapshot);
    void Close();

  private:
    void OnAccept(boost::beast::error_code error);
    void Read();
    void OnRead(boost::beast::error_code error, std::size_t);
    void Write(std::shared_ptr<const std::string> snapshot);
    void OnWrite(boost::beast::error_code error, std::size_t);

    boost::beast::websocket::stream<boost::beast::tcp_stream, false> ws_;
    ServerState& state_;
    // Where the commands go.
    WindowPoster& window_;
    ConnectionSlot slot_;
    boost::beast::flat_buffer buffer_{MessageLimit};
    std::shared_ptr<const std::string> writing_;
    std::shared_ptr<const std::string> next_;
    bool open_ = false;
};
