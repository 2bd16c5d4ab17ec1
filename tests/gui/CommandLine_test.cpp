// SPDX-License-Identifier: GPL-3.0-or-later
// What the command line asks for: the program's own options in their short
// and long forms, Qt's options (with their values) left for Qt, and every
// other word a mistake.
#include <gtest/gtest.h>

#include <QStringList>

#include <ostream>
#include <string>

#include "app/qt/process/CommandLine.h"

namespace {

using Request = CommandLine::Request;

struct Case {
    const char* name;
    QStringList arguments;
    Request request;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.arguments.join(' ').toStdString();
}

class CommandLineRequest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineRequest, IsTheOneAskedFor) {
    const CommandLine commandLine(QStringList{"kestrune"} + GetParam().arguments);
    EXPECT_EQ(commandLine.Asked(), GetParam().request) << commandLine.Mistake().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineRequest,
    ::testing::Values(
        Case{"Nothing", {}, Request::Window}, Case{"ShortHelp", {"-h"}, Request::Help},
        Case{"LongHelp", {"--help"}, Request::Help},
        Case{"SingleDashHelp", {"-help"}, Request::Help},
        Case{"ShortVersion", {"-v"}, Request::Version},
        Case{"LongVersion", {"--version"}, Request::Version},
        Case{"ListPorts", {"--list-ports"}, Request::ListPorts},
        Case{"CloseRunning", {"--close-running"}, Request::CloseRunning},
        // Qt's options, and the word after those that take a value.
        Case{"QtPlatform", {"-platform", "offscreen"}, Request::Window},
        Case{"QtPlatformTwoDashes", {"--platform", "offscreen"}, Request::Window},
        Case{"QtStyleAndFlag", {"-style", "fusion", "-reverse"}, Request::Window},
        Case{"QtStyleJoined", {"-style=fusion"}, Request::Window},
        Case{"QtGeometryAndDisplay",
             {"-qwindowgeometry", "400x300+0+0", "-display", ":1"},
             Request::Window},
        Case{"QtOptionThenListPorts",
             {"-platform", "offscreen", "--list-ports"},
             Request::ListPorts},
        Case{"ListPortsThenQtOption", {"--list-ports", "-platform", "xcb"}, Request::ListPorts},
        // Anything else.
        Case{"UnknownLongOption", {"--bogus"}, Request::Mistake},
        Case{"UnknownShortOption", {"-x"}, Request::Mistake},
        Case{"StrayWord", {"extra"}, Request::Mistake},
        Case{"QtOptionWithoutValue", {"-platform"}, Request::Mistake},
        Case{"ListPortsThenStrayWord", {"--list-ports", "extra"}, Request::Mistake},
        Case{"HelpThenUnknownOption", {"--help", "--bogus"}, Request::Mistake},
        Case{"VersionWithValue", {"--version=1"}, Request::Mistake}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CommandLineMistake, QuotesTheWordAsTyped) {
    const struct {
        QStringList arguments;
        const char* mistake;
    } cases[] = {
        {{"--bogus"}, "Unknown option '--bogus'."},
        {{"-bogus"}, "Unknown option '-bogus'."},
        {{"-x"}, "Unknown option '-x'."},
        {{"--bogus=1"}, "Unknown option '--bogus'."},
        {{"-platform", "xcb", "stray"}, "Unexpected argument 'stray'."},
        {{"--version=1"}, "Unexpected value after '--version'."},
        {{"-style"}, "Missing value after '-style'."},
    };
    for (const auto& [arguments, mistake] : cases) {
        EXPECT_EQ(CommandLine(QStringList{"kestrune"} + arguments).Mistake().toStdString(),
                  mistake);
    }
}

TEST(CommandLinePlatform, IsTheValueOfQtsPlatformOption) {
    EXPECT_EQ(CommandLine({"kestrune", "-platform", "bogus"}).Platform(), "bogus");
    EXPECT_EQ(CommandLine({"kestrune", "--platform=xcb"}).Platform(), "xcb");
    EXPECT_EQ(CommandLine({"kestrune", "-style", "fusion"}).Platform(), "");
}

TEST(CommandLineHelp, ShowsTheProgramsOptionsAndNotQtsOwn) {
    const QString help = CommandLine({"kestrune"}).Help();
    for (const char* option : {"--help", "--version", "--list-ports", "--close-running"}) {
        EXPECT_TRUE(help.contains(option)) << option;
    }
    EXPECT_FALSE(help.contains("-qwindowgeometry"));
    // The files, as the manual page and the guide name them.
#if defined(_WIN32)
    for (const char* place : {"%APPDATA%\\Kestrune\\KESTRUN.json", "doc\\guide.html"}) {
#else
    for (const char* place :
         {"$XDG_CONFIG_HOME/KESTRUN.json", "~/.config/KESTRUN.json",
          "$XDG_RUNTIME_DIR/kestrune-*.lock", "/share/doc/kestrune/guide.html", "man kestrune"}) {
#endif
        EXPECT_TRUE(help.contains(place)) << place << " is not in " << help.toStdString();
    }
}

TEST(CommandLineWebRemote, TurnsItOnForTheRunOnTheLoopbackUnlessAnAddressIsGiven) {
    EXPECT_EQ(CommandLine({"kestrune"}).WebRemote(), std::nullopt);
    EXPECT_EQ(CommandLine({"kestrune", "--web-remote", "8080"}).WebRemote(),
              (WebAddress{"127.0.0.1", 8080}));
    EXPECT_EQ(CommandLine({"kestrune", "--web-remote=192.168.1.2:80"}).WebRemote(),
              (WebAddress{"192.168.1.2", 80}));
    for (const char* wrong : {"0", "host:80", "80000", ""}) {
        const CommandLine line({"kestrune", "--web-remote", wrong});
        EXPECT_EQ(line.Asked(), CommandLine::Request::Mistake) << wrong;
        EXPECT_TRUE(line.Mistake().contains("--web-remote")) << wrong;
    }
    EXPECT_TRUE(CommandLine({"kestrune"}).Help().contains("--web-remote"));
}

}  // namespace
