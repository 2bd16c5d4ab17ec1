// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/adapters/server/PageSession.h"

#include <utility>

#include "web/RequestRules.h"
#include "web/WebCommand.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

PageSession::PageSession(beast::tcp_stream&& stream, ConnectionSlot&& slot, ServerState& state)
    : ws_(std::move(stream)), state_(state), window_(state.Window()), slot_(std::move(slot)) {}

void PageSession::Accept(const http::request<http::string_body>& request) {
    beast::get_lowest_layer(ws_).expires_never();
    websocket::stream_base::timeout timeout =
        websocket::stream_base::timeout::suggested(beast::role_type::server);
    timeout.idle_timeout = PageIdle;
    timeout.keep_alive_pings = true;
    ws_.set_option(timeout);
    ws_.read_message_max(MessageLimit);
    ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
        response.set(http::field::sec_websocket_protocol,
                     beast::string_view(RemoteProtocol.data(), RemoteProtocol.size()));
    }));
    ws_.async_accept(request,
                     beast::bind_front_handler(&PageSession::OnAccept, shared_from_this()));
}

void PageSession::Offer(std::shared_ptr<const std::string> snapshot) {
    if (!snapshot || !open_) {
        return;
    }
    if (writing_) {
        next_ = std::move(snapshot);
        return;
    }
    Write(std::move(snapshot));
}

void PageSession::Close() {
    open_ = false;
    beast::get_lowest_layer(ws_).close();
}

void PageSession::OnAccept(beast::error_code error) {
    if (error) {
        return;
    }
    open_ = true;
    state_.AddPage(shared_from_this());
    Offer(state_.Snapshot());
    Read();
}

void PageSession::Read() {
    ws_.async_read(buffer_, beast::bind_front_handler(&PageSession::OnRead, shared_from_this()));
}

void PageSession::OnRead(beast::error_code error, std::size_t) {
    if (error) {
        open_ = false;
        return;
    }
    if (ws_.got_text()) {
        const std::string text = beast::buffers_to_string(buffer_.data());
        if (const auto command = ParseWebCommand(text)) {
            window_.TellCommand(*command);
        }
    }
    buffer_.consume(buffer_.size());
    Read();
}

void PageSession::Write(std::shared_ptr<const std::string> snapshot) {
    writing_ = std::move(snapshot);
    ws_.text(true);
    ws_.async_write(asio::buffer(*writing_),
                    beast::bind_front_handler(&PageSession::OnWrite, shared_from_this()));
}

void PageSession::OnWrite(beast::error_code error, std::size_t) {
    writing_.reset();
    if (error) {
        open_ = false;
        return;
    }
    if (next_) {
        Write(std::exchange(next_, nullptr));
    }
}
