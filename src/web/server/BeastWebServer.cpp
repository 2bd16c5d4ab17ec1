// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/server/BeastWebServer.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/post.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <list>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "web/Pairing.h"
#include "web/server/RemotePage.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using Tcp = asio::ip::tcp;

// What the window's side shares with the work posted to it.
struct BeastWebServer::Listener {
    // The window's thread alone reads and writes these two.
    BeastWebServer* server = nullptr;
    // Number of the latest start. A post carries the number it was made under, so one left from
    // run 1 is dropped once run is 2.
    unsigned run = 0;
    // Posts not yet run.
    std::atomic<int> pending{0};
};

namespace {

// The page offers these two subprotocols when it opens its socket: ours, which
// the server takes, and the token, which only this page's origin holds.
const char* const OwnProtocol = "kestrune-remote";
constexpr std::string_view TokenProtocol = "kestrune-token.";
// Connections the system may queue before Accept takes them; they count against MaxConnections
// once accepted.
constexpr int Backlog = 128;
// A page that neither reads nor answers pings for this long is closed.
constexpr std::chrono::seconds PageIdle{20};

using Request = http::request<http::string_body>;
using Response = http::response<http::string_body>;

class PageSession;
class HttpSession;

}  // namespace

// Everything below runs on the server's thread, except the calls that say
// otherwise.
class BeastWebServer::Core {
  public:
    // The 1 tells Asio that a single thread runs the context. io_ must stay declared before
    // acceptor_, which is built on it.
    Core(UiPoster& poster, std::shared_ptr<Listener> listener, unsigned run, RandomSource& random,
         TokenHasher& hasher)
        : poster_(poster),
          listener_(std::move(listener)),
          run_(run),
          pairing_(random, hasher),
          io_(std::make_unique<asio::io_context>(1)),
          acceptor_(std::make_unique<Tcp::acceptor>(*io_)) {}

    ~Core() {
        // The sessions still held by the handlers go with the context, and
        // tell this core as they go.
        acceptor_.reset();
        // Done here by hand, while the other members still live: destroying the context destroys
        // its pending handlers and with them their sessions, whose slots count connections_ down.
        // The acceptor goes first because it uses the context.
        io_.reset();
    }

    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;

    // On the window's thread, before Run.
    std::optional<std::string> Listen(const WebAddress& address);
    // On the window's thread.
    void Run();
    void Shutdown();
    void Publish(std::string snapshotJson);
    void RevokeAll();

    // A reference, because ConnectionSlot changes the count through it.
    std::size_t& Connections() { return connections_; }
    // Null until the first Publish of this run has been taken by the server's thread; Offer
    // ignores a null.
    const std::shared_ptr<const std::string>& Snapshot() const { return snapshot_; }
    void AddPage(const std::shared_ptr<PageSession>& page);
    // Start uses this on the window's thread before Run; from then on it belongs to the server's
    // thread.
    Pairing& Pairs() { return pairing_; }
    // The code is copied into the post, so the window's thread does not touch pairing_ while the
    // server's thread may be changing it.
    void TellCode() {
        Tell([code = pairing_.Code()](WebServer& server) {
            if (server.OnCode) {
                server.OnCode(code);
            }
        });
    }
    // Copies the digests for the same reason as TellCode copies the code.
    void TellPairings() {
        Tell([digests = std::vector<std::string>(pairing_.Digests().begin(),
                                                 pairing_.Digests().end())](WebServer& server) {
            if (server.OnPairings) {
                server.OnPairings(digests);
            }
        });
    }
    void TellCommand(const WebCommand& command) {
        // Codes and pairings count towards the limit but are still posted beyond it, since losing
        // one would leave the window with old values. With 64 posts waiting, the next command is
        // dropped.
        if (listener_->pending.load() >= MaxPendingPosts) {
            return;
        }
        Tell([command](WebServer& server) {
            if (server.OnCommand) {
                server.OnCommand(command);
            }
        });
    }

  private:
    void Accept();
    void Admit(Tcp::socket socket);
    // Closes the oldest unfinished session, of that client only when one is
    // named; false when there was none.
    bool DisplaceOldest(const std::string* client);
    void ClosePages();
    void Tell(std::function<void(WebServer&)> what) {
        ++listener_->pending;
        poster_.Post([listener = listener_, run = run_, what = std::move(what)] {
            --listener->pending;
            if (listener->server != nullptr && listener->run == run) {
                what(*listener->server);
            }
        });
    }

    UiPoster& poster_;
    const std::shared_ptr<Listener> listener_;
    const unsigned run_;
    Pairing pairing_;
    std::size_t connections_ = 0;
    std::shared_ptr<const std::string> snapshot_;
    std::list<std::weak_ptr<PageSession>> pages_;
    struct Unfinished {
        std::weak_ptr<HttpSession> session;
        std::string client;
    };
    // Oldest first; an entry lives as long as its session.
    std::list<Unfinished> unfinished_;
    // The newest state from the window, not yet taken by this thread.
    std::mutex publishing_;
    // Guarded by publishing_, as is publishPosted_.
    std::string published_;
    // True while a posted handler has yet to take published_, so that further states need no post
    // of their own.
    bool publishPosted_ = false;
    std::unique_ptr<asio::io_context> io_;
    std::unique_ptr<Tcp::acceptor> acceptor_;
    // Must be joined by Shutdown before the core is destroyed, as destroying a joinable
    // std::thread ends the program.
    std::thread thread_;
};

namespace {

// One connection counted against MaxConnections while it lives.
class ConnectionSlot {
  public:
    explicit ConnectionSlot(std::size_t& count) : count_(&count) { ++*count_; }
    ConnectionSlot(ConnectionSlot&& other) noexcept
        : count_(std::exchange(other.count_, nullptr)) {}
    ConnectionSlot(const ConnectionSlot&) = delete;
    ConnectionSlot& operator=(const ConnectionSlot&) = delete;
    ConnectionSlot& operator=(ConnectionSlot&&) = delete;
    ~ConnectionSlot() { Release(); }
    // The place is free from now on.
    void Release() {
        if (count_ != nullptr) {
            --*count_;
            count_ = nullptr;
        }
    }

  private:
    std::size_t* count_;
};

// Gives an empty view both for a missing field and for an empty one; callers that must tell them
// apart use find. The view points into the request and is valid only while that lives.
std::string_view FieldOf(const Request& request, http::field field) {
    const auto found = request.find(field);
    if (found == request.end()) {
        return {};
    }
    return {found->value().data(), found->value().size()};
}

// The origin of our own page, as the browser names it.
std::string OwnOrigin(const Request& request) {
    return "http://" + std::string(FieldOf(request, http::field::host));
}

// Whether Host names this machine by its address (or as localhost), as
// the address the window shows does. A name could be one that a page
// elsewhere made to point at this machine, and that page's Origin would
// then match its own Host.
bool NamedByAddress(const Request& request) {
    std::string_view host = FieldOf(request, http::field::host);
    std::string_view name = host;
    // An IPv6 address stands in brackets: [::1]:8080 gives the name ::1 and the rest :8080.
    if (host.starts_with('[')) {
        const std::size_t end = host.find(']');
        if (end == std::string_view::npos) {
            return false;
        }
        name = host.substr(1, end - 1);
        const std::string_view rest = host.substr(end + 1);
        // After the bracket comes nothing or a port, so [::1]x is refused.
        if (!rest.empty() && !rest.starts_with(':')) {
            return false;
        }
    } else if (const std::size_t colon = host.rfind(':'); colon != std::string_view::npos) {
        // Cuts the port off localhost:8080. An IPv6 address without brackets is cut as well: ::1
        // leaves a lone colon, which does not parse.
        name = host.substr(0, colon);
    }
    if (name == "localhost") {
        return true;
    }
    beast::error_code error;
    // With the error argument a bad or empty name gives an error instead of an exception.
    asio::ip::make_address(std::string(name), error);
    return !error;
}

// A request must name this machine by its address, and one that carries an
// Origin must come from our page.
bool FromElsewhere(const Request& request) {
    if (!NamedByAddress(request)) {
        return true;
    }
    // A missing Origin passes here, so that typing the address into a browser works; pairing and
    // the page's socket ask for it on their own.
    return request.find(http::field::origin) != request.end() &&
           FieldOf(request, http::field::origin) != OwnOrigin(request);
}

// Strips spaces only, so tabs and line ends stay; a text of nothing but spaces becomes empty.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// The subprotocols a page's socket offers, in the one header browsers send.
std::vector<std::string_view> ProtocolsOf(const Request& request) {
    std::vector<std::string_view> protocols;
    std::string_view offered = FieldOf(request, http::field::sec_websocket_protocol);
    while (!offered.empty()) {
        const std::size_t end = offered.find(',');
        if (const std::string_view protocol = Trimmed(offered.substr(0, end)); !protocol.empty()) {
            protocols.push_back(protocol);
        }
        offered = end == std::string_view::npos ? std::string_view{} : offered.substr(end + 1);
    }
    return protocols;
}

// The token a page's socket offers; empty when there is none. Never a
// cookie: a browser sends a host's cookies to each of its ports.
std::string_view TokenOf(const std::vector<std::string_view>& protocols) {
    for (const std::string_view protocol : protocols) {
        if (protocol.starts_with(TokenProtocol)) {
            return protocol.substr(TokenProtocol.size());
        }
    }
    return {};
}

// Takes only the HTTP version from the request, so a half-parsed one will do. The length is left
// to Respond, and callers may add fields until then.
Response Answer(const Request& request, http::status status, std::string body,
                const char* type = "text/plain; charset=utf-8") {
    Response response{status, request.version()};
    response.set(http::field::content_type, type);
    response.set(http::field::cache_control, "no-store");
    // Holds the browser to the type given above instead of guessing one from the body.
    response.set("X-Content-Type-Options", "nosniff");
    response.set("Referrer-Policy", "no-referrer");
    response.body() = std::move(body);
    return response;
}

Response PageAnswer(const Request& request) {
    Response response = Answer(request, http::status::ok, std::string(RemotePageHtml()),
                               "text/html; charset=utf-8");
    // Everything is forbidden but what is named: inline style and script, as the page is one file,
    // and connections to its own origin. A page that comes to need an image or a font needs a
    // directive here too.
    response.set("Content-Security-Policy",
                 "default-src 'none'; style-src 'unsafe-inline'; script-src 'unsafe-inline'; "
                 "connect-src 'self'; frame-ancestors 'none'; form-action 'none'");
    return response;
}

Response PairAnswer(const Request& request, const std::string& client, BeastWebServer::Core& core) {
    // Only our page pairs; a browser always names the origin of a POST.
    if (request.find(http::field::origin) == request.end()) {
        return Answer(request, http::status::forbidden, "Not from this page.\n");
    }
    const Pairing::Answer answer =
        core.Pairs().Pair(Trimmed(request.body()), client, std::chrono::steady_clock::now());
    if (answer.newCode) {
        core.TellCode();
    }
    switch (answer.outcome) {
        case Pairing::Answer::Outcome::Paired:
            core.TellPairings();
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

Response AnswerTo(const Request& request, const std::string& client, BeastWebServer::Core& core) {
    if (request.find(http::field::host) == request.end()) {
        return Answer(request, http::status::bad_request, "No host.\n");
    }
    if (FromElsewhere(request)) {
        return Answer(request, http::status::forbidden, "Not from this page.\n");
    }
    if (request.target() == "/") {
        if (request.method() != http::verb::get) {
            return Answer(request, http::status::method_not_allowed, "GET only.\n");
        }
        return PageAnswer(request);
    }
    if (request.target() == "/pair") {
        if (request.method() != http::verb::post) {
            return Answer(request, http::status::method_not_allowed, "POST only.\n");
        }
        return PairAnswer(request, client, core);
    }
    return Answer(request, http::status::not_found, "Not here.\n");
}

// A paired page: the state goes out whenever it changes, and only the
// newest waits while a write is under way; commands come in.
class PageSession : public std::enable_shared_from_this<PageSession> {
  public:
    PageSession(beast::tcp_stream&& stream, BeastWebServer::Core& core, ConnectionSlot&& slot)
        : ws_(std::move(stream)), core_(core), slot_(std::move(slot)) {}

    void Accept(const Request& request) {
        beast::get_lowest_layer(ws_).expires_never();
        websocket::stream_base::timeout timeout =
            websocket::stream_base::timeout::suggested(beast::role_type::server);
        timeout.idle_timeout = PageIdle;
        timeout.keep_alive_pings = true;
        ws_.set_option(timeout);
        ws_.read_message_max(BeastWebServer::MessageLimit);
        ws_.set_option(websocket::stream_base::decorator([](websocket::response_type& response) {
            response.set(http::field::sec_websocket_protocol, OwnProtocol);
        }));
        ws_.async_accept(request,
                         beast::bind_front_handler(&PageSession::OnAccept, shared_from_this()));
    }

    // Called on the server's thread when a state arrives and once after the handshake.
    void Offer(std::shared_ptr<const std::string> snapshot) {
        if (!snapshot || !open_) {
            return;
        }
        // A WebSocket stream allows one write at a time. If B and then C come while A is being
        // written, C takes the place of B, and the page gets A and C.
        if (writing_) {
            next_ = std::move(snapshot);
            return;
        }
        Write(std::move(snapshot));
    }

    void Close() {
        // Cleared first, so that a later Offer starts no write on the closed socket.
        open_ = false;
        beast::get_lowest_layer(ws_).close();
    }

  private:
    void OnAccept(beast::error_code error) {
        if (error) {
            return;
        }
        open_ = true;
        // Listed first, then given the current state. Both happen within one handler, so no
        // Publish can slip between them and be missed.
        core_.AddPage(shared_from_this());
        Offer(core_.Snapshot());
        Read();
    }

    void Read() {
        ws_.async_read(buffer_,
                       beast::bind_front_handler(&PageSession::OnRead, shared_from_this()));
    }

    void OnRead(beast::error_code error, std::size_t) {
        if (error) {
            open_ = false;
            return;
        }
        // Binary messages and text that is no command are ignored without closing the page.
        if (ws_.got_text()) {
            const std::string text = beast::buffers_to_string(buffer_.data());
            if (const auto command = ParseWebCommand(text)) {
                core_.TellCommand(*command);
            }
        }
        // async_read appends to the buffer, so without this the next message would be joined to
        // this one.
        buffer_.consume(buffer_.size());
        Read();
    }

    void Write(std::shared_ptr<const std::string> snapshot) {
        // Keeps the string alive until OnWrite, because asio::buffer only points at its bytes.
        // Being set is also what tells Offer that a write is under way.
        writing_ = std::move(snapshot);
        ws_.text(true);
        ws_.async_write(asio::buffer(*writing_),
                        beast::bind_front_handler(&PageSession::OnWrite, shared_from_this()));
    }

    void OnWrite(beast::error_code error, std::size_t) {
        writing_.reset();
        if (error) {
            open_ = false;
            return;
        }
        if (next_) {
            // The exchange empties next_, so the same state is not sent twice.
            Write(std::exchange(next_, nullptr));
        }
    }

    // The false leaves out support for compressed messages.
    websocket::stream<beast::tcp_stream, false> ws_;
    // Stays valid because the handlers that own the session live in the core's context and go with
    // it.
    BeastWebServer::Core& core_;
    ConnectionSlot slot_;
    beast::flat_buffer buffer_{BeastWebServer::MessageLimit};
    std::shared_ptr<const std::string> writing_;
    std::shared_ptr<const std::string> next_;
    bool open_ = false;
};

// One request, answered and closed, or handed on to a page session.
class HttpSession : public std::enable_shared_from_this<HttpSession> {
  public:
    HttpSession(Tcp::socket&& socket, std::string client, BeastWebServer::Core& core)
        : stream_(std::move(socket)),
          client_(std::move(client)),
          core_(core),
          slot_(core.Connections()) {}

    // Gives its place to a newcomer: the read or write under way ends.
    void Displace() {
        slot_.Release();
        stream_.close();
    }

    void Start() {
        parser_.header_limit(BeastWebServer::HeaderLimit);
        parser_.body_limit(BeastWebServer::BodyLimit);
        // Set once for the request and not renewed as bytes arrive, so sending slowly gains no
        // time.
        stream_.expires_after(std::chrono::seconds(BeastWebServer::RequestTimeout));
        http::async_read(stream_, buffer_, parser_,
                         beast::bind_front_handler(&HttpSession::OnRead, shared_from_this()));
    }

  private:
    void OnRead(beast::error_code error, std::size_t) {
        if (error) {
            if (error == http::error::header_limit || error == http::error::body_limit ||
                error == http::error::buffer_overflow) {
                Respond(Answer(parser_.get(), http::status::payload_too_large, "Too large.\n"));
            }
            return;
        }
        Request request = parser_.release();
        if (websocket::is_upgrade(request)) {
            // A page's socket: from our page, named as such, and paired.
            const std::vector<std::string_view> protocols = ProtocolsOf(request);
            if (request.target() != "/state" ||
                request.find(http::field::origin) == request.end() || FromElsewhere(request) ||
                std::ranges::find(protocols, OwnProtocol) == protocols.end() ||
                !core_.Pairs().Knows(TokenOf(protocols))) {
                Respond(Answer(request, http::status::forbidden, "Not paired.\n"));
                return;
            }
            // The stream and its slot go to the page; this session ends here.
            // cppcheck-suppress accessMoved
            std::make_shared<PageSession>(std::move(stream_), core_, std::move(slot_))
                ->Accept(request);
            return;
        }
        Respond(AnswerTo(request, client_, core_));
    }

    void Respond(Response response) {
        // Makes the response say that the connection closes; one session serves one request.
        response.keep_alive(false);
        response.prepare_payload();
        // Kept in a member because async_write refers to the response until it is done.
        response_ = std::move(response);
        http::async_write(stream_, response_,
                          [self = shared_from_this()](beast::error_code, std::size_t) {
                              beast::error_code ignored;
                              // Tells the client that nothing more comes. An error changes
                              // nothing, as the session ends when this handler goes.
                              self->stream_.socket().shutdown(Tcp::socket::shutdown_send, ignored);
                          });
    }

    beast::tcp_stream stream_;
    const std::string client_;
    BeastWebServer::Core& core_;
    ConnectionSlot slot_;
    // 4096 + 64 = 4160 bytes in all; running out gives the buffer_overflow that OnRead answers.
    beast::flat_buffer buffer_{BeastWebServer::HeaderLimit + BeastWebServer::BodyLimit};
    http::request_parser<http::string_body> parser_;
    Response response_;
};

}  // namespace

// Returns the reason for a failure, or nothing on success. Each step runs only if those before it
// worked, so the first error is the one reported.
std::optional<std::string> BeastWebServer::Core::Listen(const WebAddress& address) {
    beast::error_code error;
    const asio::ip::address ip = asio::ip::make_address(address.host, error);
    if (error) {
        return "not an address";
    }
    const Tcp::endpoint endpoint{ip, address.port};
    acceptor_->open(endpoint.protocol(), error);
#if !defined(_WIN32)
    // Windows would let another program take the port over with this.
    if (!error) {
        // Lets a restart take the port while old connections to it still linger in the system.
        acceptor_->set_option(asio::socket_base::reuse_address(true), error);
    }
#endif
    if (!error) {
        acceptor_->bind(endpoint, error);
    }
    if (!error) {
        acceptor_->listen(Backlog, error);
    }
    if (error) {
        return error.message();
    }
    return std::nullopt;
}

void BeastWebServer::Core::Run() {
    // Before the thread starts, so pairing_ is still used by one thread alone.
    TellCode();
    // Gives the context its first work; run() would return at once without any.
    Accept();
    thread_ = std::thread([this] {
        // run() may simply be called again after an exception. It returns normally once Shutdown
        // stops the context.
        for (;;) {
            try {
                io_->run();
                return;
            } catch (const std::exception&) {
                // A handler that threw ends its session only.
            }
        }
    });
}

void BeastWebServer::Core::Shutdown() {
    // The handler under way finishes; those still queued are not run and go with the context.
    io_->stop();
    if (thread_.joinable()) {
        thread_.join();
    }
    // The thread has ended: this thread may close what it left.
    beast::error_code ignored;
    acceptor_->close(ignored);
    ClosePages();
}

void BeastWebServer::Core::Accept() {
    acceptor_->async_accept([this](beast::error_code error, Tcp::socket socket) {
        if (error == asio::error::operation_aborted) {
            return;
        }
        if (!error) {
            Admit(std::move(socket));
        }
        Accept();
    });
}

// A client may hold MaxUnfinishedPerClient places with requests not yet
// answered; its next one takes the place of its oldest. When every place
// is taken, a newcomer takes that of the oldest unfinished request of
// anyone, never a page's.
void BeastWebServer::Core::Admit(Tcp::socket socket) {
    beast::error_code error;
    const Tcp::endpoint peer = socket.remote_endpoint(error);
    if (error) {
        return;
    }
    std::string client = peer.address().to_string();
    unfinished_.remove_if([](const Unfinished& kept) { return kept.session.expired(); });
    const auto fromClient = std::ranges::count(unfinished_, client, &Unfinished::client);
    if (fromClient >= static_cast<std::ptrdiff_t>(MaxUnfinishedPerClient)) {
        DisplaceOldest(&client);
    } else if (connections_ >= MaxConnections && !DisplaceOldest(nullptr)) {
        socket.close(error);
        return;
    }
    auto session = std::make_shared<HttpSession>(std::move(socket), client, *this);
    unfinished_.push_back({session, std::move(client)});
    session->Start();
}

bool BeastWebServer::Core::DisplaceOldest(const std::string* client) {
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

void BeastWebServer::Core::AddPage(const std::shared_ptr<PageSession>& page) {
    // Clears out pages that have gone, so the list does not grow with every reconnect.
    pages_.remove_if([](const std::weak_ptr<PageSession>& kept) { return kept.expired(); });
    pages_.push_back(page);
}

// Runs on the server's thread for RevokeAll, and on the window's thread in Shutdown after the
// join.
void BeastWebServer::Core::ClosePages() {
    for (const std::weak_ptr<PageSession>& kept : pages_) {
        if (const auto page = kept.lock()) {
            page->Close();
        }
    }
    pages_.clear();
}

// Called on the window's thread. If A, B and C are published before the server's thread gets to
// them, one post is waiting and it takes C.
void BeastWebServer::Core::Publish(std::string snapshotJson) {
    const std::lock_guard<std::mutex> lock(publishing_);
    published_ = std::move(snapshotJson);
    if (publishPosted_) {
        return;
    }
    publishPosted_ = true;
    asio::post(*io_, [this] {
        {
            const std::lock_guard<std::mutex> taking(publishing_);
            // Taking the string and clearing the flag under one lock means that a Publish coming
            // right after makes a new post. The pages are served outside the lock, so the window
            // does not wait for them.
            snapshot_ = std::make_shared<const std::string>(std::move(published_));
            publishPosted_ = false;
        }
        for (const std::weak_ptr<PageSession>& kept : pages_) {
            if (const auto page = kept.lock()) {
                page->Offer(snapshot_);
            }
        }
    });
}

void BeastWebServer::Core::RevokeAll() {
    // One handler does it all, so no page can be let in between the revoking and the closing. The
    // window then hears of the code and the pairings as they stand afterwards.
    asio::post(*io_, [this] {
        pairing_.RevokeAll();
        ClosePages();
        TellCode();
        TellPairings();
    });
}

BeastWebServer::BeastWebServer(UiPoster& poster, RandomSource& random, TokenHasher& hasher)
    : poster_(poster), random_(random), hasher_(hasher), listener_(std::make_shared<Listener>()) {}

BeastWebServer::~BeastWebServer() {
    Shutdown();
}

std::optional<std::string> BeastWebServer::Start(const WebAddress& address,
                                                 const std::vector<std::string>& pairings) {
    // Ends an earlier run first: its thread is joined and its port is free again before Listen
    // asks for one.
    Shutdown();
    ++listener_->run;
    listener_->server = this;
    auto core = std::make_unique<Core>(poster_, listener_, listener_->run, random_, hasher_);
    // Before Run, while no other thread knows the core.
    core->Pairs().Keep(pairings);
    if (auto why = core->Listen(address)) {
        // The core goes on return and core_ stays null, so Publish and RevokeAll do nothing after
        // a failed start.
        listener_->server = nullptr;
        return why;
    }
    core_ = std::move(core);
    core_->Run();
    return std::nullopt;
}

void BeastWebServer::Stop() {
    Shutdown();
}

void BeastWebServer::Shutdown() {
    // First, so that posts still queued find no server to call. A second Shutdown does nothing
    // more.
    listener_->server = nullptr;
    if (core_) {
        core_->Shutdown();
        core_.reset();
    }
}

void BeastWebServer::Publish(std::string snapshotJson) {
    if (core_) {
        core_->Publish(std::move(snapshotJson));
    }
}

void BeastWebServer::RevokeAll() {
    if (core_) {
        core_->RevokeAll();
    }
}
