// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/process/CommandLine.h"

#include <QCoreApplication>

#include <cstdio>
#include <string>
#include <vector>

#include "app/qt/adapters/SystemInstanceClaim.h"
#include "app/qt/process/CloseRunning.h"
#include "app/qt/process/PlatformStartGuard.h"
#include "midi/adapters/MachineMidiSystem.h"
#include "settings/SettingsPath.h"

namespace {

// The options that QGuiApplication and QApplication take out of the command
// line themselves, and whether each takes a value.
struct QtOption {
    const char* name;
    // The parser has to know this: without it the second word of "-style fusion" would count as a
    // positional argument and be refused.
    bool takesValue;
};
constexpr QtOption QtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},
    {"display", true},         {"geometry", true},
    {"style", true},           {"stylesheet", true},
    {"qmljsdebugger", true},   {"reverse", false},
    {"widgetcount", false},    {"nograb", false},
    {"dograb", false},         {"sync", false},
};

// The name an option was typed with, dashes included and a joined value
// left out: "--style" for "--style=fusion".
QString TypedName(const QString& argument) {
    // Without a '=' indexOf gives -1, and left(-1) returns the whole argument.
    return argument.left(argument.indexOf('='));
}

// The parser names an option without its dashes ('bogus'); the user reads
// it back as typed ('--bogus').
QString AsTyped(const QString& error, const QStringList& arguments) {
    // The name is taken from between the first two quotes of the message; a message without such a
    // pair is returned unchanged.
    const qsizetype open = error.indexOf('\'');
    const qsizetype close = error.indexOf('\'', open + 1);
    if (open < 0 || close < 0) {
        return error;
    }
    const QString name = error.mid(open + 1, close - open - 1);
    // Skips the program's name; the first argument that matches decides how many dashes are shown.
    for (const QString& argument : arguments.mid(1)) {
        const QString typed = TypedName(argument);
        if (typed.startsWith('-') &&
            QStringView(typed).mid(typed.startsWith("--") ? 2 : 1) == name) {
            // Both quotes are kept: the left part ends with the opening one and the rest starts at
            // the closing one, so 'bogus' becomes '--bogus'.
            return error.left(open + 1) + typed + error.mid(close);
        }
    }
    return error;
}

// Written by length and not as a format, so a percent sign in a user's argument is printed as it
// is.
void Print(std::FILE* stream, const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream);
}

// One name a line under each selector's caption, as the window shows them.
void ListPorts() {
    const std::unique_ptr<MidiSystem> midi = MakeListingMidiSystem("Kestrune");
    const auto printAll = [](const char* caption, const std::vector<std::string>& names) {
        // The caption is printed even when the list is empty, so a caption with nothing under it
        // means no ports of that kind.
        std::printf("%s\n", caption);
        for (const std::string& name : names) {
            std::printf("%s\n", name.c_str());
        }
    };
    printAll("MIDI IN:", midi->InputNames());
    printAll("MIDI OUT:", midi->OutputNames());
}

}  // namespace

// Registers every option, parses once, and settles on a single request. Nothing is printed or
// ended here; the outcome is kept for AnswerCommandLine to act on.
CommandLine::CommandLine(const QStringList& arguments)
    : help_(QStringList{"h", "help"}, "Show these options and exit."),
      version_(QStringList{"v", "version"}, "Show the program's version and exit."),
      listPorts_("list-ports",
                 "List the MIDI ports that the MIDI IN and MIDI OUT selectors offer, one name a "
                 "line under each caption, and exit. Needs no display."),
      closeRunning_("close-running",
                    "Ask the Kestrune running with this user's settings to close, as an "
                    "installer does before it replaces the program's files; wait up to 5 "
                    "seconds for it to end. Exit status 0 once none runs, 4 while one still "
                    "does."),
      webRemoteOption_("web-remote",
                       "Turn the web remote on for this run, listening on [ADDRESS:]PORT (on "
                       "127.0.0.1, this computer only, without an ADDRESS).",
                       "[ADDRESS:]PORT") {
    parser_.setApplicationDescription(
        "Remote control for multitrack recorders over MIDI Machine Control.\n"
        "Qt's own options, such as -platform and -style, are accepted as well."
    // The files the program reads and writes, and where the installation
    // puts the operator's guide; the manual page's FILES tells them in full.
#if defined(_WIN32)
        "\n\nThe settings: %APPDATA%\\Kestrune\\KESTRUN.json"
        "\nThe guide (F1): doc\\guide.html in the program's folder"
#else
        "\n\nThe settings: $XDG_CONFIG_HOME/KESTRUN.json (~/.config/KESTRUN.json when unset)"
        "\nWhat keeps a second start out: $XDG_RUNTIME_DIR/kestrune-*.lock and .socket"
        " (beside the settings file when that folder is not the user's own)"
#if defined(KESTRUNE_GUIDE)
        "\nThe guide (F1): " KESTRUNE_GUIDE
#endif
        "\nThe manual page: man kestrune"
#endif
    );
    // Qt's options are words after a single dash (-platform); ours may take
    // one or two.
    parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser_.addOption(help_);
    parser_.addOption(version_);
    parser_.addOption(listPorts_);
    parser_.addOption(closeRunning_);
    // These options are declared here and read back by deviceOptions_.Read after the parse, so
    // both calls must use the same parser.
    deviceOptions_.AddTo(parser_);
    parser_.addOption(webRemoteOption_);
    for (const QtOption& qt : QtOptions) {
        QCommandLineOption option(QString::fromLatin1(qt.name));
        if (qt.takesValue) {
            // A value name is what makes the parser expect a value for the option.
            option.setValueName(QStringLiteral("value"));
        }
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser_.addOption(option);
    }

    // parse, unlike process, reports an error instead of ending the program. The order of the
    // chain is the precedence: mistakes come before requests, so "--help stray" is a mistake, and
    // among the requests "--version --list-ports" gives the version. When no branch is taken,
    // request_ keeps its initial value.
    if (!parser_.parse(arguments)) {
        request_ = Request::Mistake;
        mistake_ = AsTyped(parser_.errorText(), arguments);
    } else if (!parser_.positionalArguments().isEmpty()) {
        request_ = Request::Mistake;
        // Only the first stray argument is named, even when there are several.
        mistake_ =
            QStringLiteral("Unexpected argument '%1'.").arg(parser_.positionalArguments()[0]);
    } else if (const auto mistake = deviceOptions_.Read(parser_, devices_)) {
        request_ = Request::Mistake;
        mistake_ = *mistake;
    } else if (parser_.isSet(webRemoteOption_) &&
               !(webRemote_ = ParseWebAddress(parser_.value(webRemoteOption_).toStdString()))) {
        // The condition above also stores the parsed address in webRemote_. With a valid address
        // it is false, so the tests below still run and --help or --version is honoured beside
        // --web-remote.
        request_ = Request::Mistake;
        mistake_ = QStringLiteral(
                       "--web-remote takes [ADDRESS:]PORT, an IPv4 address or an IPv6 one in "
                       "brackets and a port from 1 to 65535, not '%1'.")
                       .arg(parser_.value(webRemoteOption_));
    } else if (parser_.isSet(help_)) {
        request_ = Request::Help;
    } else if (parser_.isSet(version_)) {
        request_ = Request::Version;
    } else if (parser_.isSet(listPorts_)) {
        request_ = Request::ListPorts;
    } else if (parser_.isSet(closeRunning_)) {
        request_ = Request::CloseRunning;
    }
}

// Returns the exit status when the command line has been dealt with here, or nothing when the
// caller should go on to open the window. Either pointer may be null when the caller has no use
// for that value; both targets are written only for a window start and are left untouched
// otherwise.
std::optional<int> AnswerCommandLine(int argc, char** argv, MmcDevicesChosen* devices,
                                     std::optional<WebAddress>* webRemote) {
    // The usual start, with nothing after the program's name, asks for the
    // window as it is: no parser and options are built for it.
    if (argc <= 1) {
        if (devices != nullptr) {
            *devices = MmcDevicesChosen{};
        }
        // Cleared rather than left alone, so that a value the caller had there before does not
        // pass for an option given on this run.
        if (webRemote != nullptr) {
            webRemote->reset();
        }
        // An empty name stands for no -platform option. The guard runs only on the two paths that
        // lead to a window, so the other requests do not pass through it.
        GuardPlatformStart(QString());
        return std::nullopt;
    }
    QStringList arguments;
    // Starts at 0 because the parser takes the first element as the program's name and does not
    // read it as an option.
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    const CommandLine commandLine(arguments);
    switch (commandLine.Asked()) {
        case CommandLine::Request::Window:
            if (devices != nullptr) {
                *devices = commandLine.Devices();
            }
            if (webRemote != nullptr) {
                *webRemote = commandLine.WebRemote();
            }
            GuardPlatformStart(commandLine.Platform());
            return std::nullopt;
        case CommandLine::Request::Help: {
            // Qt allows one application object at a time, so this one is confined to the block and
            // gone when the function returns. The window path creates none, which leaves that to
            // the caller.
            const QCoreApplication forTheUsageLine(argc, argv);
            Print(stdout, commandLine.Help());
            return 0;
        }
        case CommandLine::Request::Version:
            std::printf("kestrune %s\n", KESTRUNE_VERSION);
            return 0;
        case CommandLine::Request::ListPorts:
            ListPorts();
            return 0;
        case CommandLine::Request::CloseRunning: {
            const std::filesystem::path settings = DefaultSettingsPath();
            // The reference to settings is good because CloseRunning calls the lambda only while
            // it runs. The five seconds and the statuses 0 and 4 are also stated in the help text
            // of --close-running, so they have to change together.
            return CloseRunning([&settings] { return MakeInstanceClaim(settings); }, settings,
                                std::chrono::seconds(5));
        }
        case CommandLine::Request::Mistake:
            Print(stderr, QStringLiteral("kestrune: %1\nTry 'kestrune --help' for the options.\n")
                              .arg(commandLine.Mistake()));
            // Differs from 0 and from StillRunningStatus, so a script can tell a mistyped command
            // from the outcome of --close-running.
            return 2;
    }
    // Each case above returns, so this is reached only by a value that has no case.
    return 2;
}
