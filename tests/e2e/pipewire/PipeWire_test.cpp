// SPDX-License-Identifier: GPL-3.0-or-later
// The program on PipeWire's JACK, as on a current Linux desktop: the tests,
// the program and the peer run under pw-jack against a private headless
// PipeWire. The port list and the selectors name the peer's ports by their
// stable names and leave out the program's own; the picked ports carry PLAY
// to the peer and a full time code frame to the window, and their saved
// names open them again at the next start.
#include <QComboBox>
#include <QFile>
#include <QProcess>
#include <QStringList>

#include <string>
#include <vector>

#include "EventLoop.h"
#include "WindowE2e.h"

namespace {

constexpr int DeadlineMs = 20000;
const Bytes DeferredPlay = {0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7};
// 01:02:03.04 at 30 frames per second.
const Bytes FullFrame = {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7};

// The lines under one caption of the port list, up to the next caption.
QStringList Section(const QStringList& lines, const QString& caption) {
    QStringList names;
    for (qsizetype i = lines.indexOf(caption) + 1; i > 0 && i < lines.size(); ++i) {
        if (lines[i] == "MIDI IN:" || lines[i] == "MIDI OUT:") {
            break;
        }
        names.append(lines[i]);
    }
    return names;
}

QStringList Items(const QWidget& selector) {
    QStringList items;
    if (const auto* combo = qobject_cast<const QComboBox*>(&selector)) {
        for (int row = 0; row < combo->count(); ++row) {
            items.append(combo->itemText(row));
        }
    }
    return items;
}

class PortsUnderPipeWire : public WindowE2e {
  protected:
    void SetUp() override {
        WindowE2e::SetUp();
        QFile maps("/proc/self/maps");
        ASSERT_TRUE(maps.open(QIODevice::ReadOnly));
        ASSERT_TRUE(maps.readAll().contains("/pipewire-0.3/jack/libjack.so"))
            << "not run under pw-jack";
    }

    // The program's --list-ports, run under pw-jack.
    QStringList ListedPorts() {
        QProcess program;
        program.start("pw-jack", {KESTRUNE_PROGRAM, "--list-ports"});
        if (!program.waitForFinished(DeadlineMs)) {
            program.kill();
            program.waitForFinished(DeadlineMs);
            ADD_FAILURE() << "--list-ports did not end";
            return {};
        }
        EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
        return QString::fromLocal8Bit(program.readAllStandardOutput()).split('\n');
    }
};

TEST_F(PortsUnderPipeWire, AreListedByStableNamesWithoutTheProgramsOwn) {
    ASSERT_NO_FATAL_FAILURE(StartOnPeer());
    const QString peerIn = QString::fromStdString(peer.InputName());
    const QString peerOut = QString::fromStdString(peer.OutputName());

    const QStringList lines = ListedPorts();
    const QStringList inputs = Section(lines, "MIDI IN:");
    const QStringList outputs = Section(lines, "MIDI OUT:");
    EXPECT_TRUE(inputs.contains(peerOut)) << lines.join('\n').toStdString();
    EXPECT_TRUE(outputs.contains(peerIn)) << lines.join('\n').toStdString();
    EXPECT_TRUE(lines.filter("Kestrune").isEmpty()) << lines.join('\n').toStdString();

    const QStringList inItems = Items(View(Controller().controls.ports.input));
    const QStringList outItems = Items(View(Controller().controls.ports.output));
    EXPECT_TRUE(inItems.filter("Kestrune").isEmpty()) << inItems.join(' ').toStdString();
    EXPECT_TRUE(outItems.filter("Kestrune").isEmpty()) << outItems.join(' ').toStdString();
    EXPECT_TRUE(IsItemOf(ShownPort(Controller().controls.ports.input), peer.OutputName()));
    EXPECT_TRUE(IsItemOf(ShownPort(Controller().controls.ports.output), peer.InputName()));
}

TEST_F(PortsUnderPipeWire, CarryPlayAndTimeCodeWhenPickedAndOpenAgainAtTheNextStart) {
    Start();
    auto* out = qobject_cast<QComboBox*>(&View(Controller().controls.ports.output));
    auto* in = qobject_cast<QComboBox*>(&View(Controller().controls.ports.input));
    ASSERT_NE(out, nullptr);
    ASSERT_NE(in, nullptr);
    PickInList(*out, peer.InputName());
    PickInList(*in, peer.OutputName());
    ASSERT_TRUE(peer.AwaitInputLink());
    ASSERT_TRUE(peer.AwaitOutputLink());

    Click(Controller().controls.transport.play);
    ASSERT_TRUE(AwaitReceived(1));
    EXPECT_EQ(peer.Received(), std::vector<Bytes>{DeferredPlay});
    peer.Send(FullFrame);
    EXPECT_TRUE(RunUntil([&] { return ShownTime() == "01:02:03.04"; })) << ShownTime();

    Close();
    const QJsonObject saved = ReadSettings();
    EXPECT_EQ(saved.value("MidiOut").toString().toStdString(), peer.InputName());
    EXPECT_EQ(saved.value("MidiIn").toString().toStdString(), peer.OutputName());

    Start();
    EXPECT_TRUE(IsItemOf(ShownPort(Controller().controls.ports.output), peer.InputName()))
        << ShownPort(Controller().controls.ports.output);
    EXPECT_TRUE(IsItemOf(ShownPort(Controller().controls.ports.input), peer.OutputName()))
        << ShownPort(Controller().controls.ports.input);
    ASSERT_TRUE(peer.AwaitInputLink()) << "the saved output did not open again";
    ASSERT_TRUE(peer.AwaitOutputLink()) << "the saved input did not open again";
    Click(Controller().controls.transport.play);
    ASSERT_TRUE(AwaitReceived(2));
    EXPECT_EQ(peer.Received(), (std::vector<Bytes>{DeferredPlay, DeferredPlay}));
}

}  // namespace
