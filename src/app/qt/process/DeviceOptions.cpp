// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/process/DeviceOptions.h"

namespace {

// The option's value as a device ID of its range; the mistake when it is not.
std::optional<QString> ReadDevice(const QCommandLineParser& parser,
                                  const QCommandLineOption& option, int largest,
                                  std::optional<Byte> (*deviceOf)(long long),
                                  std::optional<Byte>& device) {
    // An option that was not given is no mistake, and device keeps what it held before.
    if (!parser.isSet(option)) {
        return std::nullopt;
    }
    // When the option is repeated, value() gives the last one typed.
    const QString text = parser.value(option);
    bool number = false;
    const long long value = text.toLongLong(&number);
    // Text that is no whole number, or too large for long long, clears number, so deviceOf sees
    // only real numbers and decides the range alone. A refused value leaves device empty.
    device = number ? deviceOf(value) : std::nullopt;
    if (device) {
        return std::nullopt;
    }
    // The user's text is filled in last, so a "%1" typed in it is not taken for a placeholder. For
    // "--device-id 200" the line ends "from 0 to 127, not '200'."
    return QStringLiteral("--%1 takes a device ID from 0 to %2, not '%3'.")
        .arg(option.names().constFirst())
        .arg(largest)
        .arg(text);
}

}  // namespace

DeviceOptions::DeviceOptions()
    : commands_("device-id",
                "Send transport, locate and record mode messages to MMC device ID <N>, 0 to 127 "
                "(127, the default, addresses every machine). Kept for the next runs.",
                "N"),
      firstArming_("arming-device",
                   "Arm tracks on MMC device ID <N>, 0 to 124 (default 0); ADAT arms it and the "
                   "next two. Kept for the next runs.",
                   "N") {}

void DeviceOptions::AddTo(QCommandLineParser& parser) const {
    parser.addOption(commands_);
    parser.addOption(firstArming_);
}

// Stops at the first mistake. If only the arming device is wrong, chosen.commands has already been
// set, so chosen counts only when nothing is returned.
std::optional<QString> DeviceOptions::Read(const QCommandLineParser& parser,
                                           MmcDevicesChosen& chosen) const {
    if (auto mistake = ReadDevice(parser, commands_, midi::LargestDataByte, &CommandsDeviceOf,
                                  chosen.commands)) {
        return mistake;
    }
    return ReadDevice(parser, firstArming_, LargestFirstArmingDevice, &FirstArmingDeviceOf,
                      chosen.firstArming);
}
