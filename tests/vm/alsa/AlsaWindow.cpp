// SPDX-License-Identifier: GPL-3.0-or-later
#include "AlsaWindow.h"

#include "EventLoop.h"

// Starts the window or the program's binary on prepared settings; the port names must be written
// before the start for the window to open them.
void AlsaWindow::StartOn(const std::string& output, const std::string& input) {
    WriteSettings(
        {{"MidiOut", QString::fromStdString(output)}, {"MidiIn", QString::fromStdString(input)}});
    Start();
    ASSERT_TRUE(Controller().output.IsOpen()) << ShownPort(Controller().controls.ports.output);
    ASSERT_TRUE(Controller().input.IsOpen()) << ShownPort(Controller().controls.ports.input);
}

// The peer's record is cumulative, so count includes messages from earlier steps.
bool AlsaWindow::AwaitReceived(std::size_t count) {
    return RunUntil([&] { return peer.Received().size() >= count; });
}

void AlsaWindow::StartProgram(QProcess& program, const QStringList& arguments,
                              QProcessEnvironment environment) const {
    // Replaces any inherited value in this by-value copy, leaving the caller's environment alone.
    environment.insert("XDG_CONFIG_HOME", folder.path());
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    program.setProcessEnvironment(environment);
    // Errors show in the test's own output, while standard output stays readable through the
    // process.
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(KESTRUNE_PROGRAM, arguments);
}
