// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader finds in the window: every control an operator uses
// by a name that says what it does, the tooltip as its description, and the
// time code as one text made when it is read.
#include <QAccessible>
#include <QLineEdit>
#include <string>
#include <vector>

#include "GuiFixture.h"

namespace {

struct Spoken {
    std::string control;
    QAccessible::Role role;
    std::string name;
    std::string description;
};

std::string NameOf(const QAccessibleInterface& a) {
    return a.text(QAccessible::Name).toStdString();
}

std::string DescriptionOf(const QAccessibleInterface& a) {
    return a.text(QAccessible::Description).toStdString();
}

std::vector<Spoken> ExpectedNames() {
    std::vector<Spoken> rows = {
        {"RW", QAccessible::Button, "Rewind", "Rewind"},
        {"STOP", QAccessible::Button, "Stop", "Stop-Right Click to Unthread"},
        {"FF", QAccessible::Button, "Fast forward", "Fast Forward"},
        {"PLAY", QAccessible::Button, "Play", "Play"},
        {"REC", QAccessible::Button, "Record", "Record-Double Click"},
        {"EJCT", QAccessible::Button, "Eject", "Eject"},
        {"AllInput", QAccessible::Button, "ALL INPUT", ""},
        {"AutoInput", QAccessible::Button, "AUTO INPUT", ""},
        {"Rehearse", QAccessible::Button, "REHEARSE", ""},
        {"Remote", QAccessible::Button, "REMOTE", ""},
        {"ArmAll", QAccessible::Button, "ARM ALL", ""},
        {"Safe", QAccessible::Button, "SAFE", ""},
        {"TimecodeGroup", QAccessible::StaticText, "Time code 00:00:00.00", ""},
    };
    for (int n = 1; n <= 24; ++n) {
        rows.push_back(
            {"Track" + std::to_string(n), QAccessible::Button, "Track " + std::to_string(n), ""});
    }
    for (int n = 1; n <= 7; ++n) {
        rows.push_back({"Capture" + std::to_string(n), QAccessible::Button,
                        "Capture into memory " + std::to_string(n), "Copy Current Time Code"});
        rows.push_back({"Memory" + std::to_string(n), QAccessible::Client,
                        "Locate memory " + std::to_string(n), "Double Click to Locate"});
    }
    return rows;
}

// Every name the window's accessible tree holds, depth first.
void CollectNames(QAccessibleInterface* node, QStringList& names) {
    names << node->text(QAccessible::Name);
    for (int i = 0; i < node->childCount(); ++i) {
        CollectNames(node->child(i), names);
    }
}

using TheWindowToAScreenReader = GuiFixture;

TEST_F(TheWindowToAScreenReader, NamesEveryControlForWhatItDoesWithItsTooltipAsDescription) {
    for (const Spoken& row : ExpectedNames()) {
        SCOPED_TRACE(row.control);
        auto* v = Window().findChild<QWidget*>(QString::fromStdString(row.control));
        ASSERT_NE(v, nullptr);
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(v);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->role(), row.role);
        EXPECT_EQ(NameOf(*a), row.name);
        EXPECT_EQ(DescriptionOf(*a), row.description);
    }
}

TEST_F(TheWindowToAScreenReader, NamesAMemoryByItsRowWithItsShownTimeAsTheValue) {
    Form().timecode.Position() = TimecodePosition{0, 10, 0, 0};
    Form().locates.Capture(4);
    auto* field = View(Form().controls.locates.memories[4]).findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(NameOf(*a), "Locate memory 5");
    EXPECT_EQ(DescriptionOf(*a), "Double Click to Locate");
    EXPECT_EQ(a->text(QAccessible::Value).toStdString(), "00:10:00.00");
}

TEST_F(TheWindowToAScreenReader, ReadsTheTimeCodeAsOneTextAsItIsNow) {
    QAccessibleInterface* timecode =
        QAccessible::queryAccessibleInterface(&View(Form().controls.timecode.group));
    ASSERT_NE(timecode, nullptr);
    Form().timecode.ApplyFullFrame(FullFrameInput{1, 2, 3, 4});
    EXPECT_EQ(NameOf(*timecode), "Time code 01:02:03.04");
    for (Byte piece : {0x0A, 0x11, 0x2B, 0x33}) {
        Form().timecode.ApplyQuarterFrame(piece);
    }
    EXPECT_EQ(NameOf(*timecode), "Time code 01:02:59.26");
    EXPECT_EQ(timecode->childCount(), 0);

    QStringList names;
    CollectNames(QAccessible::queryAccessibleInterface(&Window()), names);
    EXPECT_TRUE(names.contains("Time code 01:02:59.26"));
    for (const char* part : {"TIME CODE", "01", "02", "59", "26", ":", "."}) {
        EXPECT_FALSE(names.contains(QString(part))) << part;
    }
}

}  // namespace
