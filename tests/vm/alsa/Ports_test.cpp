// SPDX-License-Identifier: GPL-3.0-or-later
// The ports of the ALSA sequencer as the program lists and opens them: by
// their stable names, never the program's own, and by the names saved at
// the last run when it starts again.
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "AlsaWindow.h"
#include "EventLoop.h"

namespace {

using Lists = std::map<std::string, std::vector<std::string>>;

// The lines of --list-ports under each caption.
Lists ReadLists(const QString& printed) {
    Lists lists;
    std::string caption;
    for (const QString& line : printed.split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith("MIDI ") && line.endsWith(':')) {
            caption = line.toStdString();
        } else {
            lists[caption].push_back(line.toStdString());
        }
    }
    return lists;
}

bool Holds(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

using AlsaPorts = AlsaWindow;

// The window's own ports are open while the list is printed, so there is
// something of the program's to leave out.
TEST_F(AlsaPorts, AreListedByStableNamesWithoutTheProgramsOwn) {
    ASSERT_NO_FATAL_FAILURE(StartOnPeer());
    const std::vector<std::string> all = peer.AllPorts();
    ASSERT_TRUE(Holds(all, "Kestrune:MidiOut") && Holds(all, "Kestrune:MidiIn"));

    QProcess program;
    StartProgram(program, {"--list-ports"});
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
    const QString printed = QString::fromUtf8(program.readAllStandardOutput());
    Lists lists = ReadLists(printed);
    const std::vector<std::string>& in = lists["MIDI IN:"];
    const std::vector<std::string>& out = lists["MIDI OUT:"];
    for (const std::string& both : {RawDevicePort, std::string("Virtual Raw MIDI 0-3:VirMIDI 0-3"),
                                    std::string("Midi Through:Midi Through Port-0")}) {
        EXPECT_TRUE(Holds(in, both)) << both << " missing in\n" << printed.toStdString();
        EXPECT_TRUE(Holds(out, both)) << both << " missing in\n" << printed.toStdString();
    }
    EXPECT_TRUE(Holds(in, peer.OutputName())) << printed.toStdString();
    EXPECT_TRUE(Holds(out, peer.InputName())) << printed.toStdString();
    EXPECT_FALSE(Holds(in, peer.InputName())) << printed.toStdString();
    EXPECT_FALSE(Holds(out, peer.OutputName())) << printed.toStdString();
    const QRegularExpression address(" [0-9]+:[0-9]+$");
    for (const auto& [caption, names] : lists) {
        EXPECT_FALSE(caption.empty()) << "a line before the first caption:\n"
                                      << printed.toStdString();
        for (const std::string& name : names) {
            EXPECT_NE(name.rfind("Kestrune", 0), 0U) << name;
            EXPECT_FALSE(address.match(QString::fromStdString(name)).hasMatch()) << name;
        }
    }
}

// The ports picked in the window are saved when it closes; the binary,
// started on that settings file, opens them by themselves.
TEST_F(AlsaPorts, AreReopenedByTheirSavedNamesAtTheNextStart) {
    Start();
    auto* output = qobject_cast<QComboBox*>(&View(Controller().controls.ports.output));
    auto* input = qobject_cast<QComboBox*>(&View(Controller().controls.ports.input));
    ASSERT_NE(output, nullptr);
    ASSERT_NE(input, nullptr);
    PickInList(*output, peer.InputName());
    PickInList(*input, peer.OutputName());
    ASSERT_TRUE(
        RunUntil([&] { return Controller().output.IsOpen() && Controller().input.IsOpen(); }));
    Close();
    ASSERT_TRUE(RunUntil([&] { return peer.InputConnections().empty(); }));

    // The first paint comes once the program closes on SIGTERM as the
    // operator would close it, saving the settings.
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("KESTRUNE_REPORT_FIRST_PAINT", "1");
    StartProgram(program, {}, environment);
    ASSERT_TRUE(program.waitForStarted());
    EXPECT_TRUE(RunUntil([&] {
        return peer.InputConnections() == std::vector<std::string>{"Kestrune:MidiOut"} &&
               peer.OutputConnections() == std::vector<std::string>{"Kestrune:MidiIn"};
    })) << "connected: in "
        << peer.InputConnections().size() << ", out " << peer.OutputConnections().size();
    ASSERT_TRUE(RunUntil([&] { return program.readAllStandardOutput().contains("first-paint"); }));
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(60000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), 0);
}

}  // namespace
