// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote of the real program, on the loopback, against the peer:
// pairing with the window's code, a page's command reaching the recorder,
// the page following the recorder's time code, revoking; hostile clients
// that must get nothing and leave the window as it was; and the server's
// module missing or broken.
#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/websocket.hpp>

#include <QAccessible>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "EventLoop.h"
#include "ProcessMemory.h"
#include "WindowE2e.h"
#include "base/JsonText.h"
#include "web/Pairing.h"
#include "web/RequestRules.h"
#include "web/adapters/server/PageSession.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace websocket = beast::websocket;
using tcp = asio::ip::tcp;

const std::string Host = "127.0.0.1:" + std::to_string(WebAddress::DefaultPort);
const std::string OwnOrigin = "http://" + Host;

tcp::endpoint Server() {
    return {asio::ip::make_address("127.0.0.1"), WebAddress::DefaultPort};
}

struct Answer {
    unsigned status = 0;
    std::string cookie;
    std::string body;
    std::string policy;
};

// Another address of this machine, standing for another device on the
// network: a client may take it as its own and still reach the server.
const char* const Elsewhere = "127.0.0.2";
// Long enough for a request under the sanitizers on a busy machine; a
// request that takes it counts as unanswered.
constexpr std::chrono::seconds AnswerWait{10};

// One request on a connection of its own from that address; status 0 when
// the server closed it without an answer.
Answer AskFrom(const std::string& from, http::verb method, const std::string& target,
               const std::string& body = {}, const std::string& origin = OwnOrigin,
               const std::string& extraHeader = {}, const std::string& host = Host) {
    asio::io_context io;
    beast::tcp_stream stream(io);
    beast::error_code error;
    stream.socket().open(tcp::v4(), error);
    stream.socket().bind({asio::ip::make_address(from), 0}, error);
    stream.expires_after(AnswerWait);
    stream.connect(Server(), error);
    if (error) {
        return {};
    }
    http::request<http::string_body> request{method, target, 11};
    request.set(http::field::host, host);
    if (!origin.empty()) {
        request.set(http::field::origin, origin);
    }
    if (!extraHeader.empty()) {
        request.set("X-Padding", extraHeader);
    }
    request.body() = body;
    request.prepare_payload();
    http::write(stream, request, error);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response, error);
    if (error) {
        return {};
    }
    return {response.result_int(), std::string(response[http::field::set_cookie]), response.body(),
            std::string(response["Content-Security-Policy"])};
}

Answer Ask(http::verb method, const std::string& target, const std::string& body = {},
           const std::string& origin = OwnOrigin, const std::string& extraHeader = {},
           const std::string& host = Host) {
    return AskFrom("127.0.0.1", method, target, body, origin, extraHeader, host);
}

// A page's socket, on a thread of its own: it keeps the newest state and
// sends what it is given. It offers the token as the page does, and a
// cookie when given one.
class Page {
  public:
    Page(const std::string& token, const std::string& origin, const std::string& cookie = {})
        : ws_(io_) {
        beast::error_code error;
        beast::get_lowest_layer(ws_).connect(Server(), error);
        if (!error) {
            ws_.set_option(websocket::stream_base::decorator([&](websocket::request_type& r) {
                if (!origin.empty()) {
                    r.set(http::field::origin, origin);
                }
                if (!token.empty()) {
                    r.set(http::field::sec_websocket_protocol,
                          "kestrune-remote, kestrune-token." + token);
                }
                if (!cookie.empty()) {
                    r.set(http::field::cookie, cookie);
                }
            }));
            ws_.handshake(Host, "/state", error);
        }
        open_ = !error;
        if (open_) {
            Read();
            thread_ = std::thread([this] { io_.run(); });
        }
    }
    ~Page() {
        io_.stop();
        if (thread_.joinable()) {
            thread_.join();
        }
    }
    Page(const Page&) = delete;
    Page& operator=(const Page&) = delete;

    bool Opened() const { return open_; }
    bool Closed() const { return closed_; }
    // The code of the server's close frame; 0 before, or when none came.
    unsigned CloseCode() const { return closeCode_; }
    std::string Newest() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return received_.empty() ? std::string() : received_.back();
    }
    bool Received(const std::string& message) {
        const std::lock_guard<std::mutex> lock(mutex_);
        return std::find(received_.begin(), received_.end(), message) != received_.end();
    }
    void Send(std::string text) {
        asio::post(io_, [this, text = std::move(text)] {
            outgoing_.push_back(text);
            if (outgoing_.size() == 1) {
                Write();
            }
        });
    }

  private:
    void Read() {
        ws_.async_read(buffer_, [this](beast::error_code error, std::size_t) {
            if (error) {
                if (error == websocket::error::closed) {
                    closeCode_ = ws_.reason().code;
                }
                closed_ = true;
                return;
            }
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                received_.push_back(beast::buffers_to_string(buffer_.data()));
            }
            buffer_.consume(buffer_.size());
            Read();
        });
    }
    void Write() {
        ws_.async_write(asio::buffer(outgoing_.front()), [this](beast::error_code, std::size_t) {
            outgoing_.pop_front();
            if (!outgoing_.empty()) {
                Write();
            }
        });
    }

    asio::io_context io_;
    websocket::stream<beast::tcp_stream> ws_;
    beast::flat_buffer buffer_;
    std::deque<std::string> outgoing_;
    std::mutex mutex_;
    std::vector<std::string> received_;
    std::atomic<bool> open_{false};
    std::atomic<bool> closed_{false};
    std::atomic<unsigned> closeCode_{0};
    std::thread thread_;
};

// Clients that each send one byte of a request every SlowByteEvery, from
// addresses of their own, and connect again as soon as they are cut: on a
// thread of their own until they go.
class SlowClients {
  public:
    static constexpr std::chrono::seconds SlowByteEvery{3};

    // count clients on each of the addresses.
    SlowClients(const std::vector<std::string>& addresses, int count) {
        for (const std::string& address : addresses) {
            for (int i = 0; i < count; ++i) {
                clients_.push_back(std::make_unique<Client>(io_, address));
            }
        }
        for (const auto& client : clients_) {
            Connect(*client);
        }
        thread_ = std::thread([this] { io_.run(); });
    }
    ~SlowClients() {
        io_.stop();
        thread_.join();
    }
    SlowClients(const SlowClients&) = delete;
    SlowClients& operator=(const SlowClients&) = delete;

    // Connections made so far.
    int Connections() const { return connections_; }

  private:
    struct Client {
        Client(asio::io_context& io, std::string from)
            : from(std::move(from)), socket(io), timer(io) {}
        std::string from;
        tcp::socket socket;
        asio::steady_timer timer;
        // Tells the handlers of an earlier connection from this one's.
        unsigned connection = 0;
        std::size_t sent = 0;
        char seen = 0;
    };

    void Connect(Client& client) {
        const unsigned connection = ++client.connection;
        beast::error_code ignored;
        client.socket.close(ignored);
        client.timer.cancel();
        client.sent = 0;
        client.socket.open(tcp::v4(), ignored);
        client.socket.bind({asio::ip::make_address(client.from), 0}, ignored);
        client.socket.async_connect(Server(), [this, &client, connection](beast::error_code error) {
            if (connection != client.connection) {
                return;
            }
            if (error) {
                // Refused while the backlog is full: again a little later.
                client.timer.expires_after(std::chrono::milliseconds(50));
                client.timer.async_wait([this, &client, connection](beast::error_code waited) {
                    if (!waited && connection == client.connection) {
                        Connect(client);
                    }
                });
                return;
            }
            ++connections_;
            // Whatever comes, an answer or the end, means this one was cut.
            client.socket.async_read_some(
                asio::buffer(&client.seen, 1),
                [this, &client, connection](beast::error_code, std::size_t) {
                    if (connection == client.connection) {
                        Connect(client);
                    }
                });
            SendByte(client, connection);
        });
    }

    void SendByte(Client& client, unsigned connection) {
        static const std::string Start = "GET / HTTP/1.1\r\nHost: " + Host + "\r\nX-Slow: ";
        const char byte = client.sent < Start.size() ? Start[client.sent] : 'x';
        ++client.sent;
        beast::error_code ignored;
        asio::write(client.socket, asio::buffer(&byte, 1), ignored);
        client.timer.expires_after(SlowByteEvery);
        client.timer.async_wait([this, &client, connection](beast::error_code error) {
            if (!error && connection == client.connection) {
                SendByte(client, connection);
            }
        });
    }

    asio::io_context io_;
    std::vector<std::unique_ptr<Client>> clients_;
    std::atomic<int> connections_{0};
    std::thread thread_;
};

// Requests of the page from this machine's own address, one after another
// at an interval; how many were answered.
int PageAnswers(int requests) {
    int answered = 0;
    for (int i = 0; i < requests; ++i) {
        const auto asked = std::chrono::steady_clock::now();
        answered += Ask(http::verb::get, "/", {}, {}).status == 200U ? 1 : 0;
        std::this_thread::sleep_until(asked + std::chrono::milliseconds(500));
    }
    return answered;
}

class TheWebRemote : public WindowE2e {
  protected:
    void SetUp() override {
        WindowE2e::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOnPeer());
        Controller().web.Toggle();
        ASSERT_EQ(Controller().web.Status().state, WebStatus::State::On);
        ASSERT_TRUE(RunUntil([this] { return !Controller().web.Status().code.empty(); }));
    }

    // Pairs with the window's code; the token to present.
    std::string Pair() {
        const std::string code = Controller().web.Status().code;
        const Answer answer = Ask(http::verb::post, "/pair", code);
        EXPECT_EQ(answer.status, 200U);
        EXPECT_TRUE(RunUntil([&] { return Controller().web.Status().code != code; }));
        return answer.body;
    }

    // The server let the socket open only to close it with the code that
    // tells a page it is not paired, and sent it nothing.
    static bool ToldUnpaired(Page& page) {
        return page.Opened() && RunUntil([&] { return page.Closed(); }) &&
               page.CloseCode() == UnpairedCloseCode && page.Newest().empty();
    }

    // Runs browse-web-remote.py on a screen of that size and plays the
    // program's side of each step it asks for, until it ends.
    void Browse(const std::string& size);
    std::string Reply(const std::string& ask);
    // The peer's messages checked so far.
    std::size_t checked = 0;

    // A PLAY from the window goes out at once: its thread is not held up.
    void ExpectWindowResponsive() {
        const std::size_t before = peer.Received().size();
        Click(Controller().controls.transport.play);
        ASSERT_TRUE(AwaitReceived(before + 1));
        EXPECT_EQ(peer.Received().back(), (Bytes{0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7}));
    }
};

TEST_F(TheWebRemote, PairsWithTheWindowsCodeOnceAndDrivesTheRecorderUntilRevoked) {
    const Answer page = Ask(http::verb::get, "/", {}, {});
    EXPECT_EQ(page.status, 200U);
    EXPECT_NE(page.body.find("<title>Kestrune</title>"), std::string::npos);
    EXPECT_NE(page.policy.find("default-src 'none'"), std::string::npos);

    const std::string code = Controller().web.Status().code;
    const Answer wrong = Ask(http::verb::post, "/pair", code == "000000" ? "000001" : "000000");
    EXPECT_EQ(wrong.status, 403U);
    EXPECT_EQ(wrong.cookie, "");
    EXPECT_EQ(Ask(http::verb::post, "/pair", code, "http://elsewhere.example").status, 403U);
    EXPECT_EQ(Ask(http::verb::post, "/pair", code, "").status, 403U);

    // The token comes in the answer alone, never as a cookie: a browser
    // would send that to every port of this host.
    const Answer paired = Ask(http::verb::post, "/pair", code);
    ASSERT_EQ(paired.status, 200U);
    EXPECT_EQ(paired.cookie, "");
    const std::string token = paired.body;
    ASSERT_EQ(token.size(), 2 * Pairing::TokenBytes) << token;
    // The code is used up: the window shows the next one.
    ASSERT_TRUE(RunUntil([&] { return Controller().web.Status().code != code; }));
    EXPECT_EQ(Ask(http::verb::post, "/pair", code).status, 403U);

    // No page socket without the token and our own origin, nor with the
    // token as a cookie, as another port's server would have it to replay.
    // A token that does not pair is told so in the close code.
    std::string forged = token;
    forged.back() = forged.back() == '0' ? '1' : '0';
    EXPECT_FALSE(Page("", OwnOrigin).Opened());
    Page unpaired(forged, OwnOrigin);
    EXPECT_TRUE(ToldUnpaired(unpaired));
    EXPECT_FALSE(Page(token, "").Opened());
    EXPECT_FALSE(Page(token, "http://elsewhere.example").Opened());
    EXPECT_FALSE(Page("", OwnOrigin, "token=" + token).Opened());

    Page reader(token, OwnOrigin);
    Page second(Pair(), OwnOrigin);
    ASSERT_TRUE(reader.Opened());
    ASSERT_TRUE(second.Opened());
    ASSERT_TRUE(RunUntil([&] { return !reader.Newest().empty(); }));

    // A command of either page goes to the recorder as the window's would;
    // one with the page's number is answered once it went out.
    std::size_t received = peer.Received().size();
    second.Send("play");
    ASSERT_TRUE(AwaitReceived(received + 1));
    EXPECT_EQ(peer.Received().back(), (Bytes{0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7}));
    received = peer.Received().size();
    second.Send("41 eject");
    ASSERT_TRUE(AwaitReceived(received + 1));
    EXPECT_EQ(peer.Received().back(), (Bytes{0xF0, 0x7F, 0x7F, 0x06, 0x0A, 0xF7}));
    EXPECT_TRUE(
        RunUntil([&] { return second.Received(R"({"answer":41,"outcome":"sent","why":""})"); }));
    EXPECT_FALSE(reader.Received(R"({"answer":41,"outcome":"sent","why":""})"));
    received = peer.Received().size();
    reader.Send("locate 2");
    ASSERT_TRUE(AwaitReceived(received + 1));
    EXPECT_EQ(peer.Received().back(), (Bytes{0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01, 0x60, 0x00,
                                             0x00, 0x00, 0x00, 0xF7}));

    // Both pages follow the recorder's time code and its echoes.
    peer.Send({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x21, 0x02, 0x03, 0x04, 0xF7});
    peer.Send({0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7});
    for (Page* page : {&reader, &second}) {
        EXPECT_TRUE(RunUntil([&] {
            const std::string state = page->Newest();
            return state.find("\"timecode\":\"01:02:03.04\"") != std::string::npos &&
                   state.find("\"play\":true") != std::string::npos;
        })) << page->Newest();
    }

    // Revoked: the open pages are told they are unpaired, and so is the
    // token when it comes back.
    Controller().web.RevokeAll();
    EXPECT_TRUE(RunUntil([&] { return reader.Closed() && second.Closed(); }));
    EXPECT_EQ(reader.CloseCode(), UnpairedCloseCode);
    EXPECT_EQ(second.CloseCode(), UnpairedCloseCode);
    Page revoked(token, OwnOrigin);
    EXPECT_TRUE(ToldUnpaired(revoked));
    ExpectWindowResponsive();
}

TEST_F(TheWebRemote, KeepsAPhonePairedThroughTheProgramsRestart) {
    const std::string token = Pair();
    Close();
    // Pairings and the remote being on come back from the settings file.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(Controller().web.Status().state, WebStatus::State::On);
    Page page(token, OwnOrigin);
    ASSERT_TRUE(page.Opened());
    EXPECT_TRUE(RunUntil([&] { return !page.Newest().empty(); }));
}

void TheWebRemote::Browse(const std::string& size) {
    const std::filesystem::path exchange = folder.filePath("exchange").toStdString();
    std::filesystem::create_directory(exchange);
    const std::string log = folder.filePath("browser.log").toStdString();
    checked = peer.Received().size();
    ChildProcess browser(
        {"/usr/bin/python3", KESTRUNE_BROWSE_WEB_REMOTE, OwnOrigin + "/", exchange.string(), size},
        log);
    for (int n = 1;; ++n) {
        const std::string line = "ask " + std::to_string(n) + " ";
        std::string word;
        // Chromium's start under the sanitizers on a loaded machine.
        RunWithin(90000, [&] {
            std::istringstream said(FileText(log));
            for (std::string text; std::getline(said, text);) {
                if (text.starts_with(line) && !said.eof()) {
                    word = text.substr(line.size());
                    return true;
                }
            }
            return !browser.Running();
        });
        if (word.empty()) {
            break;
        }
        const std::filesystem::path reply = exchange / ("reply-" + std::to_string(n));
        std::ofstream(reply.string() + ".new") << Reply(word);
        std::filesystem::rename(reply.string() + ".new", reply);
    }
    ASSERT_TRUE(browser.AwaitEnd(std::chrono::seconds(30)));
    EXPECT_TRUE(WIFEXITED(browser.Status()) && WEXITSTATUS(browser.Status()) == 0) << FileText(log);
    EXPECT_EQ(peer.Received().size(), checked) << "sent beyond what the page asked";
}

std::string TheWebRemote::Reply(const std::string& ask) {
    const std::map<std::string, Bytes> commands{
        {"expect play", {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7}},
        {"expect stop", {0xF0, 0x7F, 0x7F, 0x06, 0x09, 0xF7}},
        {"expect eject", {0xF0, 0x7F, 0x7F, 0x06, 0x0A, 0xF7}},
        {"expect record", {0xF0, 0x7F, 0x7F, 0x06, 0x06, 0xF7}},
        // To the time captured: 01:02:03.04.
        {"expect locate",
         {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01, 0x61, 0x02, 0x03, 0x04, 0x00, 0xF7}},
    };
    const auto hex = [](const Bytes& bytes) {
        std::string text;
        for (const std::uint8_t b : bytes) {
            static constexpr char Digits[] = "0123456789ABCDEF";
            text += std::string(text.empty() ? "" : " ") + Digits[b >> 4] + Digits[b & 0xF];
        }
        return text;
    };
    if (const auto command = commands.find(ask); command != commands.end()) {
        if (!AwaitReceived(checked + 1)) {
            return "nothing came";
        }
        const Bytes got = peer.Received()[checked++];
        return got == command->second ? "ok" : "came " + hex(got);
    }
    if (ask == "nothing") {
        // A message on its way has reached JACK's next cycle by then.
        RunFor(std::chrono::milliseconds(300));
        if (peer.Received().size() == checked) {
            return "ok";
        }
        return "came " + hex(peer.Received()[checked++]);
    }
    if (ask == "code") {
        EXPECT_TRUE(RunUntil([this] { return !Controller().web.Status().code.empty(); }));
        return Controller().web.Status().code;
    }
    if (ask == "time") {
        // A full frame, then the echo of PLAY with no time code after it.
        peer.Send({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x21, 0x02, 0x03, 0x04, 0xF7});
        peer.Send({0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7});
        return "ok";
    }
    if (ask == "window") {
        // As the window paints its group's caption and tells a screen reader
        // of it: its name with the time, the rate first in its description.
        const GroupBox& group = Controller().controls.timecode.group;
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&View(group));
        const std::string description =
            spoken->text(QAccessible::Description).section('\n', 0, 0).toStdString();
        return "{\"time\":" + QuoteJsonString(ShownTime()) +
               ",\"caption\":" + QuoteJsonString(group.Caption()) +
               ",\"spoken\":" + QuoteJsonString(spoken->text(QAccessible::Name).toStdString()) +
               ",\"description\":" + QuoteJsonString(description) + "}";
    }
    if (ask == "pose") {
        Controller().locates.SetName(0, "Verse");
        TrackSet armed;
        armed.set(0).set(1).set(4);
        Controller().model.SetArmed(armed);
        peer.Send({0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7});
        return "ok";
    }
    if (ask == "drop") {
        Close();
        return "ok";
    }
    if (ask == "return") {
        Start();
        EXPECT_EQ(Controller().web.Status().state, WebStatus::State::On)
            << Controller().web.Status().why;
        EXPECT_TRUE(RunUntil([this] { return Controller().output.IsOpen(); }));
        return "ok";
    }
    if (ask == "revoke") {
        Controller().web.RevokeAll();
        return "ok";
    }
    ADD_FAILURE() << "the browser asked for " << ask;
    return "no such step";
}

// The page itself in a real browser, on a phone's screen and a tablet's:
// pairing from the window's link and by the code, the guards, the answers,
// the link dropped and a revoke, each tap's bytes at the peer.
TEST_F(TheWebRemote, RunsInARealBrowserOnAPhone) {
    Browse("390x844");
}

TEST_F(TheWebRemote, RunsInARealBrowserOnATablet) {
    Browse("768x1024");
}

TEST_F(TheWebRemote, GivesHostileClientsNothingAndKeepsTheWindowResponsive) {
    // A page elsewhere whose name was made to point here names itself in
    // both Host and Origin: refused, for the page and for pairing alike.
    const std::string rebound = "rebound.example:" + std::to_string(WebAddress::DefaultPort);
    for (const http::verb method : {http::verb::get, http::verb::post}) {
        EXPECT_EQ(Ask(method, method == http::verb::get ? "/" : "/pair",
                      Controller().web.Status().code, "http://" + rebound, {}, rebound)
                      .status,
                  403U);
    }

    // Oversize headers and bodies are refused before they are read whole:
    // with 413, or by a close when the rest of the request was still coming.
    const auto refused = [](const Answer& answer) {
        return answer.status == 413U || answer.status == 0U;
    };
    EXPECT_TRUE(refused(Ask(http::verb::get, "/", {}, OwnOrigin, std::string(16 * 1024, 'x'))));
    EXPECT_TRUE(refused(Ask(http::verb::post, "/pair", std::string(1024, '1'))));

    // A paired page that sends a frame beyond the bound is closed.
    Page big(Pair(), OwnOrigin);
    ASSERT_TRUE(big.Opened());
    big.Send(std::string(4096, 'p'));
    EXPECT_TRUE(RunUntil([&] { return big.Closed(); }));

    // Slow senders and a flood of connections take their bounded share and
    // no more: the window goes on, and once they are gone the page is served.
    // The sanitizers' quarantine keeps freed memory for a while: the bound
    // is the one the MIDI flood test allows.
    constexpr long RssHeadroomKiB = 256 * 1024;
    const long rssBefore = RssKiB();
    asio::io_context io;
    std::vector<tcp::socket> held;
    for (int i = 0; i < 200; ++i) {
        tcp::socket socket(io);
        beast::error_code error;
        socket.connect(Server(), error);
        if (!error && i % 2 == 0) {
            asio::write(socket, asio::buffer(std::string("GET / HTTP/1.1\r\nHost: ")), error);
        }
        held.push_back(std::move(socket));
    }
    ExpectWindowResponsive();
    held.clear();
    EXPECT_TRUE(RunUntil([] { return Ask(http::verb::get, "/", {}, {}).status == 200U; }));
    EXPECT_LT(RssKiB() - rssBefore, RssHeadroomKiB);

    // Wrong codes are bounded: after a burst even the right one must wait.
    const std::string code = Controller().web.Status().code;
    const std::string wrong = code == "000000" ? "000001" : "000000";
    for (int i = 0; i < WrongCodeLimit::ClientBurst; ++i) {
        EXPECT_EQ(Ask(http::verb::post, "/pair", wrong).status, 403U);
    }
    EXPECT_EQ(Ask(http::verb::post, "/pair", code).status, 429U);
    ExpectWindowResponsive();
}

// A client that opens a socket with a token that pairs no longer and never
// answers the close frame is cut off after PageSession::UnpairedWait, long
// before a page's idle time would end it.
TEST_F(TheWebRemote, CutsAnUnpairedSocketThatNeverAnswersTheClose) {
    asio::io_context io;
    tcp::socket socket(io);
    socket.connect(Server());
    const std::string upgrade =
        "GET /state HTTP/1.1\r\nHost: " + Host + "\r\nOrigin: " + OwnOrigin +
        "\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
        "Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\n"
        "Sec-WebSocket-Protocol: kestrune-remote, kestrune-token." +
        std::string(32, 'f') + "\r\n\r\n";
    asio::write(socket, asio::buffer(upgrade));
    std::string got;
    bool ended = false;
    std::array<char, 256> chunk{};
    std::function<void()> read = [&] {
        socket.async_read_some(asio::buffer(chunk), [&](beast::error_code error, std::size_t n) {
            got.append(chunk.data(), n);
            if (error) {
                ended = true;
                return;
            }
            read();
        });
    };
    read();
    io.run_for(PageSession::PageIdle / 2);
    EXPECT_TRUE(ended) << "still open";
    EXPECT_TRUE(got.starts_with("HTTP/1.1 101")) << got;
    // The close frame: FIN and close (88), two bytes of payload and more, the
    // code first.
    const std::size_t frame = got.find("\r\n\r\n") + 4;
    ASSERT_LT(frame + 3, got.size()) << got;
    EXPECT_EQ(static_cast<unsigned char>(got[frame]), 0x88);
    EXPECT_EQ((static_cast<unsigned char>(got[frame + 2]) << 8) |
                  static_cast<unsigned char>(got[frame + 3]),
              UnpairedCloseCode);
    ExpectWindowResponsive();
}

// Another device that holds connections open with a byte now and then gets
// a small share of the server: this machine's page is still served, and a
// paired page keeps its socket. When devices on many addresses fill every
// place, a newcomer takes the place of the oldest unfinished request.
TEST_F(TheWebRemote, ServesThePageWhileOtherDevicesHoldSlowConnections) {
    Page paired(Pair(), OwnOrigin);
    ASSERT_TRUE(paired.Opened());
    const struct {
        std::vector<std::string> addresses;
        int perAddress;
    } floods[] = {
        {{Elsewhere}, 40},
        {{"127.0.0.3", "127.0.0.4", "127.0.0.5", "127.0.0.6", "127.0.0.7", "127.0.0.8"}, 8},
    };
    for (const auto& flood : floods) {
        SlowClients slow(flood.addresses, flood.perAddress);
        const int clients = static_cast<int>(flood.addresses.size()) * flood.perAddress;
        // Every one of them has been in.
        ASSERT_TRUE(RunUntil([&] { return slow.Connections() >= clients; }));
        RunFor(std::chrono::seconds(2));
        EXPECT_GE(PageAnswers(10), 9) << flood.addresses.front();
        EXPECT_FALSE(paired.Closed());
    }
    ExpectWindowResponsive();
}

// A stranger on another device who sends a wrong code every two seconds
// runs out of tries for itself alone: the operator pairs at the first try.
TEST_F(TheWebRemote, PairsTheOperatorWhileAStrangerGuesses) {
    std::atomic<bool> guessing{true};
    std::atomic<int> refused{0};
    const std::string code = Controller().web.Status().code;
    const std::string wrong = code == "000000" ? "000001" : "000000";
    std::thread stranger([&] {
        while (guessing) {
            const auto asked = std::chrono::steady_clock::now();
            if (AskFrom(Elsewhere, http::verb::post, "/pair", wrong).status == 429U) {
                ++refused;
            }
            while (guessing && std::chrono::steady_clock::now() < asked + std::chrono::seconds(2)) {
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
            }
        }
    });
    // Its tries are used up, and it goes on.
    const bool ranOut = RunUntil([&] { return refused > 0; });
    EXPECT_TRUE(ranOut);
    const Answer operatorsTry = Ask(http::verb::post, "/pair", Controller().web.Status().code);
    guessing = false;
    stranger.join();
    EXPECT_EQ(operatorsTry.status, 200U) << operatorsTry.body;
}

using TheWebRemoteWithoutItsModule = ProgramWindow;

// The server is a module of its own: where it is missing or is no module,
// turning the remote on says why and the window goes on.
TEST_F(TheWebRemoteWithoutItsModule, SaysWhyItCannotStart) {
    const std::filesystem::path module = folder.filePath("kestrune-web.so").toStdString();
    webModulePlaces = {module};
    ASSERT_NO_FATAL_FAILURE(Start());
    Controller().web.Toggle();
    EXPECT_EQ(Controller().web.Status().state, WebStatus::State::Failed);
    EXPECT_NE(Controller().web.Status().why.find("module is missing: " + module.string()),
              std::string::npos)
        << Controller().web.Status().why;

    std::ofstream(module) << "not a module";
    Controller().web.Toggle();
    ASSERT_EQ(Controller().web.Status().state, WebStatus::State::Off);
    Controller().web.Toggle();
    EXPECT_EQ(Controller().web.Status().state, WebStatus::State::Failed);
    EXPECT_NE(Controller().web.Status().why.find("did not load"), std::string::npos)
        << Controller().web.Status().why;
    EXPECT_NE(Controller().controls.links.ToolTip.find("did not load"), std::string::npos)
        << Controller().controls.links.ToolTip;
}

}  // namespace
