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

// Reads the window through Qt's accessibility interfaces, as a screen reader would, and compares
// roles, names, descriptions and values with what an operator should hear. ExpectedNames builds
// the table of rows; a test finds each widget by its object name and asks for its interface.
// NameOf and DescriptionOf ask the interface anew at each call, so an interface fetched once can
// be read again after the model has changed.
struct Spoken {
    std::string control;
    QAccessible::Role role;
    std::string name;
    // How the description, the tooltip, begins.
    std::string description;
};

std::string NameOf(const QAccessibleInterface& a) {
    return a.text(QAccessible::Name).toStdString();
}

std::string DescriptionOf(const QAccessibleInterface& a) {
    return a.text(QAccessible::Description).toStdString();
}

// The rows hold for the window as it starts: time code zero, and the track captions of the HD
// groups.
std::vector<Spoken> ExpectedNames() {
    std::vector<Spoken> rows = {
        {"RW", QAccessible::Button, "Rewind", "Rewind\nClick: rewind"},
        {"STOP", QAccessible::Button, "Stop", "Stop-Right Click to Unthread\nPress: stop"},
        {"FF", QAccessible::Button, "Fast forward", "Fast Forward\nClick: wind forward"},
        {"PLAY", QAccessible::Button, "Play", "Play\nClick: play"},
        {"REC", QAccessible::Button, "Record", "Record-Double Click\nDouble-click: record"},
        {"EJCT", QAccessible::Button, "Eject", "Eject\nClick: eject"},
        {"AllInput", QAccessible::Button, "ALL INPUT", "Click: ask the recorder to monitor"},
        {"AutoInput", QAccessible::Button, "AUTO INPUT", "Click: ask for automatic input"},
        {"Rehearse", QAccessible::Button, "REHEARSE", "Click: ask for the rehearse mode"},
        {"Remote", QAccessible::Button, "REMOTE", "Click: connect to the infrared remote"},
        {"ArmAll", QAccessible::Button, "ARM ALL", "Click: arm every track"},
        {"Safe", QAccessible::Button, "SAFE", "Click: make every track safe"},
        {"TimecodeGroup", QAccessible::StaticText, "Time code 00:00:00.00",
         "The recorder's position"},
    };
    const char* groups[] = {"HD 1-8", "HD 9-16", "HD 17-24"};
    for (int n = 1; n <= 24; ++n) {
        // Integer division picks the group: tracks 1 to 8 give 0, 9 to 16 give 1, 17 to 24 give 2.
        // Track 9 is thus "HD 9-16, track 9".
        rows.push_back({"Track" + std::to_string(n), QAccessible::Button,
                        std::string(groups[(n - 1) / 8]) + ", track " + std::to_string(n),
                        "Click: arm the track"});
    }
    for (int n = 1; n <= 7; ++n) {
        rows.push_back({"Capture" + std::to_string(n), QAccessible::Button,
                        "Capture into memory " + std::to_string(n), "Copy Current Time Code\n"});
        // A memory is two controls, the capture button above and this field, each with its own
        // name. The field is a compound widget, so its role is not that of a button.
        rows.push_back({"Memory" + std::to_string(n), QAccessible::Client,
                        "Locate memory " + std::to_string(n), "Double Click to Locate\n"});
    }
    return rows;
}

// Every name the window's accessible tree holds, depth first.
void CollectNames(QAccessibleInterface* node, QStringList& names) {
    // Empty names go in as well, so the list has one entry for each node visited.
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
        // Searching backwards from position 0 can match only at the start, so a result of 0 means
        // "begins with"; otherwise it is npos.
        EXPECT_EQ(DescriptionOf(*a).rfind(row.description, 0), 0u) << DescriptionOf(*a);
    }
}

// A track is named as the operator reads it, in each configuration.
TEST_F(TheWindowToAScreenReader, NamesTheTracksByTheCaptionsOfEachConfiguration) {
    struct Names {
        int config;
        const char* track1;
        const char* track9;
        const char* track24;
    };
    // The slots checked are 0, 8 and 23, the first of each group of eight and the last of all. In
    // configuration 2 the count starts again in each group: slot 23 is 2 * 8 + 7, so track 8 of
    // the third.
    for (const Names& c : {Names{2, "ADAT 1, track 1", "ADAT 2, track 1", "ADAT 3, track 8"},
                           Names{1, "HD 1-8, track 1", "HD 9-16, track 9", "HD 17-24, track 24"},
                           Names{0, "HD 1-8, track 1", "HD 9-16, track 9", "HD 17-24, track 24"}}) {
        SCOPED_TRACE(c.config);
        app->Guard().Run([&] { Controller().controls.configChoice.Choose(c.config); });
        WindowControls::Tracks& tracks = Controller().controls.tracks;
        for (const auto& [slot, name] :
             {std::pair{0, c.track1}, std::pair{8, c.track9}, std::pair{23, c.track24}}) {
            QWidget& view = View(tracks.buttons[static_cast<std::size_t>(slot)]);
            // Read after each choice, so a name kept from the configuration before would fail.
            EXPECT_EQ(NameOf(*QAccessible::queryAccessibleInterface(&view)), name);
        }
    }
}

TEST_F(TheWindowToAScreenReader, NamesAMemoryByItsRowWithItsShownTimeAsTheValue) {
    // Ten minutes, captured into index 4, which the operator reads as memory 5.
    Controller().model.SetPosition(TimecodePosition{0, 10, 0, 0});
    Controller().commands.Capture(4);
    // The line edit inside the memory is asked here, not the memory's outer widget, because it
    // holds the shown time.
    auto* field = View(Controller().controls.locates.memories[4]).findChild<QLineEdit*>();
    ASSERT_NE(field, nullptr);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(field);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(NameOf(*a), "Locate memory 5");
    EXPECT_EQ(DescriptionOf(*a).rfind("Double Click to Locate\n", 0), 0u) << DescriptionOf(*a);
    EXPECT_EQ(a->text(QAccessible::Value).toStdString(), "00:10:00.00");
}

TEST_F(TheWindowToAScreenReader, ReadsTheTimeCodeAsOneTextAsItIsNow) {
    QAccessibleInterface* timecode =
        QAccessible::queryAccessibleInterface(&View(Controller().controls.timecode.group));
    ASSERT_NE(timecode, nullptr);
    Controller().received.Apply(FullFrameInput{1, 2, 3, 4});
    EXPECT_EQ(NameOf(*timecode), "Time code 01:02:03.04");
    // The high digit of a quarter frame byte is the piece number, the low digit its four bits.
    // Pieces 0 and 1 give frame 0x1A = 26, pieces 2 and 3 give second 0x3B = 59. Hours and minutes
    // keep the values of the full frame, and the text has to follow after only half of the eight
    // pieces.
    for (Byte piece : {0x0A, 0x11, 0x2B, 0x33}) {
        Controller().model.ApplyQuarterFrame(piece);
    }
    EXPECT_EQ(NameOf(*timecode), "Time code 01:02:59.26");
    // Without children a reader has no way to step through the digits one at a time.
    EXPECT_EQ(timecode->childCount(), 0);

    QStringList names;
    CollectNames(QAccessible::queryAccessibleInterface(&Window()), names);
    EXPECT_TRUE(names.contains("Time code 01:02:59.26"));
    // The list is searched for whole entries, so "01" inside the full text does not count as a
    // find.
    for (const char* part : {"TIME CODE", "01", "02", "59", "26", ":", "."}) {
        EXPECT_FALSE(names.contains(QString(part))) << part;
    }
}

}  // namespace
