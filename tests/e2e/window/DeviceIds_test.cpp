// SPDX-License-Identifier: GPL-3.0-or-later
// The MMC device IDs as the peer receives them: the defaults first, then
// those chosen in the configuration's menu, kept for the next run; and
// those given on the program's command line, kept the same way.
#include <sys/prctl.h>

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>

#include <csignal>
#include <vector>

#include "EventLoop.h"
#include "OperatorDialogs.h"
#include "WindowE2e.h"
#include "app/qt/views/RadioGroupView.h"

namespace {

Bytes ArmNone(Byte device) {
    return {0xF0, 0x7F, device, 0x06, 0x40, 0x04, 0x4F, 0x02, 0x00, 0x00, 0xF7};
}

class TheDeviceIds : public WindowE2e {
  protected:
    QRadioButton& ConfigItem(int index) {
        auto* group = qobject_cast<RadioGroupView*>(&View(Controller().controls.configChoice));
        EXPECT_NE(group, nullptr);
        return *group->Item(index);
    }

    // Clicks PLAY, then track 9 in ADAT: what the peer receives of both.
    std::vector<Bytes> PlayAndArmTrack9() {
        const std::size_t before = peer.Received().size();
        Click(Controller().controls.transport.play);
        Click(Controller().controls.tracks.buttons[8]);
        EXPECT_TRUE(AwaitReceived(before + 4));
        const std::vector<Bytes> all = peer.Received();
        return {all.begin() + static_cast<std::ptrdiff_t>(before), all.end()};
    }
};

TEST_F(TheDeviceIds, AreTheDefaultsUntilChosenInTheMenuAndAreKeptForTheNextRun) {
    ASSERT_NO_FATAL_FAILURE(StartOnPeer());
    ConfigItem(2).click();
    ASSERT_EQ(Controller().controls.configChoice.CurrentIndex(), 2);
    EXPECT_EQ(
        PlayAndArmTrack9(),
        (std::vector<Bytes>{{0xF0, 0x7F, 0x7F, 0x06, 0x03, 0xF7},
                            ArmNone(0x00),
                            {0xF0, 0x7F, 0x01, 0x06, 0x40, 0x04, 0x4F, 0x02, 0x20, 0x00, 0xF7},
                            ArmNone(0x02)}));

    ASSERT_TRUE(PickInContextMenu(ConfigItem(1), "MMC Device IDs\u2026"));
    QDialog* dialog = AwaitDialog(app->Window(), "NumberPrompt");
    ASSERT_NE(dialog, nullptr);
    auto* commands = dialog->findChild<QSpinBox*>("NumberPrompt.0");
    auto* arming = dialog->findChild<QSpinBox*>("NumberPrompt.1");
    ASSERT_NE(commands, nullptr);
    ASSERT_NE(arming, nullptr);
    EXPECT_EQ(commands->value(), 127);
    EXPECT_EQ(arming->value(), 0);
    commands->setValue(9);
    arming->setValue(3);
    ASSERT_NO_FATAL_FAILURE(Accept(*dialog));

    // Track 9 goes up again: the second machine's message carries none.
    EXPECT_EQ(
        PlayAndArmTrack9(),
        (std::vector<Bytes>{
            {0xF0, 0x7F, 0x09, 0x06, 0x03, 0xF7}, ArmNone(0x03), ArmNone(0x04), ArmNone(0x05)}));

    Close();
    EXPECT_EQ(ReadSettings().value("DeviceId").toInt(-1), 9);
    EXPECT_EQ(ReadSettings().value("ArmingDeviceId").toInt(-1), 3);
    Start();
    ASSERT_TRUE(peer.AwaitInputLink());
    EXPECT_EQ(
        PlayAndArmTrack9(),
        (std::vector<Bytes>{{0xF0, 0x7F, 0x09, 0x06, 0x03, 0xF7},
                            ArmNone(0x03),
                            {0xF0, 0x7F, 0x04, 0x06, 0x40, 0x04, 0x4F, 0x02, 0x20, 0x00, 0xF7},
                            ArmNone(0x05)}));
}

// The program as a user starts it: the options' devices are used, and the
// end keeps them; a device out of range is told, and nothing starts.
TEST(TheDeviceIdOptions, AreKeptByTheProgramOrRefusedWithStatusTwo) {
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_CONFIG_HOME", home.path());
    environment.insert("KESTRUNE_REPORT_FIRST_PAINT", "1");
    program.setProcessEnvironment(environment);
    program.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });

    program.start(KESTRUNE_PROGRAM, {"--device-id", "200"});
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 2);
    EXPECT_TRUE(program.readAllStandardError().startsWith(
        "kestrune: --device-id takes a device ID from 0 to 127, not '200'.\n"));

    program.start(KESTRUNE_PROGRAM,
                  {"-platform", "offscreen", "--device-id", "12", "--arming-device", "7"});
    while (!program.canReadLine()) {
        ASSERT_TRUE(program.waitForReadyRead(20000))
            << "no first paint; stderr: " << program.readAllStandardError().toStdString();
    }
    program.terminate();
    ASSERT_TRUE(program.waitForFinished(20000));
    EXPECT_EQ(program.exitCode(), 0);
    QFile file(home.filePath("KESTRUN.json"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QJsonObject saved = QJsonDocument::fromJson(file.readAll()).object();
    EXPECT_EQ(saved.value("DeviceId").toInt(-1), 12);
    EXPECT_EQ(saved.value("ArmingDeviceId").toInt(-1), 7);
}

}  // namespace
