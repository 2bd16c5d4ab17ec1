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

#include <atomic>
#include <chrono>
#include <deque>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "EventLoop.h"
#include "ProcessMemory.h"
#include "WindowE2e.h"
#include "web/Pairing.h"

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

// One request on a connection of its own; status 0 when the server closed
// it without an answer.
Answer Ask(http::verb method, const std::string& target, const std::string& body = {},
           const std::string& origin = OwnOrigin, const std::string& extraHeader = {},
           const std::string& host = Host) {
    asio::io_context io;
    beast::tcp_stream stream(io);
    stream.connect(Server());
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
    beast::error_code error;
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

// A page's socket, on a thread of its own: it keeps the newest state and
// sends what it is given.
class Page {
  public:
    Page(const std::string& cookie, const std::string& origin) : ws_(io_) {
        beast::error_code error;
        beast::get_lowest_layer(ws_).connect(Server(), error);
        if (!error) {
            ws_.set_option(websocket::stream_base::decorator([&](websocket::request_type& r) {
                if (!origin.empty()) {
                    r.set(http::field::origin, origin);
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
    std::string Newest() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return newest_;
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
                closed_ = true;
                return;
            }
            {
                const std::lock_guard<std::mutex> lock(mutex_);
                newest_ = beast::buffers_to_string(buffer_.data());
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
    std::string newest_;
    std::atomic<bool> open_{false};
    std::atomic<bool> closed_{false};
    std::thread thread_;
};

// "token=..." from a Set-Cookie answer.
std::string CookieOf(const std::string& setCookie) {
    return setCookie.substr(0, setCookie.find(';'));
}

class TheWebRemote : public WindowE2e {
  protected:
    void SetUp() override {
        WindowE2e::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartOnPeer());
        Form().web.Toggle();
        ASSERT_EQ(Form().web.Status().state, WebStatus::State::On);
        ASSERT_TRUE(RunUntil([this] { return !Form().web.Status().code.empty(); }));
    }

    // Pairs with the window's code; the cookie to send.
    std::string Pair() {
        const std::string code = Form().web.Status().code;
        const Answer answer = Ask(http::verb::post, "/pair", code);
        EXPECT_EQ(answer.status, 204U);
        EXPECT_TRUE(RunUntil([&] { return Form().web.Status().code != code; }));
        return CookieOf(answer.cookie);
    }

    // A PLAY from the window goes out at once: its thread is not held up.
    void ExpectWindowResponsive() {
        const std::size_t before = peer.Received().size();
        Click(Form().controls.transport.play);
        ASSERT_TRUE(AwaitReceived(before + 1));
        EXPECT_EQ(peer.Received().back(), (Bytes{0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7}));
    }
};

TEST_F(TheWebRemote, PairsWithTheWindowsCodeOnceAndDrivesTheRecorderUntilRevoked) {
    const Answer page = Ask(http::verb::get, "/", {}, {});
    EXPECT_EQ(page.status, 200U);
    EXPECT_NE(page.body.find("<title>Kestrune</title>"), std::string::npos);
    EXPECT_NE(page.policy.find("default-src 'none'"), std::string::npos);

    const std::string code = Form().web.Status().code;
    const Answer wrong = Ask(http::verb::post, "/pair", code == "000000" ? "000001" : "000000");
    EXPECT_EQ(wrong.status, 403U);
    EXPECT_EQ(wrong.cookie, "");
    EXPECT_EQ(Ask(http::verb::post, "/pair", code, "http://elsewhere.example").status, 403U);
    EXPECT_EQ(Ask(http::verb::post, "/pair", code, "").status, 403U);

    const Answer paired = Ask(http::verb::post, "/pair", code);
    ASSERT_EQ(paired.status, 204U);
    EXPECT_NE(paired.cookie.find("; HttpOnly"), std::string::npos) << paired.cookie;
    EXPECT_NE(paired.cookie.find("; SameSite=Strict"), std::string::npos) << paired.cookie;
    // The code is used up: the window shows the next one.
    ASSERT_TRUE(RunUntil([&] { return Form().web.Status().code != code; }));
    EXPECT_EQ(Ask(http::verb::post, "/pair", code).status, 403U);
    const std::string cookie = CookieOf(paired.cookie);

    // No page socket without the token and our own origin.
    std::string forged = cookie;
    forged.back() = forged.back() == '0' ? '1' : '0';
    EXPECT_FALSE(Page("", OwnOrigin).Opened());
    EXPECT_FALSE(Page(forged, OwnOrigin).Opened());
    EXPECT_FALSE(Page(cookie, "").Opened());
    EXPECT_FALSE(Page(cookie, "http://elsewhere.example").Opened());

    Page reader(cookie, OwnOrigin);
    Page second(Pair(), OwnOrigin);
    ASSERT_TRUE(reader.Opened());
    ASSERT_TRUE(second.Opened());
    ASSERT_TRUE(RunUntil([&] { return !reader.Newest().empty(); }));

    // A command of either page goes to the recorder as the window's would.
    std::size_t received = peer.Received().size();
    second.Send("play");
    ASSERT_TRUE(AwaitReceived(received + 1));
    EXPECT_EQ(peer.Received().back(), (Bytes{0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7}));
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
            return state.find("\"timecode\":\"01:02:03:04\"") != std::string::npos &&
                   state.find("\"play\":true") != std::string::npos;
        })) << page->Newest();
    }

    Form().web.RevokeAll();
    EXPECT_TRUE(RunUntil([&] { return reader.Closed() && second.Closed(); }));
    EXPECT_FALSE(Page(cookie, OwnOrigin).Opened());
    ExpectWindowResponsive();
}

TEST_F(TheWebRemote, KeepsAPhonePairedThroughTheProgramsRestart) {
    const std::string cookie = Pair();
    Close();
    // Pairings and the remote being on come back from the settings file.
    ASSERT_NO_FATAL_FAILURE(Start());
    ASSERT_EQ(Form().web.Status().state, WebStatus::State::On);
    Page page(cookie, OwnOrigin);
    ASSERT_TRUE(page.Opened());
    EXPECT_TRUE(RunUntil([&] { return !page.Newest().empty(); }));
}

// The page itself in a real browser: pairing, a tap's bytes at the peer,
// the time code on the page, REC on its second tap, a second page at once.
TEST_F(TheWebRemote, RunsInARealBrowser) {
    const std::string log = folder.filePath("browser.log").toStdString();
    ChildProcess browser(
        {"/usr/bin/python3", KESTRUNE_BROWSE_WEB_REMOTE, OwnOrigin + "/", Form().web.Status().code},
        log);
    ASSERT_TRUE(RunUntil([&] { return !peer.Received().empty() || !browser.Running(); }));
    ASSERT_EQ(peer.Received(), (std::vector<Bytes>{{0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7}}));
    peer.Send({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x21, 0x02, 0x03, 0x04, 0xF7});
    ASSERT_TRUE(RunUntil([&] { return !browser.Running(); }));
    EXPECT_TRUE(WIFEXITED(browser.Status()) && WEXITSTATUS(browser.Status()) == 0) << "see " << log;
    EXPECT_EQ(peer.Received(), (std::vector<Bytes>{{0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7},
                                                   {0xF0, 0x7F, 0x7F, 0x06, 0x06, 0xF7}}));
}

TEST_F(TheWebRemote, GivesHostileClientsNothingAndKeepsTheWindowResponsive) {
    // A page elsewhere whose name was made to point here names itself in
    // both Host and Origin: refused, for the page and for pairing alike.
    const std::string rebound = "rebound.example:" + std::to_string(WebAddress::DefaultPort);
    for (const http::verb method : {http::verb::get, http::verb::post}) {
        EXPECT_EQ(Ask(method, method == http::verb::get ? "/" : "/pair", Form().web.Status().code,
                      "http://" + rebound, {}, rebound)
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
    const std::string code = Form().web.Status().code;
    const std::string wrong = code == "000000" ? "000001" : "000000";
    for (int i = 0; i < Pairing::WrongBurst; ++i) {
        EXPECT_EQ(Ask(http::verb::post, "/pair", wrong).status, 403U);
    }
    EXPECT_EQ(Ask(http::verb::post, "/pair", code).status, 429U);
    ExpectWindowResponsive();
}

using TheWebRemoteWithoutItsModule = ProgramWindow;

// The server is a module of its own: where it is missing or is no module,
// turning the remote on says why and the window goes on.
TEST_F(TheWebRemoteWithoutItsModule, SaysWhyItCannotStart) {
    const std::filesystem::path module = folder.filePath("kestrune-web.so").toStdString();
    webModulePlaces = {module};
    ASSERT_NO_FATAL_FAILURE(Start());
    Form().web.Toggle();
    EXPECT_EQ(Form().web.Status().state, WebStatus::State::Failed);
    EXPECT_NE(Form().web.Status().why.find("module is missing: " + module.string()),
              std::string::npos)
        << Form().web.Status().why;

    std::ofstream(module) << "not a module";
    Form().web.Toggle();
    ASSERT_EQ(Form().web.Status().state, WebStatus::State::Off);
    Form().web.Toggle();
    EXPECT_EQ(Form().web.Status().state, WebStatus::State::Failed);
    EXPECT_NE(Form().web.Status().why.find("did not load"), std::string::npos)
        << Form().web.Status().why;
    EXPECT_NE(Form().controls.links.ToolTip.find("did not load"), std::string::npos)
        << Form().controls.links.ToolTip;
}

}  // namespace
