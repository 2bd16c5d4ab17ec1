// SPDX-License-Identifier: GPL-3.0-or-later
// The locate memories on the real window across a restart: a captured time
// and a name given in the memory's menu come back as the field's text, tool
// tip and accessible name.
#include <QAccessible>
#include <QInputDialog>
#include <QLineEdit>

#include <string>

#include "EventLoop.h"
#include "OperatorDialogs.h"
#include "ProgramWindow.h"

namespace {

class TheKeptLocates : public ProgramWindow {
  protected:
    QLineEdit& Field(std::size_t row) const {
        auto* field = View(Form().controls.locates.memories[row]).findChild<QLineEdit*>();
        EXPECT_NE(field, nullptr);
        return *field;
    }
    std::string Spoken(std::size_t row) const {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(&Field(row));
        return a == nullptr ? "?" : a->text(QAccessible::Name).toStdString();
    }
};

TEST_F(TheKeptLocates, ComeBackWithTheirNamesAfterARestart) {
    Start();
    Form().timecode.Position() = TimecodePosition{1, 2, 3, 4};
    Click(Form().controls.locates.capture[1]);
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

}  // namespace
