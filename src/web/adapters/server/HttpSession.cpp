// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/adapters/server/HttpSession.h"

#include <boost/beast/websocket.hpp>

#include <chrono>
#include <optional>
#include <string_view>
#include <utility>

#include "web/RemotePageText.h"
#include "web/RequestRules.h"
#include "web/adapters/server/PageSession.h"

namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using Tcp = boost::asio::ip::tcp;

namespace {

using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

// An absent header gives nullopt and one sent empty gives an empty view, so the rules can tell the
// two apart. The view points into the request, which must outlive it.
std::optional<std::string_view> FieldOf(const Request& request, http::field field) {
    const auto found = request.find(field);
    if (found == request.end()) {
        return std::nullopt;
    }
    return std::string_view(found->value().data(), found->value().size());
}

// Boils the request down to what JudgeRequest weighs. The views from FieldOf borrow the request's
// own bytes, so the request has to stay in place until the verdict is out.
WebRequest FactsOf(const Request& request) {
    WebRequest facts;
    switch (request.method()) {
        case http::verb::get:
            facts.method = WebRequest::Method::Get;
            break;
        case http::verb::post:
            facts.method = WebRequest::Method::Post;
            break;
        default:
            facts.method = WebRequest::Method::Other;
            break;
    }
    facts.target = {request.target().data(), request.target().size()};
    facts.host = FieldOf(request, http::field::host);
    facts.origin = FieldOf(request, http::field::origin);
    // No offered subprotocol reads the same as an empty list, while a missing Host or Origin stays
    // missing.
    facts.protocols = FieldOf(request, http::field::sec_websocket_protocol).value_or("");
    facts.upgrade = websocket::is_upgrade(request);
    return facts;
}

// Uses only the HTTP version of the request, so a request that was not read to its end will do.
// The pairing token goes out through here too, and no-store keeps it out of caches.
Response Answer(const Request& request, http::status status, std::string body,
                const char* type = "text/plain; charset=utf-8") {
    Response response{status, request.version()};
    response.set(http::field::content_type, type);
    response.set(http::field::cache_control, "no-store");
    response.set("X-Content-Type-Options", "nosniff");
    response.set("Referrer-Policy", "no-referrer");
    response.body() = std::move(body);
    return response;
}

Response PageAnswer(const Request& request) {
    Response response =
        Answer(request, http::status::ok, std::string(RemotePageText), "text/html; charset=utf-8");
    // The page carries its style and script inline, so only inline ones are let in. It may connect
    // to its own origin alone, which its socket and pairing need, and no other page may frame it.
    response.set("Content-Security-Policy",
                 "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; "
                 "connect-src 'self'; frame-ancestors 'none'; form-action 'none'");
    return response;
}

}  // namespace

HttpSession::HttpSession(Tcp::socket&& socket, std::string client, ConnectionSlot&& slot,
                         ServerState& state)
    : stream_(std::move(socket)),
      client_(std::move(client)),
      state_(state),
      slot_(std::move(slot)) {}

// The handler's shared pointer is what keeps the session alive, so a shared_ptr must own it before
// this call. The deadline is set once and not renewed for the answer: a request that took 3 of the
// 4 seconds leaves 1 for the write.
void HttpSession::Start() {
    parser_.header_limit(HeaderLimit);
    parser_.body_limit(BodyLimit);
    stream_.expires_after(std::chrono::seconds(RequestTimeout));
    http::async_read(stream_, buffer_, parser_,
                     beast::bind_front_handler(&HttpSession::OnRead, shared_from_this()));
}

void HttpSession::Displace() {
    // The count falls here, not when the cancelled handler lets the session go, so the newcomer's
    // slot fits at once. A released slot counts nothing down a second time in its destructor.
    slot_.Release();
    stream_.close();
}

void HttpSession::OnRead(beast::error_code error, std::size_t) {
    if (error) {
        // Only a request over a limit gets an answer. After any other error, such as the deadline
        // or a peer that left, no handler is started, so the session goes and its slot with it.
        if (error == http::error::header_limit || error == http::error::body_limit ||
            error == http::error::buffer_overflow) {
            // The message is incomplete, so it is looked at in the parser and not released from
            // it.
            Respond(Answer(parser_.get(), http::status::payload_too_large, "Too large.\n"));
        }
        return;
    }
    Request request = parser_.release();
    const RequestVerdict verdict = JudgeRequest(
        FactsOf(request), [this](std::string_view token) { return state_.Pairs().Knows(token); });
    switch (verdict.route) {
        case RequestVerdict::Route::Refused:
            Respond(Answer(request, static_cast<http::status>(verdict.status),
                           std::string(verdict.text)));
            return;
        case RequestVerdict::Route::Page:
            Respond(PageAnswer(request));
            return;
        case RequestVerdict::Route::Pair:
            Respond(PairAnswer(request));
            return;
        // Both verdicts open the socket. A page whose token pairs no longer is then closed with a
        // code of its own, which a refused upgrade could not give to its script.
        case RequestVerdict::Route::Socket:
        case RequestVerdict::Route::Unpaired:
            // The stream and its slot go to the page; this session ends here.
            // cppcheck-suppress accessMoved
            std::make_shared<PageSession>(std::move(stream_), std::move(slot_), state_)
                ->Accept(request, verdict.route == RequestVerdict::Route::Socket);
            return;
    }
}

HttpSession::Response HttpSession::PairAnswer(const Request& request) {
    const Pairing::Answer answer = state_.Pairs().Pair(PairingCodeOf(request.body()), client_,
                                                       std::chrono::steady_clock::now());
    // A new code can come with any outcome, so the window hears of it before the outcome is looked
    // at.
    if (answer.newCode) {
        state_.CodeChanged();
    }
    switch (answer.outcome) {
        case Pairing::Answer::Outcome::Paired:
            state_.PairingsChanged();
            // The page keeps it where only its own origin reads it.
            return Answer(request, http::status::ok, answer.token);
        case Pairing::Answer::Outcome::Wrong:
            break;
        case Pairing::Answer::Outcome::TooMany:
            return Answer(request, http::status::too_many_requests,
                          "Too many wrong codes; wait a minute.\n");
    }
    return Answer(request, http::status::forbidden, "Wrong code.\n");
}

void HttpSession::Respond(Response response) {
    // One request per connection: the answer says that the connection ends. The length is worked
    // out from the body, so prepare_payload comes after the body is set.
    response.keep_alive(false);
    response.prepare_payload();
    // The write only refers to the response, so it has to live in the session until the write is
    // done.
    response_ = std::move(response);
    http::async_write(stream_, response_,
                      [self = shared_from_this()](beast::error_code, std::size_t) {
                          beast::error_code ignored;
                          // Ends the sending side after the answer. The handler holds the last use
                          // of the session, and the socket closes when it goes.
                          self->stream_.socket().shutdown(Tcp::socket::shutdown_send, ignored);
                      });
}
