// SPDX-License-Identifier: GPL-3.0-or-later
// The program's command line. It is read before any Qt application object
// exists, so that the requests that need no window (help, version, the port
// list, a close of the running program, a mistake) are answered without a
// display. Qt's own options, such as
// -platform or -style, are recognised and left for the application object.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

#include "app/qt/process/DeviceOptions.h"
#include "web/WebAddress.h"

class CommandLine {
  public:
    enum class Request { Window, Help, Version, ListPorts, CloseRunning, Mistake };

    // arguments: the whole command line, the program's name first.
    explicit CommandLine(const QStringList& arguments);

    Request Asked() const { return request_; }
    // For Mistake: what is wrong, in one line.
    QString Mistake() const { return mistake_; }
    // For Window: the device IDs asked for this run.
    const MmcDevicesChosen& Devices() const { return devices_; }
    // For Window: where --web-remote asks the web remote to listen this run.
    const std::optional<WebAddress>& WebRemote() const { return webRemote_; }
    // The options and what they do. Needs a Qt application object.
    QString Help() const { return parser_.helpText(); }
    // The value of Qt's -platform option; empty when not given.
    QString Platform() const { return parser_.value(QStringLiteral("platform")); }

  private:
    QCommandLineParser parser_;
    QCommandLineOption help_;
    QCommandLineOption version_;
    QCommandLineOption listPorts_;
    QCommandLineOption closeRunning_;
    DeviceOptions deviceOptions_;
    QCommandLineOption webRemoteOption_;
    MmcDevicesChosen devices_;
    std::optional<WebAddress> webRemote_;
    Request request_ = Request::Window;
    QString mistake_;
};

// Answers a request that needs no window, printing on stdout or stderr, and
// returns the exit status: 0, 2 for a mistake, or CloseRunning's. Returns nothing when the
// window is to be started, with the device IDs asked for it in devices and
// the web remote's address in webRemote; Qt
// then cannot end the program with its abort for a missing display (see
// PlatformStartGuard.h).
std::optional<int> AnswerCommandLine(int argc, char** argv, MmcDevicesChosen* devices = nullptr,
                                     std::optional<WebAddress>* webRemote = nullptr);
