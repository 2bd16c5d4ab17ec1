// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file broken under the program: garbage, a folder in its
// place, a read-only file system, a full disk, a file too large to read,
// leftovers of a run killed during its save, a dangling link. Start falls
// back to the defaults without a word; a save that cannot be done shows its
// one error box at the end and never damages the file that is there; a
// save puts all values in place at once and keeps a file it could not read.
#include <gtest/gtest.h>
#include <sys/inotify.h>

#include <filesystem>
#include <fstream>
#include <utility>

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QRadioButton>
#include <csignal>

#include "JackWindowFixture.h"
#include "PrivateMounts.h"
#include "app/qt/process/CloseOnSignals.h"
#include "app/qt/views/RadioGroupView.h"
#include "settings/TempFolder.h"
#include "support/FolderEvents.h"

namespace fs = std::filesystem;

namespace {

constexpr int Adat = 2;

class TheSettingsFileOnAFaultyDisk : public JackWindowFixture {
  protected:
    void ChooseConfiguration(int item) {
        auto* config = qobject_cast<RadioGroupView*>(&View(Controller().controls.configChoice));
        ASSERT_NE(config, nullptr);
        config->Item(item)->click();
        ASSERT_EQ(Controller().controls.configChoice.CurrentIndex(), item);
    }

    // Starts on a file system of its own at folder/mount, holding the saved
    // ports and ADAT, which then breaks as the test says.
    void StartOnOwnFileSystem(const std::function<void(TinyFileSystem&)>& breakIt) {
        if (!MountsRefused().empty()) {
            GTEST_SKIP() << "cannot mount a file system for the test: " << MountsRefused();
        }
        const fs::path mount = folder / "mount";
        fs::create_directory(mount);
        tiny = std::make_unique<TinyFileSystem>(mount, 64 * 1024);
        settingsFile = mount / "KESTRUN.json";
        StartOnPeer(Adat);
        original = SettingsText();
        breakIt(*tiny);
    }

    // The save at close fails with one error box, and the old file is
    // byte for byte what it was, with nothing left beside it.
    void ExpectFailedSaveKeepsTheFile() {
        ChooseConfiguration(1);
        CloseWindow();
        ASSERT_EQ(errors.boxes.size(), 1u);
        EXPECT_EQ(errors.boxes[0].caption, "Kestrune");
        EXPECT_EQ(SettingsText(), original);
        for (const auto& entry : fs::directory_iterator(settingsFile.parent_path())) {
            const std::string name = entry.path().filename().string();
            EXPECT_TRUE(name == "KESTRUN.json" || name == "filler") << "left behind: " << name;
        }
    }

    // Starts on a file that cannot be read: the defaults, no port open.
    void StartOnTheDefaults() {
        jack = std::make_unique<PrivateJackServer>(folder);
        peer = std::make_unique<JackPeer>();
        StartWindow();
        EXPECT_FALSE(Controller().output.IsOpen());
        EXPECT_EQ(Controller().controls.ports.output.Text(), "SELECT");
        EXPECT_EQ(Controller().controls.ports.input.Text(), "SELECT");
        EXPECT_EQ(Controller().controls.configChoice.CurrentIndex(), 0);
    }

    // The operator picks the peer's ports and ADAT and closes the window;
    // the save goes through.
    void SaveThePeerAndAdat() {
        ASSERT_TRUE(PickDevice(Controller().controls.ports.output, peer->InputName()));
        ASSERT_TRUE(PickDevice(Controller().controls.ports.input, peer->OutputName()));
        ChooseConfiguration(Adat);
        ASSERT_TRUE(AnswersAClick());
        ExpectNothingLost(Adat);
    }

    fs::path UnreadableCopy() const { return folder / "KESTRUN.json.unreadable"; }

    void TearDown() override {
        app.reset();
        tiny.reset();
        JackWindowFixture::TearDown();
    }

    std::unique_ptr<TinyFileSystem> tiny;
    std::string original;
};

// A file mended by hand with a trailing comma is kept aside at the start,
// and the status bar says so; the save beside it never touches the copy.
TEST_F(TheSettingsFileOnAFaultyDisk, IsKeptAsideAtTheStartWhenBrokenAndToldInTheStatusBar) {
    const std::string mended = "{\n  \"MidiOut\": \"kestrune-peer:in\",\n  \"Config\": 2,\n}\n";
    WriteText(settingsFile, mended);
    jack = std::make_unique<PrivateJackServer>(folder);
    peer = std::make_unique<JackPeer>();
    StartWindow();
    EXPECT_FALSE(Controller().output.IsOpen());
    EXPECT_EQ(Controller().controls.ports.output.Text(), "SELECT");
    EXPECT_EQ(Controller().controls.configChoice.CurrentIndex(), 0);
    EXPECT_FALSE(fs::exists(settingsFile));
    EXPECT_EQ(ReadText(UnreadableCopy()), mended);
    QAccessibleInterface* links =
        QAccessible::queryAccessibleInterface(&View(Controller().controls.links));
    ASSERT_NE(links, nullptr);
    EXPECT_TRUE(links->text(QAccessible::Name)
                    .startsWith("Settings kept aside as KESTRUN.json.unreadable "))
        << links->text(QAccessible::Name).toStdString();
    EXPECT_TRUE(links->text(QAccessible::Description)
                    .contains(QString::fromStdString("kept aside as " + UnreadableCopy().string())))
        << links->text(QAccessible::Description).toStdString();
    EXPECT_EQ(Controller().controls.statusBar.SimpleText(),
              "Caution: Don't use RW/FF on a tape machine");

    ASSERT_TRUE(PickDevice(Controller().controls.ports.output, peer->InputName()));
    ASSERT_TRUE(PickDevice(Controller().controls.ports.input, peer->OutputName()));
    ChooseConfiguration(Adat);
    ASSERT_TRUE(PortsCarry());
    ASSERT_TRUE(AnswersAClick());
    ExpectNothingLost(Adat);
    EXPECT_EQ(ReadText(UnreadableCopy()), mended);

    StartWindow();
    EXPECT_TRUE(Controller().output.IsOpen());
    EXPECT_EQ(Controller().controls.configChoice.CurrentIndex(), Adat);
}

// A later broken file never takes the place of an earlier one's copy: each
// start keeps its file under a name of its own, which the status bar names.
TEST_F(TheSettingsFileOnAFaultyDisk, KeepsEachBrokenFileUnderANameOfItsOwn) {
    jack = std::make_unique<PrivateJackServer>(folder);
    peer = std::make_unique<JackPeer>();
    const std::pair<std::string, fs::path> starts[] = {
        {"{\"MidiOut\": \"kestrune-peer:in\",}", UnreadableCopy()},
        {"{\"Config\": 2", folder / "KESTRUN.json.unreadable.1"},
        {"", folder / "KESTRUN.json.unreadable.2"},
    };
    for (const auto& [text, copy] : starts) {
        WriteText(settingsFile, text);
        StartWindow();
        EXPECT_EQ(ReadText(copy), text);
        QAccessibleInterface* links =
            QAccessible::queryAccessibleInterface(&View(Controller().controls.links));
        ASSERT_NE(links, nullptr);
        const QString brief = links->text(QAccessible::Name);
        EXPECT_TRUE(brief.startsWith(
            QString::fromStdString("Settings kept aside as " + copy.filename().string() + " ")))
            << brief.toStdString();
        CloseWindow();
        EXPECT_TRUE(errors.boxes.empty());
    }
    for (const auto& [text, copy] : starts) {
        EXPECT_EQ(ReadText(copy), text) << copy;
    }
}

TEST_F(TheSettingsFileOnAFaultyDisk, IsLeftAloneWhenAFolderIsInItsPlace) {
    fs::create_directory(settingsFile);
    { std::ofstream(settingsFile / "keep") << "mine"; }
    jack = std::make_unique<PrivateJackServer>(folder);
    peer = std::make_unique<JackPeer>();
    StartWindow();
    EXPECT_EQ(Controller().controls.configChoice.CurrentIndex(), 0);
    EXPECT_TRUE(errors.boxes.empty());
    ASSERT_TRUE(AnswersAClick());
    CloseWindow();
    EXPECT_EQ(errors.boxes.size(), 1u);
    EXPECT_TRUE(fs::is_directory(settingsFile));
    std::ifstream kept(settingsFile / "keep");
    std::string text;
    kept >> text;
    EXPECT_EQ(text, "mine");
}

TEST_F(TheSettingsFileOnAFaultyDisk, StaysAsItWasOnAReadOnlyFileSystem) {
    StartOnOwnFileSystem([](TinyFileSystem& fs) { fs.MakeReadOnly(); });
    ASSERT_TRUE(AnswersAClick());
    ExpectFailedSaveKeepsTheFile();
}

TEST_F(TheSettingsFileOnAFaultyDisk, StaysAsItWasWhenTheDiskFillsDuringTheSave) {
    StartOnOwnFileSystem([](TinyFileSystem& fs) { fs.Fill(); });
    ASSERT_TRUE(AnswersAClick());
    ExpectFailedSaveKeepsTheFile();
}

// The start reads the file once. The save writes one new file with every
// value and renames it over the old one, once, never writing the old file
// in place, so a kill at any moment of the save leaves the old values or
// the new ones, never a mix.
TEST_F(TheSettingsFileOnAFaultyDisk, IsReplacedOnceWithEveryValueAtTheSave) {
    jack = std::make_unique<PrivateJackServer>(folder);
    peer = std::make_unique<JackPeer>();
    WriteSettings(peer->InputName(), peer->OutputName(), 1);
    FolderEvents events(folder);
    StartWindow();
    EXPECT_EQ(CountEvents(events.Take(), IN_OPEN, "KESTRUN.json"), 1U);
    ASSERT_TRUE(PortsCarry());
    ChooseConfiguration(Adat);
    ASSERT_TRUE(AnswersAClick());

    ExpectNothingLost(Adat);
    const auto saving = events.Take();
    EXPECT_EQ(CountEvents(saving, IN_MOVED_TO, "KESTRUN.json"), 1U);
    EXPECT_EQ(CountEvents(saving, IN_CREATE,
                          [](const std::string& name) { return name.starts_with(".KESTRUN"); }),
              1U);
    EXPECT_EQ(CountEvents(saving, IN_MODIFY, "KESTRUN.json"), 0U);
}

// A run killed during its save leaves its temporary file; the next save
// removes it. A temporary file younger than the program (another copy of it
// may be saving) and every other file stay, the operator's backups among
// them.
TEST_F(TheSettingsFileOnAFaultyDisk, LosesTheTemporaryFilesOfAKilledRunAtTheSave) {
    const fs::path stale = folder / ".KESTRUN.json.kestrune-save-k1Ll3d";
    WriteText(stale, "{\n  \"MidiOut\": \"" + std::string(64 * 1024, 'x'));
    SetChangedSecondsAgo(stale, 3600);
    const fs::path backups[] = {folder / ".KESTRUN.json.bak", folder / ".KESTRUN.json.backup",
                                folder / ".KESTRUN.json.Before"};
    for (const fs::path& backup : backups) {
        WriteText(backup, "the operator's");
        SetChangedSecondsAgo(backup, 3600);
    }
    StartOnPeer(Adat);
    const fs::path young = folder / ".KESTRUN.json.kestrune-save-Young1";
    WriteText(young, "{");
    EXPECT_TRUE(fs::exists(stale)) << "the start removed it";

    ChooseConfiguration(1);
    ExpectNothingLost(1);
    EXPECT_FALSE(fs::exists(stale));
    for (const fs::path& backup : backups) {
        EXPECT_EQ(ReadText(backup), "the operator's") << backup;
    }
    EXPECT_EQ(ReadText(young), "{");
}

// A save that has nothing new to write writes nothing, so a folder that
// has become read-only is no error at the end.
TEST_F(TheSettingsFileOnAFaultyDisk, GivesNoErrorOnAReadOnlyFileSystemWhenNothingChanged) {
    StartOnOwnFileSystem([](TinyFileSystem& fs) { fs.MakeReadOnly(); });
    ASSERT_TRUE(AnswersAClick());
    CloseWindow();
    EXPECT_TRUE(errors.boxes.empty()) << errors.boxes.front().message;
    EXPECT_EQ(SettingsText(), original);
}

// Asked to end by the system, the program cannot wait for anyone to answer
// an error box: a save that fails is told on stderr and in the status bar,
// and the window still closes at once.
TEST_F(TheSettingsFileOnAFaultyDisk, ReportsAFailedSaveWithoutABoxWhenTheProgramEndsBySignal) {
    StartOnOwnFileSystem([](TinyFileSystem& fs) { fs.MakeReadOnly(); });
    ChooseConfiguration(1);
    const CloseOnSignals closeOnSignals([this] { app->CloseUnattended(); });
    ::testing::internal::CaptureStderr();
    ASSERT_EQ(::raise(SIGTERM), 0);
    QElapsedTimer waited;
    waited.start();
    while (app->Window().isVisible() && waited.elapsed() < 10000) {
        QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(app->Window().isVisible());
    EXPECT_TRUE(errors.boxes.empty());
    const std::string& status = Controller().controls.statusBar.SimpleText();
    EXPECT_TRUE(status.starts_with("Cannot save the settings to " + settingsFile.string()))
        << status;
    EXPECT_NE(stderrText.find("Kestrune: " + status), std::string::npos) << stderrText;
    EXPECT_EQ(SettingsText(), original);
}

// A file of several MiB is not read: the start is on the defaults at once,
// and the save keeps the file aside whole.
TEST_F(TheSettingsFileOnAFaultyDisk, StartsOnTheDefaultsAndIsKeptAsideWhenOverOneMebibyte) {
    const std::string head = R"({"MidiOut": "kestrune-peer:in", "Config": 2, "log": ")";
    const std::string huge = head + std::string(8 * 1024 * 1024, 'x') + "\"}";
    WriteText(settingsFile, huge);
    StartOnTheDefaults();
    SaveThePeerAndAdat();
    EXPECT_TRUE(ReadText(UnreadableCopy()) == huge) << "the huge file was not kept";
}

// One byte that is not UTF-8, in a member of another program, makes the
// file unreadable; it is kept whole beside the new one, under the next name
// after an older copy, which stays as it was.
TEST_F(TheSettingsFileOnAFaultyDisk, IsKeptBesideTheSavedOneWhenItHasABadByte) {
    const std::string latin1 =
        "{\"MidiOut\": \"kestrune-peer:in\", \"Config\": 2, \"owner\": \"Andr\xE9\"}";
    WriteText(settingsFile, latin1);
    WriteText(UnreadableCopy(), "an older copy");
    StartOnTheDefaults();
    SaveThePeerAndAdat();
    EXPECT_EQ(ReadText(UnreadableCopy()), "an older copy");
    EXPECT_EQ(ReadText(folder / "KESTRUN.json.unreadable.1"), latin1);
}

TEST_F(TheSettingsFileOnAFaultyDisk, IsWrittenThroughADanglingLinkThatStays) {
    fs::create_symlink(fs::path("dotfiles") / "kestrun.json", settingsFile);
    StartOnTheDefaults();
    SaveThePeerAndAdat();
    EXPECT_TRUE(fs::is_symlink(settingsFile));
    EXPECT_TRUE(fs::is_regular_file(folder / "dotfiles" / "kestrun.json"));
}

}  // namespace
