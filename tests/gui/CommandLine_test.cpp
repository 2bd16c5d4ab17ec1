// SPDX-License-Identifier: GPL-3.0-or-later
// What the command line asks for: the program's own options in their short
// and long forms, Qt's options (with their values) left for Qt, and every
// other word a mistake.
#include <gtest/gtest.h>

#include <QStringList>

#include <ostream>

#include "app/qt/CommandLine.h"

namespace {

using Request = CommandLine::Request;

struct Case {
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
    ::testing::Values(Case{{}, Request::Window}, Case{{"-h"}, Request::Help},
                      Case{{"--help"}, Request::Help}, Case{{"-help"}, Request::Help},
                      Case{{"-v"}, Request::Version}, Case{{"--version"}, Request::Version},
                      Case{{"--list-ports"}, Request::ListPorts},
                      // Qt's options, and the word after those that take a value.
                      Case{{"-platform", "offscreen"}, Request::Window},
                      Case{{"--platform", "offscreen"}, Request::Window},
                      Case{{"-style", "fusion", "-reverse"}, Request::Window},
                      Case{{"-style=fusion"}, Request::Window},
                      Case{{"-qwindowgeometry", "400x300+0+0", "-display", ":1"}, Request::Window},
                      Case{{"-platform", "offscreen", "--list-ports"}, Request::ListPorts},
                      Case{{"--list-ports", "-platform", "xcb"}, Request::ListPorts},
                      // Anything else.
                      Case{{"--bogus"}, Request::Mistake}, Case{{"-x"}, Request::Mistake},
                      Case{{"extra"}, Request::Mistake}, Case{{"-platform"}, Request::Mistake},
                      Case{{"--list-ports", "extra"}, Request::Mistake},
                      Case{{"--help", "--bogus"}, Request::Mistake},
                      Case{{"--version=1"}, Request::Mistake}));

TEST(CommandLineMistake, NamesTheWordThatIsWrong) {
    EXPECT_TRUE(CommandLine({"kestrune", "--bogus"}).Mistake().contains("bogus"));
    EXPECT_TRUE(CommandLine({"kestrune", "-platform", "xcb", "stray"}).Mistake().contains("stray"));
}

TEST(CommandLineHelp, ShowsTheProgramsOptionsAndNotQtsOwn) {
    const QString help = CommandLine({"kestrune"}).Help();
    for (const char* option : {"--help", "--version", "--list-ports"}) {
        EXPECT_TRUE(help.contains(option)) << option;
    }
    EXPECT_FALSE(help.contains("-qwindowgeometry"));
}

}  // namespace
