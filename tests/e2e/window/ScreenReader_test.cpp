// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a screen reader sees it over AT-SPI: the real program as a
// process on a private X server, with a private session bus on which D-Bus
// starts the accessibility bus and its registry (at-spi-bus-launcher,
// at-spi2-registryd) when the program first asks for them. A reader in
// Python (read-accessible-tree.py) walks the program's accessible tree,
// presses buttons and listens to its events as a screen reader does.
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "JackPeer.h"
#include "PrivateScreen.h"

namespace {

// Runs an X server, a session bus, the program and a Python reader as separate processes, then
// checks the tree and events the reader reports. The fixture starts the first two and prepares the
// environment that points later processes at them; each test then starts the program on the JACK
// peer's ports before any reader runs. The reader prints JSON, which becomes a flat list of nodes
// that the tests search by name or by depth. Time code reaches the program only through the peer,
// so what the reader finds has passed through the whole program. The constant bounds each single
// wait, not a whole test.
constexpr int DeadlineMs = 20000;

// Must be called before start(), because the modifier runs in the child between fork and exec. The
// kernel then kills the child when its parent dies, so a crashed test that never reaches TearDown
// leaves no such process behind.
void DieWithTest(QProcess& process) {
    process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
}

// Reads one line from a starting process; empty when none comes in time.
QString FirstLine(QProcess& process) {
    while (!process.canReadLine()) {
        // A chunk may hold only part of a line, hence the loop; every chunk starts a new deadline.
        // Whatever follows the first line stays buffered in the process for later reads.
        if (!process.waitForReadyRead(DeadlineMs)) {
            return {};
        }
    }
    return QString::fromUtf8(process.readLine()).trimmed();
}

// One object of the accessible tree as the reader printed it.
struct Node {
    int depth = 0;
    std::string role;
    std::string name;
    std::string description;
    // Unset when the reader gave no string for it, which keeps "has no text" apart from "has an
    // empty text".
    std::optional<std::string> text;
    std::vector<std::string> labelledBy;
};

// An object that told it took the focus.
struct Focused {
    std::string name;
    std::string role;
    bool checked = false;
    bool operator==(const Focused&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Focused& f) {
    return out << f.name << " (" << f.role << (f.checked ? ", checked)" : ")");
}

struct Reading {
    std::vector<Node> nodes;
    std::vector<Focused> focused;
    // With --hold: the longest the key may have been down.
    double heldSeconds = 0;
    // Object events heard from the program, by type.
    QJsonObject events;

    // Returns the first match in tree order, so an object that shares its name with a descendant
    // is found before it. The pointer leads into nodes and lasts no longer than this Reading.
    const Node* Named(const std::string& name) const {
        for (const Node& node : nodes) {
            if (node.name == name) {
                return &node;
            }
        }
        return nullptr;
    }

    // The objects one level below the node, in order.
    std::vector<const Node*> ChildrenOf(const Node& parent) const {
        std::vector<const Node*> found;
        // The parent's index comes from its address, so it must be an element of this Reading's
        // own nodes and not a copy.
        const auto start = nodes.begin() + (&parent - nodes.data()) + 1;
        // A subtree is the run of deeper nodes right after its parent. With depths 1, 2, 3, 2, 1
        // the first node gets both nodes of depth 2; the 3 is skipped as a grandchild and the last
        // 1 ends the walk.
        for (auto it = start; it != nodes.end() && it->depth > parent.depth; ++it) {
            if (it->depth == parent.depth + 1) {
                found.push_back(&*it);
            }
        }
        return found;
    }
};

Reading Parse(const QByteArray& json) {
    const QJsonObject top = QJsonDocument::fromJson(json).object();
    Reading reading;
    reading.events = top.value("events").toObject();
    reading.heldSeconds = top.value("heldSeconds").toDouble();
    for (const QJsonValue& value : top.value("focused").toArray()) {
        const QJsonObject o = value.toObject();
        reading.focused.push_back({o.value("name").toString().toStdString(),
                                   o.value("role").toString().toStdString(),
                                   o.value("checked").toBool()});
    }
    for (const QJsonValue& value : top.value("nodes").toArray()) {
        const QJsonObject o = value.toObject();
        Node node;
        node.depth = o.value("depth").toInt();
        node.role = o.value("role").toString().toStdString();
        node.name = o.value("name").toString().toStdString();
        node.description = o.value("description").toString().toStdString();
        if (o.value("text").isString()) {
            node.text = o.value("text").toString().toStdString();
        }
        for (const QJsonValue& label : o.value("labelledBy").toArray()) {
            node.labelledBy.push_back(label.toString().toStdString());
        }
        reading.nodes.push_back(node);
    }
    return reading;
}

// The quarter frames of one time code frame, pieces 0 to 7, at 30 frames/s.
std::vector<Bytes> QuarterFrames(int hours, int minutes, int seconds, int frames) {
    const int fields[] = {frames, seconds, minutes, hours};
    std::vector<Bytes> pieces;
    for (int piece = 0; piece < 8; ++piece) {
        const int field = fields[piece / 2];
        // Even pieces carry a field's low four bits, odd ones the rest. For 01:02:03.14 the data
        // bytes are 0E 10 23 30 42 50 61 76.
        const int nibble = piece % 2 == 0 ? field & 0x0F : field >> 4;
        // Piece 7 shares its nibble with the rate: hours up to 23 need just its lowest bit, and
        // 0x06 sets the two bits above it to 30 frames/s.
        const int rate = piece == 7 ? 0x06 : 0;
        pieces.push_back({0xF1, static_cast<std::uint8_t>(piece << 4 | nibble | rate)});
    }
    return pieces;
}

class TheRunningWindowToAScreenReader : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkdir("runtime"));
        ASSERT_TRUE(QFile::setPermissions(folder.filePath("runtime"),
                                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        ASSERT_NO_FATAL_FAILURE(screen.Start(800, 600));

        // The bus starts the accessibility bus's launcher with its own
        // environment, and the launcher puts the bus's socket in the runtime
        // folder, or without one in ~/.cache/at-spi, where every run of the
        // machine would find it: the folders are the test's own. The
        // registry it starts types the reader's keys on the test's display.
        environment = QProcessEnvironment::systemEnvironment();
        environment.insert("DISPLAY", screen.Display());
        environment.insert("XDG_RUNTIME_DIR", folder.filePath("runtime"));
        environment.insert("XDG_CACHE_HOME", folder.filePath("cache"));
        environment.remove("AT_SPI_BUS_ADDRESS");
        DieWithTest(bus);
        bus.setProcessEnvironment(environment);
        bus.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        bus.start("dbus-daemon", {"--session", "--nofork", "--nopidfile", "--print-address=1",
                                  "--address=unix:path=" + folder.filePath("runtime/bus")});
        ASSERT_TRUE(bus.waitForStarted(DeadlineMs)) << "dbus-daemon does not start";
        const QString address = FirstLine(bus);
        ASSERT_FALSE(address.isEmpty()) << "dbus-daemon names no address";
        environment.insert("DBUS_SESSION_BUS_ADDRESS", address);
    }

    void TearDown() override {
        for (QProcess* process : {&program, &bus}) {
            process->kill();
            process->waitForFinished(DeadlineMs);
        }
        screen.Stop();
    }

    // Starts the program on the peer's ports with its accessibility bridge
    // on, and waits until both ports are linked.
    void StartOnPeer() {
        QFile settings(folder.filePath("KESTRUN.json"));
        ASSERT_TRUE(settings.open(QIODevice::WriteOnly));
        settings.write(
            QJsonDocument(QJsonObject{{"MidiOut", QString::fromStdString(peer.InputName())},
                                      {"MidiIn", QString::fromStdString(peer.OutputName())}})
                .toJson());
        settings.close();
        QProcessEnvironment own = environment;
        own.insert("QT_QPA_PLATFORM", "xcb");
        own.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
        own.insert("XDG_CONFIG_HOME", folder.path());
        own.insert("LSAN_OPTIONS", KESTRUNE_LSAN_OPTIONS);
        own.insert("KESTRUNE_REPORT_FIRST_PAINT", "1");
        program.setProcessEnvironment(own);
        program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        DieWithTest(program);
        program.start(KESTRUNE_PROGRAM, {});
        ASSERT_TRUE(program.waitForStarted(DeadlineMs));
        ASSERT_TRUE(peer.AwaitInputLink()) << "the program did not open the saved output";
        ASSERT_TRUE(peer.AwaitOutputLink()) << "the program did not open the saved input";
        // The links may be those of the ports opened ahead of the window,
        // which the window takes over while it starts: a message sent
        // before then may be lost. By the first paint the window holds them.
        ASSERT_TRUE(AwaitFirstPaint()) << "the window was never painted";
    }

    bool AwaitFirstPaint() {
        QByteArray output;
        QDeadlineTimer deadline(DeadlineMs);
        while (!output.contains("first-paint")) {
            if (deadline.hasExpired() || program.state() != QProcess::Running) {
                return false;
            }
            // Short waits let the loop notice an exited program or a passed deadline. The output
            // is accumulated because the marker may arrive split over two reads.
            program.waitForReadyRead(100);
            output += program.readAllStandardOutput();
        }
        return true;
    }

    void StartReader(QProcess& reader, const QStringList& options) {
        reader.setProcessEnvironment(environment);
        reader.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        DieWithTest(reader);
        reader.start("/usr/bin/python3",
                     QStringList{KESTRUNE_READ_ACCESSIBLE_TREE, "Kestrune"} + options);
        ASSERT_TRUE(reader.waitForStarted(DeadlineMs));
    }

    // The reader's tree, or a failure when it finds no window.
    std::optional<Reading> Finish(QProcess& reader) {
        // The exit code means something only after a normal exit, so the status is tested first.
        if (!reader.waitForFinished(DeadlineMs + 10000) ||
            reader.exitStatus() != QProcess::NormalExit || reader.exitCode() != 0) {
            ADD_FAILURE() << "the reader failed";
            return std::nullopt;
        }
        // The JSON is the last line printed. Without trimming, the final newline would make the
        // last element an empty one.
        const QList<QByteArray> lines = reader.readAllStandardOutput().trimmed().split('\n');
        return Parse(lines.last());
    }

    std::optional<Reading> Read(const QStringList& options = {}) {
        QProcess reader;
        // A failed start returns only from StartReader; Finish then fails too and yields no
        // reading.
        StartReader(reader, options);
        return Finish(reader);
    }

    // Reads until the time code shows the time, within the deadline.
    std::optional<Reading> ReadOnceTheTimeCodeShows(const std::string& time) {
        const std::string name = "Time code " + time;
        // Each attempt runs a new reader, so the limit is a count of runs and not a time. A failed
        // reader ends the loop at once, its failure already recorded by Finish.
        for (int attempt = 0; attempt < 50; ++attempt) {
            std::optional<Reading> reading = Read();
            if (!reading || reading->Named(name) != nullptr) {
                return reading;
            }
        }
        ADD_FAILURE() << "the time code never reads " << name;
        return std::nullopt;
    }

    // A window manager, which gives the program's window the keyboard.
    void StartWindowManager() { screen.StartWindowManager(environment); }

    // True once the manager names the program's window the active one.
    bool AwaitActiveWindow() {
        QProcess script;
        script.setProcessEnvironment(environment);
        script.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        DieWithTest(script);
        script.start("/usr/bin/python3", {KESTRUNE_WINDOW_STATE, environment.value("DISPLAY"),
                                          "Kestrune", "await-active"});
        if (!script.waitForFinished(DeadlineMs + 5000)) {
            script.kill();
            script.waitForFinished(DeadlineMs);
        }
        return script.readAllStandardOutput().trimmed() == "active";
    }

    JackPeer peer;
    QTemporaryDir folder;
    QProcessEnvironment environment;
    PrivateScreen screen;
    QProcess bus;
    QProcess program;
};

struct Expected {
    std::string name;
    std::string role;
    // How the description begins.
    std::string description;
};

TEST_F(TheRunningWindowToAScreenReader, NamesEveryControlForWhatItDoesWithItsTooltipAsDescription) {
    ASSERT_NO_FATAL_FAILURE(StartOnPeer());
    std::vector<Expected> expected = {
        {"Rewind", "push button", "Rewind\nClick: rewind"},
        {"Stop", "push button", "Stop-Right Click to Unthread\nPress: stop"},
        {"Fast forward", "push button", "Fast Forward\nClick: wind forward"},
        {"Play", "push button", "Play\nClick: play"},
        {"Record", "push button", "Record-Double Click\nDouble-click: record"},
        {"Eject", "push button", "Eject\nClick: eject"},
        {"ALL INPUT", "push button", "Click: ask the recorder to monitor"},
        {"AUTO INPUT", "push button", "Click: ask for automatic input"},
        {"REHEARSE", "push button", "Click: ask for the rehearse mode"},
        {"REMOTE", "push button", "Click: connect to the infrared remote"},
        {"ARM ALL", "push button", "Click: arm every track"},
        {"SAFE", "push button", "Click: make every track safe"},
        {"Time code 00:00:00.00", "label", "The recorder's position"},
    };
    const char* groups[] = {"HD 1-8", "HD 9-16", "HD 17-24"};
    for (int n = 1; n <= 24; ++n) {
        // Tracks 1 to 8 give index 0, 9 to 16 give 1 and 17 to 24 give 2, so track 9 is "HD 9-16,
        // track 9".
        expected.push_back({std::string(groups[(n - 1) / 8]) + ", track " + std::to_string(n),
                            "push button", "Click: arm the track"});
    }
    for (int n = 1; n <= 7; ++n) {
        expected.push_back({"Capture into memory " + std::to_string(n), "push button",
                            "Copy Current Time Code\n"});
        expected.push_back(
            {"Locate memory " + std::to_string(n), "filler", "Double Click to Locate\n"});
    }

    const std::optional<Reading> reading = Read();
    ASSERT_TRUE(reading);
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.name);
        const Node* node = reading->Named(e.name);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->role, e.role);
        // Searching backwards from position 0 can match only at the start, which makes this a
        // prefix test.
        EXPECT_EQ(node->description.rfind(e.description, 0), 0u) << node->description;
    }
    const Node* links = reading->Named("MIDI: open");
    ASSERT_NE(links, nullptr) << "no link status";
    EXPECT_EQ(links->role, "label");
    EXPECT_TRUE(links->description.starts_with("MIDI OUT: open on " + peer.InputName()))
        << links->description;
    for (const char* label : {"MIDI IN:", "MIDI OUT:"}) {
        SCOPED_TRACE(label);
        int selectors = 0;
        for (const Node& node : reading->nodes) {
            // Selectors are found by the label that points to them, which must be their only one.
            if (node.role == "combo box" &&
                node.labelledBy == std::vector<std::string>{std::string(label)}) {
                ++selectors;
            }
        }
        EXPECT_EQ(selectors, 1);
    }
}

TEST_F(TheRunningWindowToAScreenReader, ShowsTheTimeCodeAsOneTextWithNoPartsOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(StartOnPeer());
    // A full frame message: 0x61 holds rate 3 (30 frames/s) in bits 5 and 6 and hour 1 below them;
    // minutes, seconds and frames follow.
    peer.Send({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7});
    const std::optional<Reading> reading = ReadOnceTheTimeCodeShows("01:02:03.04");
    ASSERT_TRUE(reading);
    const Node* timecode = reading->Named("Time code 01:02:03.04");
    ASSERT_NE(timecode, nullptr);
    EXPECT_EQ(timecode->role, "label");
    EXPECT_TRUE(reading->ChildrenOf(*timecode).empty());
    // Searches the whole tree, so a part exposed anywhere else fails as well.
    for (const char* part : {"TIME CODE", "01", "02", "03", "04", ":", "."}) {
        EXPECT_EQ(reading->Named(part), nullptr) << part;
    }
}

TEST_F(TheRunningWindowToAScreenReader, ShowsACapturePressedByTheReaderAsTheMemorysValue) {
    ASSERT_NO_FATAL_FAILURE(StartOnPeer());
    peer.Send({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x0A, 0x00, 0x00, 0xF7});
    // The capture copies the time of the moment, so 01:10:00.00 must be showing before the button
    // is pressed.
    ASSERT_TRUE(ReadOnceTheTimeCodeShows("01:10:00.00"));

    const std::optional<Reading> reading = Read({"--press", "Capture into memory 3"});
    ASSERT_TRUE(reading);
    for (int n = 1; n <= 7; ++n) {
        SCOPED_TRACE(n);
        const Node* memory = reading->Named("Locate memory " + std::to_string(n));
        ASSERT_NE(memory, nullptr);
        const std::vector<const Node*> parts = reading->ChildrenOf(*memory);
        ASSERT_FALSE(parts.empty());
        const Node& field = *parts.front();
        EXPECT_EQ(field.role, "text");
        EXPECT_EQ(field.name, memory->name);
        EXPECT_EQ(field.description.rfind("Double Click to Locate\n", 0), 0u) << field.description;
        // An unset text equals neither string, so a field without text fails too. The other six
        // memories must still read zero.
        EXPECT_EQ(field.text, n == 3 ? "01:10:00.00" : "00:00:00.00");
    }
}

TEST_F(TheRunningWindowToAScreenReader, SendsAListeningReaderNoEventsWhileFollowingTimeCode) {
    ASSERT_NO_FATAL_FAILURE(StartOnPeer());
    QProcess reader;
    ASSERT_NO_FATAL_FAILURE(StartReader(reader, {"--listen", "2"}));
    // Frames sent before the reader listens could raise events it never hears, and the test would
    // pass for nothing.
    ASSERT_EQ(FirstLine(reader), "listening");
    // A second's worth of quarter frames at 30 frames/s.
    for (int frame = 0; frame < 15; ++frame) {
        for (const Bytes& piece : QuarterFrames(1, 2, 3, frame)) {
            peer.Send(piece);
        }
    }
    const std::optional<Reading> reading = Finish(reader);
    ASSERT_TRUE(reading);
    EXPECT_NE(reading->Named("Time code 01:02:03.14"), nullptr)
        << "the time code did not follow within the reader's listening time";
    // Silence counts only together with the check above, which shows that the time did change.
    EXPECT_TRUE(reading->events.isEmpty())
        << QJsonDocument(reading->events).toJson(QJsonDocument::Compact).toStdString();
}

// Tab on the keyboard, as the X server takes it: the reader hears each
// control it reaches take the focus, by its name and with its state (an
// armed track is checked; a selector is named by the port it shows, its
// label by the label relation).
TEST_F(TheRunningWindowToAScreenReader, HearsEachControlThatTabReachesWithItsState) {
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    ASSERT_NO_FATAL_FAILURE(StartOnPeer());
    ASSERT_TRUE(AwaitActiveWindow()) << "the window never became the active one";
    const std::optional<Reading> reading = Read({"--press", "HD 1-8, track 1", "--tab", "10"});
    ASSERT_TRUE(reading);
    const std::vector<Focused> expected = {
        {"Rewind", "push button", false},
        {"Stop", "push button", false},
        {"Fast forward", "push button", false},
        {"Play", "push button", false},
        {"Record", "push button", false},
        {"Eject", "push button", false},
        {"0-" + peer.OutputName(), "combo box", false},
        {"0-" + peer.InputName(), "combo box", false},
        {"HD 1-8, track 1", "push button", true},
        {"HD 1-8, track 2", "push button", false},
    };
    EXPECT_EQ(reading->focused, expected);
}

// "/" held down for 1.1 s on the X server, which repeats it as it repeats
// any held key (25 a second after 660 ms): the wind steps at its press and
// then every 200 ms, six LOCATEs, not one for every repeat. On a loaded
// machine the press or release may arrive late, so the bound follows how
// long the key may really have been down, with a step for the window's own
// delay in reading the release; the repeats would be 12 in 1.1 s and many
// more in a longer hold.
TEST_F(TheRunningWindowToAScreenReader, HearsAHeldSlashWindAtTheJogsPace) {
    // The key code of "/" in the X server's own keyboard map.
    constexpr int SlashKeyCode = 61;
    ASSERT_NO_FATAL_FAILURE(StartWindowManager());
    ASSERT_NO_FATAL_FAILURE(StartOnPeer());
    ASSERT_TRUE(AwaitActiveWindow()) << "the window never became the active one";
    peer.Send({0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x00, 0x00, 0x00, 0xF7});
    ASSERT_TRUE(ReadOnceTheTimeCodeShows("01:00:00.00"));
    const std::size_t before = peer.Received().size();
    const std::optional<Reading> reading = Read({"--hold", QString::number(SlashKeyCode), "1.1"});
    ASSERT_TRUE(reading);
    QThread::msleep(500);
    const std::vector<Bytes> all = peer.Received();
    const std::vector<Bytes> sent(all.begin() + static_cast<std::ptrdiff_t>(before), all.end());
    std::size_t locates = 0;
    for (const Bytes& message : sent) {
        locates += message.size() > 4 && message[4] == 0x44 ? 1 : 0;
    }
    std::cout << "held 1.1 s (at most " << reading->heldSeconds
              << " s) on the X server: " << locates << " LOCATEs\n";
    EXPECT_EQ(locates, sent.size()) << "something other than LOCATE went out";
    EXPECT_GE(locates, 5u);
    const auto steps = static_cast<std::size_t>(reading->heldSeconds / 0.2);
    EXPECT_LE(locates, steps + 2) << "more than one step each 200 ms of the hold";
}

}  // namespace
