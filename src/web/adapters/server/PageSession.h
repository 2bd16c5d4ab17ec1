// SPDX-License-Identifier: GPL-3.0-or-later
// A paired page's socket: the state goes out whenever it changes, and only
// the newest waits while a write is under way, so a page that does not
// read its state gets only the newest; commands of at most MessageLimit
// bytes come in, and the answers to those that asked for one go out before
// the next state, at most MaxAnswers waiting. A page that neither reads nor
// answers pings for PageIdle is closed. A page unpaired (by a revoke, or
// one that came with a token that pairs no longer) is closed with
// UnpairedCloseCode.
#pragma once

#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <chrono>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>

#include "web/WebCommand.h"
#include "web/adapters/server/ConnectionSlot.h"
#include "web/adapters/server/ServerState.h"

class PageSession : public std::enable_shared_from_this<PageSession> {
  public:
    static constexpr std::size_t MessageLimit = 64;
    static constexpr std::chrono::seconds PageIdle{20};
    // How long an unpaired page has to answer the close.
    static constexpr std::chrono::seconds UnpairedWait{2};
    static constexpr std::size_t MaxAnswers = 16;

    PageSession(boost::beast::tcp_stream&& stream, ConnectionSlot&& slot, ServerState& state);

    // Answers the upgrade the HTTP session has read and let through; one
    // not paired is closed as soon as it is open.
    void Accept(const boost::beast::http::request<boost::beast::http::string_body>& request,
                bool paired);
    void Offer(std::shared_ptr<const std::string> snapshot);
    // What came of a command the page asked about.
    void Answer(std::string answerJson);
    void Close();
    // Tells the page it is paired no more, and closes.
    void Unpair();

  private:
    void OnAccept(boost::beast::error_code error);
    void Read();
    void OnRead(boost::beast::error_code error, std::size_t);
    void Ask(const WebCommand& command);
    // Writes the next answer, else the newest state, when nothing is being
    // written.
    void WriteNext();
    void OnWrite(boost::beast::error_code error, std::size_t);

    boost::beast::websocket::stream<boost::beast::tcp_stream, false> ws_;
    ServerState& state_;
    // Where the commands go.
    WindowPoster& window_;
    ConnectionSlot slot_;
    boost::beast::flat_buffer buffer_{MessageLimit};
    std::shared_ptr<const std::string> writing_;
    std::shared_ptr<const std::string> next_;
    std::deque<std::string> answers_;
    bool open_ = false;
    bool paired_ = true;
};
