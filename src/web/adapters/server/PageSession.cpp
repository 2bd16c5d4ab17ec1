// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/adapters/server/PageSession.h"

#include <boost/asio/post.hpp>

#include <utility>

#include "web/RequestRules.h"
#include "web/WebCommand.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;

namespace {

// Setting this option replaces all of the timeouts, so Accept and Unpair both start from this one
// set. With pings on, a quiet but living page answers them and is not taken for idle.
websocket::stream_base::timeout PageTimeout() {
    websocket::stream_base::timeout timeout =
        websocket::stream_base::timeout::suggested(beast::role_type::server);
    timeout.idle_timeout = PageSession::PageIdle;
    timeout.keep_alive_pings = true;
    return timeout;
}

}  // namespace

PageSession::PageSession(beast::tcp_stream&& stream, ConnectionSlot&& slot, ServerState& state)
    : ws_(std::move(stream)), state_(state), window_(state.Window()), slot_(std::move(slot)) {}

void PageSession::Accept(const http::request<http::string_body>& request, bool paired) {
    paired_ = paired;
    // The HTTP session's deadline still runs on this stream and would cut the page off seconds
    // later. From here on the WebSocket's own timeouts watch over it.
    beast::get_lowest_layer(ws_).expires_never();
    ws_.set_option(PageTimeout());
    // A longer message fails the read, which ends the session in OnRead.
    ws_.read_message_max(MessageLimit);
    // A browser fails a socket answered with a subprotocol it did not offer, so the answer names
    // this one alone and does not repeat the token.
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
    // Replaces a state still waiting: if B and C come while A is being written, the page gets A,
    // then C.
    next_ = std::move(snapshot);
    WriteNext();
}

void PageSession::Answer(std::string answerJson) {
    // The answer being written has left the queue already, so 16 more can wait behind it; one
    // beyond that is dropped.
    if (!open_ || answers_.size() >= MaxAnswers) {
        return;
    }
    answers_.push_back(std::move(answerJson));
    WriteNext();
}

void PageSession::Close() {
    open_ = false;
    beast::get_lowest_layer(ws_).close();
}

// A write under way finishes first: the stream sends the close frame after
// it. A page that does not answer the close gives its place back within
// UnpairedWait, not the page's idle time.
void PageSession::Unpair() {
    // Keeps OnWrite from starting another write, so answers and states still waiting are not sent.
    open_ = false;
    websocket::stream_base::timeout timeout = PageTimeout();
    timeout.handshake_timeout = UnpairedWait;
    ws_.set_option(timeout);
    ws_.async_close(
        websocket::close_reason(static_cast<websocket::close_code>(UnpairedCloseCode), "unpaired"),
        [self = shared_from_this()](beast::error_code) {
            beast::get_lowest_layer(self->ws_).close();
        });
}

void PageSession::OnAccept(beast::error_code error) {
    if (error) {
        return;
    }
    // An unpaired page is never listed or read from, so it gets no state and its commands go
    // nowhere.
    if (!paired_) {
        Unpair();
        return;
    }
    // Must come before Offer, which drops the state for a page that is not open. The page gets the
    // newest state now and need not wait for a change.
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
            Ask(*command);
        }
    }
    // Without this the next message would be appended to this one and soon overrun the buffer's
    // bound.
    buffer_.consume(buffer_.size());
    Read();
}

// The answer comes back to this thread by a post to the session's executor,
// which lives as long as the run: the window runs the reply only while the
// run is current.
void PageSession::Ask(const WebCommand& command) {
    WindowPoster::Reply reply;
    if (command.id) {
        // Holds the page weakly, so a command still waiting in the window does not keep a closed
        // page and its slot alive.
        reply = [page = weak_from_this(), executor = ws_.get_executor(),
                 id = *command.id](const WebAnswer& answer) {
            asio::post(executor, [page, text = WebAnswerJson(id, answer)]() mutable {
                if (const auto session = page.lock()) {
                    session->Answer(std::move(text));
                }
            });
        };
    }
    window_.TellCommand(command, std::move(reply));
}

void PageSession::WriteNext() {
    // A WebSocket stream takes one write at a time, and writing_ marks it as busy.
    if (writing_ || !open_) {
        return;
    }
    if (!answers_.empty()) {
        writing_ = std::make_shared<const std::string>(std::move(answers_.front()));
        answers_.pop_front();
    } else if (next_) {
        writing_ = std::exchange(next_, nullptr);
    } else {
        return;
    }
    ws_.text(true);
    // The buffer only points at the string, so writing_ must hold it until OnWrite.
    ws_.async_write(asio::buffer(*writing_),
                    beast::bind_front_handler(&PageSession::OnWrite, shared_from_this()));
}

void PageSession::OnWrite(beast::error_code error, std::size_t) {
    // Must be cleared first, or WriteNext would take the stream for busy and nothing more would go
    // out.
    writing_.reset();
    if (error) {
        open_ = false;
        return;
    }
    WriteNext();
}
