// SPDX-License-Identifier: GPL-3.0-or-later
// The real program as a process while its JACK server dies under it: early
// in the start, while it joins the server and opens its saved ports ahead,
// or just after it was asked to end, while it closes them. Each run kills
// the server at another moment, a millisecond later than the run before;
// every run must end by itself with status 0.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "PrivateJackServer.h"

namespace {

using std::chrono::milliseconds;

constexpr int Runs = 100;
constexpr const char* PeerIn = "kestrune-peer:in";
constexpr const char* PeerOut = "kestrune-peer:out";

enum class Moment { Start, Exit };

struct Case {
    const char* name;
    Moment moment;
};

// Every thread's stack of a running process, to show where it hangs.
std::string Backtrace(pid_t pid) {
    const std::string file = "/tmp/kestrune-death-backtrace-" + std::to_string(pid);
    RunToEnd({"sh", "-c",
              "gdb -p " + std::to_string(pid) + " -batch -ex 'thread apply all bt' > " + file +
                  " 2>&1"});
    return FileText(file);
}

std::string HowItEnded(int status) {
    if (WIFSIGNALED(status)) {
        return "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return "exit status " + std::to_string(WEXITSTATUS(status));
}

// Whether both peer ports exist and, when linked is set, both are linked to
// some other port, as jack_lsp tells. Asked in a process of its own: a
// client of the test's own could be left in libjack's state of a killed
// server, where its next open or close may hang or crash the test.
bool PeerPorts(bool linked) {
    FILE* lsp = ::popen("jack_lsp -c 2>/dev/null", "r");
    if (lsp == nullptr) {
        return false;
    }
    std::vector<std::string> lines;
    char line[512];
    while (std::fgets(line, sizeof line, lsp) != nullptr) {
        lines.emplace_back(line, std::strcspn(line, "\n"));
    }
    ::pclose(lsp);
    for (const char* name : {PeerIn, PeerOut}) {
        const auto port = std::find(lines.begin(), lines.end(), name);
        // jack_lsp -c indents each connection under its port.
        if (port == lines.end() ||
            (linked && (port + 1 == lines.end() || (port + 1)->rfind("   ", 0) != 0))) {
            return false;
        }
    }
    return true;
}

template <class Done>
bool Within(milliseconds deadline, Done done) {
    const auto giveUp = std::chrono::steady_clock::now() + deadline;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) {
            return false;
        }
        std::this_thread::sleep_for(milliseconds(10));
    }
    return true;
}

class TheProgramOnAJackServerThatDies : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() /
                 ("kestrune-death-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::setenv("LSAN_OPTIONS", "suppressions=" KESTRUNE_LSAN_SUPPRESSIONS, 1);
        ::setenv("KESTRUNE_REPORT_FIRST_PAINT", "1", 1);
        std::ofstream(folder / "KESTRUN.json")
            << R"({"MidiOut": ")" << PeerIn << R"(", "MidiIn": ")" << PeerOut
            << R"(", "Config": 2})";
        jack = std::make_unique<PrivateJackServer>(folder);
    }
    void TearDown() override {
        jack.reset();
        std::filesystem::remove_all(folder);
    }

    // One start of the program with the server killed delay after the start
    // or after the program was asked to end; how the program ended, empty
    // when it ended with status 0.
    std::string RunOnce(Moment moment, milliseconds delay) {
        const std::string log = (folder / "program.log").string();
        std::filesystem::remove(log);
        ChildProcess peer({"sh", "-c", "sleep 600 | exec " KESTRUNE_PEER},
                          (folder / "peer.log").string());
        if (!Within(milliseconds(10000), [] { return PeerPorts(false); })) {
            return "the peer's ports did not come up";
        }
        ChildProcess program({KESTRUNE_PROGRAM}, log);
        // The window is painted once the program takes SIGTERM as the
        // operator's close; before, the signal ends it at once.
        const auto painted = [&] {
            return FileText(log).find("first-paint ") != std::string::npos;
        };
        if (moment == Moment::Start) {
            std::this_thread::sleep_for(delay);
            jack->Kill();
            if (!Within(milliseconds(20000), painted)) {
                jack->Start();
                return "the window was not painted; its output:\n" + FileText(log) +
                       "\nits threads:\n" + Backtrace(program.Pid());
            }
            program.Signal(SIGTERM);
        } else {
            if (!Within(milliseconds(20000), [&] { return painted() && PeerPorts(true); })) {
                return "the program did not link the saved ports";
            }
            program.Signal(SIGTERM);
            std::this_thread::sleep_for(delay);
            jack->Kill();
        }
        const bool ended = program.AwaitEnd(milliseconds(20000));
        jack->Start();
        if (!ended) {
            return "did not end within 20 s; its threads:\n" + Backtrace(program.Pid());
        }
        if (program.Status() == 0) {
            return {};
        }
        return HowItEnded(program.Status()) + "; its output:\n" + FileText(log);
    }

    std::filesystem::path folder;
    std::unique_ptr<PrivateJackServer> jack;
};

TEST_P(TheProgramOnAJackServerThatDies, EndsEveryRunCleanly) {
    int failed = 0;
    for (int run = 0; run < Runs; ++run) {
        const std::string fault = RunOnce(GetParam().moment, milliseconds(run));
        if (!fault.empty()) {
            ++failed;
            ADD_FAILURE() << "server killed " << run << " ms after the "
                          << (GetParam().moment == Moment::Start ? "start" : "end began") << ": "
                          << fault;
        }
    }
    EXPECT_EQ(failed, 0) << "of " << Runs << " runs";
}

INSTANTIATE_TEST_SUITE_P(Moments, TheProgramOnAJackServerThatDies,
                         ::testing::Values(Case{"DuringTheStart", Moment::Start},
                                           Case{"DuringTheExit", Moment::Exit}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
