// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote's window on the real program: opened from REMOTE's menu
// and from the status bar, it turns the remote on at the address and port
// chosen in it, shows the page's address with the code in its fragment and
// the code, as text and as a QR code, which a request to that address pairs
// with; the window follows the next code, and the choice is in the
// settings file after the end.
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QSpinBox>
#include <QtTest/QTest>
#include <chrono>
#include <string>

#include "ProgramWindow.h"
#include "app/qt/views/QrCodeView.h"
#include "app/qt/views/WebRemoteWindow.h"

namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

constexpr std::uint16_t Port = 8766;

// A pairing request to the page's address as a browser sends it; the
// status, 0 when there was no answer.
unsigned Pair(const std::string& host, std::uint16_t port, const std::string& code) {
    asio::io_context io;
    beast::tcp_stream stream(io);
    beast::error_code error;
    stream.expires_after(std::chrono::seconds(10));
    stream.connect(asio::ip::tcp::endpoint(asio::ip::make_address(host), port), error);
    if (error) {
        return 0;
    }
    const std::string origin = host + ":" + std::to_string(port);
    http::request<http::string_body> request{http::verb::post, "/pair", 11};
    request.set(http::field::host, origin);
    request.set(http::field::origin, "http://" + origin);
    request.body() = code;
    request.prepare_payload();
    http::write(stream, request, error);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response, error);
    return error ? 0 : response.result_int();
}

class TheWebRemoteWindow : public ProgramWindow {
  protected:
    // Opens it as the operator does, from REMOTE's context menu.
    WebRemoteWindow& Open() {
        for (const Control::MenuCommand& command :
             Controller().controls.commands.remote.ContextMenu) {
            if (command.text == "Web Remote\u2026") {
                app->Guard().Run(command.run);
            }
        }
        auto* window = app->Window().findChild<WebRemoteWindow*>("WebRemoteWindow");
        EXPECT_NE(window, nullptr);
        return *window;
    }
    template <typename T>
    T& Part(WebRemoteWindow& window, const char* name) {
        T* part = window.findChild<T*>(name);
        EXPECT_NE(part, nullptr) << name;
        return *part;
    }
};

TEST_F(TheWebRemoteWindow, ListensWhereChosenShowsTheCodeToPairWithAndKeepsTheChoice) {
    // An address kept from another network: listed, and said to let that
    // network's devices reach the page.
    WriteSettings({{"WebRemoteAddress", "192.0.2.10:8760"}});
    ASSERT_NO_FATAL_FAILURE(Start());
    WebRemoteWindow& window = Open();
    ASSERT_TRUE(window.isVisible());
    auto& on = Part<QCheckBox>(window, "WebRemoteOn");
    auto& address = Part<QComboBox>(window, "WebRemoteAddress");
    auto& port = Part<QSpinBox>(window, "WebRemotePort");
    auto& reach = Part<QLabel>(window, "WebRemoteReach");
    auto& url = Part<QLabel>(window, "WebRemoteUrl");
    auto& code = Part<QLabel>(window, "WebRemoteCode");
    auto& qr = Part<QrCodeView>(window, "WebRemoteQr");
    EXPECT_FALSE(on.isChecked());
    EXPECT_EQ(address.currentText().toStdString(), "192.0.2.10 (not on this computer now)");
    EXPECT_TRUE(reach.text().startsWith("Phones and computers on the network"))
        << reach.text().toStdString();
    EXPECT_EQ(address.itemText(0).toStdString(), "Loopback: 127.0.0.1");
    EXPECT_TRUE(qr.Text().isEmpty());

    address.setCurrentIndex(0);
    emit address.activated(0);
    EXPECT_TRUE(reach.text().startsWith("Only this computer")) << reach.text().toStdString();
    port.setValue(Port);
    on.click();
    ASSERT_EQ(Controller().web.Status().state, WebStatus::State::On)
        << Controller().web.Status().why;
    ASSERT_TRUE(RunWithin(10000, [&] { return !Controller().web.Status().code.empty(); }));
    const std::string first = Controller().web.Status().code;
    const std::string page = "http://127.0.0.1:" + std::to_string(Port) + "/#code=";
    ASSERT_TRUE(RunWithin(2000, [&] { return code.text().toStdString() == first; }));
    EXPECT_EQ(url.text().toStdString(), page + first);
    EXPECT_EQ(qr.Text().toStdString(), page + first);
    EXPECT_EQ(code.text().size(), 6);
    EXPECT_EQ(dynamic_cast<QLabel&>(View(Controller().controls.webLink)).text().toStdString(),
              "Web: " + first);

    // The code of the fragment pairs once; the window shows the next.
    EXPECT_EQ(Pair("127.0.0.1", Port, url.text().section("#code=", 1).toStdString()), 200U);
    ASSERT_TRUE(RunWithin(5000, [&] { return code.text().toStdString() != first; }));
    EXPECT_EQ(qr.Text().toStdString(), page + code.text().toStdString());
    EXPECT_EQ(Pair("127.0.0.1", Port, first), 403U);

    window.close();
    // The status bar's part opens it again.
    QTest::mouseClick(&View(Controller().controls.webLink), Qt::LeftButton);
    EXPECT_TRUE(window.isVisible());

    Close();
    const QJsonObject kept = ReadSettings();
    EXPECT_EQ(kept.value("WebRemote").toInt(), 1);
    EXPECT_EQ(kept.value("WebRemoteAddress").toString().toStdString(),
              "127.0.0.1:" + std::to_string(Port));
}

}  // namespace
