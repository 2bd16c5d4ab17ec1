// SPDX-License-Identifier: GPL-3.0-or-later
// The locate memories on the real window across a restart: a captured time
// and a name given in the memory's menu come back as the field's text, tool
// tip and accessible name; a time in the file that the locate cannot
// carry shows as the time that goes out to the recorder.
#include <QAccessible>
#include <QInputDialog>
#include <QLineEdit>
#include <QtTest/QTest>

#include <string>
#include <vector>

#include "EventLoop.h"
#include "OperatorDialogs.h"
#include "WindowE2e.h"

namespace {

QLineEdit& FieldOf(const QWidget& memory) {
    auto* field = memory.findChild<QLineEdit*>();
    EXPECT_NE(field, nullptr);
    return *field;
}

class TheKeptLocates : public ProgramWindow {
  protected:
    QLineEdit& Field(std::size_t row) const {
        return FieldOf(View(Controller().controls.locates.memories[row]));
    }
    std::string Spoken(std::size_t row) const {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&Field(row));
        return a == nullptr ? "?" : a->text(QAccessible::Name).toStdString();
    }
};

TEST_F(TheKeptLocates, ComeBackWithTheirNamesAfterARestart) {
    Start();
    Controller().model.SetPosition(TimecodePosition{1, 2, 3, 4});
    Click(Controller().controls.locates.capture[1]);
    ASSERT_EQ(Field(1).text().toStdString(), "01:02:03.04");

    const std::string named = "Verse: " + Field(1).toolTip().toStdString();
    ASSERT_TRUE(PickInContextMenu(Field(1), "Name\u2026"));
    auto* dialog = qobject_cast<QInputDialog*>(AwaitDialog(app->Window(), "TextPrompt"));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->textValue(), "");
    dialog->setTextValue("Verse");
    ASSERT_NO_FATAL_FAILURE(Accept(*dialog));
    EXPECT_EQ(Field(1).toolTip().toStdString(), named);
    EXPECT_EQ(Spoken(1), "Locate memory 2, Verse");

    Close();
    Start();
    EXPECT_EQ(Field(1).text().toStdString(), "01:02:03.04");
    EXPECT_EQ(Field(1).toolTip().toStdString(), named);
    EXPECT_EQ(Spoken(1), "Locate memory 2, Verse");
    EXPECT_EQ(Field(0).text().toStdString(), "00:00:00.00");
    EXPECT_EQ(Spoken(0), "Locate memory 1");
}

using TheKeptLocatesOnThePeer = WindowE2e;

// The locate's hours stop at 31: a later time in the file would show as
// itself and go out as another one.
TEST_F(TheKeptLocatesOnThePeer, ShowTheTimeTheyLocateTo) {
    WriteSettings({{"MidiOut", QString::fromStdString(peer.InputName())},
                   {"Locate2", 2'147'483'647},
                   {"Locate3", 360'000'000},
                   {"Locate4", 108'000'000}});
    Start();
    ASSERT_TRUE(Controller().output.IsOpen());
    ASSERT_TRUE(peer.AwaitInputLink());
    const auto& memories = Controller().controls.locates.memories;
    EXPECT_EQ(FieldOf(View(memories[1])).text().toStdString(), "31:59:59.29");
    EXPECT_EQ(FieldOf(View(memories[2])).text().toStdString(), "31:59:59.29");
    EXPECT_EQ(FieldOf(View(memories[3])).text().toStdString(), "30:00:00.00");
    for (const std::size_t row : {1, 2, 3}) {
        QTest::mouseDClick(&FieldOf(View(memories[row])), Qt::LeftButton);
    }
    const std::vector<Bytes> sent = {
        {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01, 0x7F, 0x3B, 0x3B, 0x1D, 0x00, 0xF7},
        {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01, 0x7F, 0x3B, 0x3B, 0x1D, 0x00, 0xF7},
        {0xF0, 0x7F, 0x7F, 0x06, 0x44, 0x06, 0x01, 0x7E, 0x00, 0x00, 0x00, 0x00, 0xF7},
    };
    ASSERT_TRUE(AwaitReceived(sent.size()));
    EXPECT_EQ(peer.Received(), sent);
}

}  // namespace
