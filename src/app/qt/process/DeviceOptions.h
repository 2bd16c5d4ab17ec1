// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's device IDs for one run: --device-id N, the device of
// the transport, locate and record mode messages (0 to 127, 127 for every
// machine), and --arming-device N, the first machine that track arming
// addresses (0 to 124; three machines take it and the next two).
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>

#include <optional>

#include "midi/MmcDevices.h"

class DeviceOptions {
  public:
    DeviceOptions();

    void AddTo(QCommandLineParser& parser) const;
    // Reads the parsed options into chosen; the mistake in one line when a
    // value is no device ID of its range.
    std::optional<QString> Read(const QCommandLineParser& parser, MmcDevicesChosen& chosen) const;

  private:
    QCommandLineOption commands_;
    QCommandLineOption firstArming_;
};
