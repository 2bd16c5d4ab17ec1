// The settings file broken under the program: garbage, a folder in its
// place, a read-only file system, a full disk. Start falls back to the
// defaults without a word; a save that cannot be done shows its one error
// box at the end and never damages the file that is there.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <QRadioButton>

#include "JackWindowFixture.h"
#include "PrivateMounts.h"
#include "app/qt/RadioGroupView.h"

namespace fs = std::filesystem;

namespace {

constexpr int Adat = 2;

class SettingsFileFaults : public JackWindowFixture {
  protected:
    void ChooseConfiguration(int item) {
        auto* config = qobject_cast<RadioGroupView*>(&view(form().ui.configChoice));
        ASSERT_NE(config, nullptr);
        config->Item(item)->click();
        ASSERT_EQ(form().ui.configChoice.ItemIndex(), item);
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

    void TearDown() override {
        app.reset();
        tiny.reset();
        JackWindowFixture::TearDown();
    }

    std::unique_ptr<TinyFileSystem> tiny;
    std::string original;
};

TEST_F(SettingsFileFaults, GarbageStartsOnTheDefaultsAndIsReplacedByTheSave) {
    { std::ofstream(settingsFile) << "\x01\xff{\"MidiOut\": \"kestrune-peer:in\", \"Config\": 2"; }
    jack = std::make_unique<PrivateJackServer>(folder);
    peer = std::make_unique<JackPeer>();
    StartWindow();
    EXPECT_FALSE(form().output.IsOpen());
    EXPECT_EQ(form().ui.ports.output.Text(), "SELECT");
    EXPECT_EQ(form().ui.configChoice.ItemIndex(), 0);
    ASSERT_TRUE(PickDevice(form().ui.ports.output, peer->InputName()));
    ASSERT_TRUE(PickDevice(form().ui.ports.input, peer->OutputName()));
    ChooseConfiguration(Adat);
    ASSERT_TRUE(PortsCarry());
    ASSERT_TRUE(AnswersAClick());
    ExpectNothingLost(Adat);

    StartWindow();
    EXPECT_TRUE(form().output.IsOpen());
    EXPECT_EQ(form().ui.configChoice.ItemIndex(), Adat);
}

TEST_F(SettingsFileFaults, AFolderInItsPlaceIsLeftAlone) {
    fs::create_directory(settingsFile);
    { std::ofstream(settingsFile / "keep") << "mine"; }
    jack = std::make_unique<PrivateJackServer>(folder);
    peer = std::make_unique<JackPeer>();
    StartWindow();
    EXPECT_EQ(form().ui.configChoice.ItemIndex(), 0);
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

TEST_F(SettingsFileFaults, ReadOnlyFileSystemKeepsTheOldFile) {
    StartOnOwnFileSystem([](TinyFileSystem& fs) { fs.MakeReadOnly(); });
    ASSERT_TRUE(AnswersAClick());
    ExpectFailedSaveKeepsTheFile();
}

TEST_F(SettingsFileFaults, FullDiskDuringTheSaveKeepsTheOldFile) {
    StartOnOwnFileSystem([](TinyFileSystem& fs) { fs.Fill(); });
    ASSERT_TRUE(AnswersAClick());
    ExpectFailedSaveKeepsTheFile();
}

}  // namespace
