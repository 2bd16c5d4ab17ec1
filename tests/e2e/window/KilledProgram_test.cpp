// SPDX-License-Identifier: GPL-3.0-or-later
// A program killed with SIGKILL one second after the operator's changes
// keeps them: a captured memory, its name, the device IDs and a phone's
// pairing are all there at the next start. The killed program is this test
// binary run again on the same settings file, with the real window, web
// server and settings file, killing itself once the changes are made.
#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>

#include <unistd.h>
#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "EventLoop.h"
#include "ProgramWindow.h"

namespace {

namespace beast = boost::beast;
namespace http = beast::http;

// Set in the run that makes the changes and is killed: its settings folder.
const char* const ChangesHome = "KESTRUNE_KILLED_CHANGES_HOME";

// Pairs with the code on the default address; the HTTP status.
unsigned Pair(const std::string& code) {
    boost::asio::io_context io;
    beast::tcp_stream stream(io);
    const std::string host = "127.0.0.1:" + std::to_string(WebAddress::DefaultPort);
    stream.connect({boost::asio::ip::make_address("127.0.0.1"), WebAddress::DefaultPort});
    http::request<http::string_body> request{http::verb::post, "/pair", 11};
    request.set(http::field::host, host);
    request.set(http::field::origin, "http://" + host);
    request.body() = code;
    request.prepare_payload();
    beast::error_code error;
    http::write(stream, request, error);
    beast::flat_buffer buffer;
    http::response<http::string_body> response;
    http::read(stream, buffer, response, error);
    return error ? 0U : response.result_int();
}

// The JACK servers of the name this process's own server has that another
// process started: a killed run's server, had it outlived its run.
int ServersLeftByOthers() {
    const std::string name = std::getenv("JACK_DEFAULT_SERVER");
    int count = 0;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        std::ifstream cmdline(entry.path() / "cmdline");
        std::string text((std::istreambuf_iterator<char>(cmdline)), {});
        if (text.rfind(std::string("jackd\0", 6), 0) != 0 ||
            text.find(std::string("\0", 1) + name + std::string("\0", 1)) == std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string statText((std::istreambuf_iterator<char>(stat)), {});
        const auto end = statText.rfind(") ");
        if (end == std::string::npos) {
            continue;
        }
        int parent = 0;
        char state = 0;
        if (std::sscanf(statText.c_str() + end + 2, "%c %d", &state, &parent) == 2 &&
            state != 'Z' && parent != ::getpid()) {
            ++count;
        }
    }
    return count;
}

using TheKilledProgram = ProgramWindow;

// Only as the run the test below starts: makes the changes, waits a second
// and kills itself, so that nothing of the end runs.
TEST_F(TheKilledProgram, MakesTheChangesThenIsKilled) {
    const char* home = std::getenv(ChangesHome);
    if (home == nullptr) {
        GTEST_SKIP() << "run by KeepsWhatWasChangedASecondBeforeItWasKilled";
    }
    ASSERT_EQ(::setenv("XDG_CONFIG_HOME", home, 1), 0);
    Start();
    Controller().web.Toggle();
    ASSERT_EQ(Controller().web.Status().state, WebStatus::State::On);
    ASSERT_TRUE(RunUntil([this] { return !Controller().web.Status().code.empty(); }));
    const std::string code = Controller().web.Status().code;
    ASSERT_EQ(Pair(code), 200U);
    ASSERT_TRUE(RunUntil([&] { return Controller().web.Status().code != code; }));

    Controller().model.SetPosition(TimecodePosition{1, 2, 3, 4});
    Click(Controller().controls.locates.capture[2]);
    Controller().locates.SetName(2, "Chorus");
    Controller().recorder.SetDevices({0x05, 0x10});
    RunWithin(1000, [] { return false; });
    std::raise(SIGKILL);
}

TEST_F(TheKilledProgram, KeepsWhatWasChangedASecondBeforeItWasKilled) {
    if (std::getenv(ChangesHome) != nullptr) {
        GTEST_SKIP() << "the run that is killed";
    }
    QProcess changes;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(ChangesHome, folder.path());
    changes.setProcessEnvironment(environment);
    changes.setProcessChannelMode(QProcess::ForwardedChannels);
    changes.start(QCoreApplication::applicationFilePath(),
                  {"--gtest_filter=TheKilledProgram.MakesTheChangesThenIsKilled"});
    ASSERT_TRUE(changes.waitForFinished(60000));
    ASSERT_EQ(changes.exitStatus(), QProcess::CrashExit) << "it was not killed";
    EXPECT_TRUE(RunUntil([] { return ServersLeftByOthers() == 0; }))
        << "the killed run's JACK server lives on";

    Start();
    EXPECT_EQ(Controller().controls.locates.memories[2].Text(), "01:02:03.04");
    EXPECT_EQ(Controller().locates.Name(2), "Chorus");
    EXPECT_EQ(Controller().recorder.Devices(), (MmcDevices{0x05, 0x10}));
    EXPECT_EQ(Controller().web.Status().state, WebStatus::State::On);
    EXPECT_FALSE(ReadSettings().value("WebRemoteTokenDigests").toString().isEmpty())
        << "no pairing kept";
}

}  // namespace
