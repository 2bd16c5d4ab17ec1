// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the window at its place relative to the client area,
// with the name a screen reader announces and its tooltip: every control
// the operator uses has one, and those the layout has always had keep
// their text as the first line.
#include <QAccessible>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <optional>
#include <string>
#include <vector>

#include "GuiFixture.h"

namespace {

// One row of the layout table. The rectangle is left, top, width and height in pixels, measured
// from the window's top left corner at its opening size and not from the parent panel. The name is
// the widget's object name, by which the test finds it.
struct Placed {
    std::string name;
    QRect rect;
    // The accessible name: the name the layout gives, the caption, or the
    // label beside it; a part of the time code keeps its control's name.
    // Unset where the logic rewrites the caption at start.
    std::optional<QString> accessibleName;
    // How the tooltip begins; empty where the control has none.
    QString tooltip;
};

// Builds the table in two parts: controls with a place of their own are written out, while the
// memories and the tracks, which repeat at a fixed step, are computed and appended. The test looks
// up only what is listed here, so a new control needs a row to be checked. The order of the rows
// has no effect on the result.
std::vector<Placed> ExpectedLayout() {
    std::vector<Placed> rows = {
        {"TransportPanel", {0, 0, 253, 49}, std::nullopt, ""},
        {"RW", {8, 12, 40, 23}, "Rewind", "Rewind\nClick: rewind"},
        {"STOP", {50, 12, 25, 23}, "Stop", "Stop-Right Click to Unthread\nPress: stop"},
        {"FF", {78, 12, 41, 23}, "Fast forward", "Fast Forward\nClick: wind forward"},
        {"PLAY", {120, 12, 25, 23}, "Play", "Play\nClick: play"},
        {"REC", {168, 12, 25, 23}, "Record", "Record-Double Click\nDouble-click: record"},
        {"EJCT", {216, 12, 25, 23}, "Eject", "Eject\nClick: eject"},
        {"PortPanel", {256, 0, 229, 49}, std::nullopt, ""},
        {"InputPortLabel", {272, 8, 34, 14}, "MIDI IN:", ""},
        {"OutputPortLabel", {260, 28, 46, 14}, "MIDI OUT:", ""},
        {"InputPortSelector", {308, 4, 173, 22}, "MIDI IN:", "The port the recorder's time code"},
        {"OutputPortSelector", {308, 24, 173, 22}, "MIDI OUT:", "The port the commands go to"},
        {"MainPanel", {0, 48, 485, 225}, std::nullopt, ""},
        {"Machine1", {8, 52, 209, 45}, std::nullopt, ""},
        {"Machine2", {8, 98, 209, 43}, std::nullopt, ""},
        {"Machine3", {8, 142, 209, 43}, std::nullopt, ""},
        {"CommandsGroup", {224, 122, 129, 143}, "COMMANDS", ""},
        {"AllInput", {240, 138, 33, 17}, "ALL INPUT", "Click: ask the recorder to monitor all"},
        {"AllInputLabel", {278, 138, 51, 14}, "ALL INPUT", ""},
        {"AutoInput", {240, 162, 33, 17}, "AUTO INPUT", "Click: ask for automatic input"},
        {"AutoInputLabel", {278, 162, 60, 14}, "AUTO INPUT", ""},
        {"Rehearse", {240, 186, 33, 17}, "REHEARSE", "Click: ask for the rehearse mode"},
        {"RehearseLabel", {278, 186, 54, 14}, "REHEARSE", ""},
        {"Remote", {240, 210, 33, 17}, "REMOTE", "Click: connect to the infrared remote"},
        {"RemoteLabel", {278, 210, 41, 14}, "REMOTE", ""},
        {"ArmAll", {232, 234, 57, 23}, "ARM ALL", "Click: arm every track"},
        {"Safe", {289, 234, 57, 23}, "SAFE", "Click: make every track safe"},
        {"TimecodeGroup", {8, 201, 209, 64}, "Time code 00:00:00.00", "The recorder's position"},
        {"Hours", {16, 217, 36, 35}, "Hours", ""},
        {"HoursColon", {54, 217, 13, 35}, "HoursColon", ""},
        {"Minutes", {66, 217, 36, 35}, "Minutes", ""},
        {"MinutesColon", {102, 217, 13, 35}, "MinutesColon", ""},
        {"Seconds", {116, 217, 36, 35}, "Seconds", ""},
        {"SecondsDot", {152, 217, 11, 35}, "SecondsDot", ""},
        {"Frames", {164, 217, 36, 35}, "Frames", ""},
        {"ConfigChoice", {224, 52, 129, 69}, "CONFIGURATION", "What the recorder is"},
        {"LocatesGroup", {360, 52, 121, 213}, "LOCATES", ""},
        {"StatusBar", {0, 272, 485, 26}, std::nullopt, ""},
    };
    const char* memories[] = {"Memory1", "Memory2", "Memory3", "Memory4",
                              "Memory5", "Memory6", "Memory7"};
    // Memory rows stand 28 pixels apart from 68 down. Row 2 is at 68 + 56 = 124 and belongs to
    // Capture3 and Memory3, since the names count from 1. The last row starts at 236 and its field
    // ends at 262, inside the group that ends at 265.
    for (int row = 0; row < 7; ++row) {
        const int top = 68 + 28 * row;
        rows.push_back({"Capture" + std::to_string(row + 1),
                        {364, top, 17, 25},
                        QString("Capture into memory %1").arg(row + 1),
                        "Copy Current Time Code\nClick:"});
        rows.push_back({memories[row],
                        {384, top, 93, 26},
                        QString("Locate memory %1").arg(row + 1),
                        "Double Click to Locate\nClick into"});
    }
    // The same tops as Machine1 to Machine3 above; moving one of those panels means changing its
    // entry here too.
    const int groupTops[] = {52, 98, 142};
    const char* groups[] = {"HD 1-8", "HD 9-16", "HD 17-24"};
    // Eight tracks to a machine: slot % 8 gives the column, slot / 8 the panel. Slot 9 is column 1
    // of the second panel, so Track10 stands at 8 + 8 + 24 = 40, 98 + 16 = 114 and is announced as
    // "HD 9-16, track 10". The track number runs on across the machines.
    for (int slot = 0; slot < 24; ++slot) {
        rows.push_back({"Track" + std::to_string(slot + 1),
                        {8 + 8 + 24 * (slot % 8), groupTops[slot / 8] + 16, 24, 17},
                        QString("%1, track %2").arg(groups[slot / 8]).arg(slot + 1),
                        QString("Click: arm the track")});
    }
    return rows;
}

using TheWindowLayout = GuiFixture;

TEST_F(TheWindowLayout, PutsEveryControlInItsPlaceWithItsNameAndHint) {
    for (const Placed& row : ExpectedLayout()) {
        SCOPED_TRACE(row.name);
        // The search goes through all descendants, so a control is found however deep its panel is
        // nested. A missing one ends the test here, because the lines below use the pointer.
        auto* v = Window().findChild<QWidget*>(QString::fromStdString(row.name));
        ASSERT_NE(v, nullptr);
        // A widget's own position is relative to its parent; mapping its origin to the window
        // makes it comparable with the table.
        EXPECT_EQ(QRect(v->mapTo(&Window(), QPoint(0, 0)), v->size()), row.rect);
        // Every string starts with the empty one, so a control without a tooltip needs the exact
        // comparison.
        if (row.tooltip.isEmpty()) {
            EXPECT_EQ(v->toolTip(), "");
        } else {
            EXPECT_TRUE(v->toolTip().startsWith(row.tooltip)) << v->toolTip().toStdString();
        }
        if (!row.accessibleName) {
            continue;
        }
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(v);
        ASSERT_NE(a, nullptr);
        if (qobject_cast<QComboBox*>(v) != nullptr) {
            // A drop-down list announces its value; its label names it.
            const auto labels = a->relations(QAccessible::Label);
            // Exactly one label must name the list; this also guards the access to the first entry
            // below.
            ASSERT_EQ(labels.size(), 1);
            EXPECT_EQ(labels[0].first->text(QAccessible::Name), *row.accessibleName);
        } else {
            EXPECT_EQ(a->text(QAccessible::Name), *row.accessibleName);
        }
    }
}

TEST_F(TheWindowLayout, OpensAtItsOwnSizeAndGrowsUpToThreeTimesItCaptionedKestrune) {
    EXPECT_EQ(Window().windowTitle(), "Kestrune");
    EXPECT_EQ(Window().size(), QSize(485, 298));
    EXPECT_EQ(Window().minimumSize(), QSize(485, 298));
    // Three times the opening size: 3 x 485 = 1455 and 3 x 298 = 894.
    EXPECT_EQ(Window().maximumSize(), QSize(1455, 894));
    EXPECT_FALSE(Window().windowIcon().isNull());
}

TEST_F(TheWindowLayout, ShowsTheMemoriesTimesAndTheConfigurationsItems) {
    for (TimecodeSpinEdit& memory : Controller().controls.locates.memories) {
        // The time is read from the line edit inside the memory's view, which is the text the
        // operator sees.
        auto* field = View(memory).findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "00:00:00.00");
    }
    QAccessibleInterface* config =
        QAccessible::queryAccessibleInterface(&View(Controller().controls.configChoice));
    ASSERT_NE(config, nullptr);
    QStringList items;
    // Collects the names of all the accessible children in order, so a missing, extra or swapped
    // item fails the comparison.
    for (int i = 0; i < config->childCount(); ++i) {
        items << config->child(i)->text(QAccessible::Name);
    }
    EXPECT_EQ(items, QStringList({"HD24", "24 TRACK HD", "ADAT"}));
    EXPECT_TRUE(config->child(0)->state().checked);
}

TEST_F(TheWindowLayout, GivesTimeLabelsALargeFontAndEveryLabelItsWholeText) {
    for (const Label* label :
         {&Controller().controls.timecode.hours, &Controller().controls.timecode.minutes,
          &Controller().controls.timecode.seconds, &Controller().controls.timecode.frames}) {
        // The height of a whole line, ascent and descent together, must lie from 27 to 30 pixels,
        // which leaves room in labels 35 pixels high.
        const int lineHeight = QFontMetrics(View(*label).font()).height();
        EXPECT_GE(lineHeight, 27) << label->Name();
        EXPECT_LE(lineHeight, 30) << label->Name();
    }
    for (QLabel* label : Window().findChildren<QLabel*>()) {
        // An empty label has no text to cut off, yet its font still has a line height that could
        // exceed the label.
        if (label->text().isEmpty()) {
            continue;
        }
        SCOPED_TRACE(label->text().toStdString());
        // Measured with the font the label really uses, so a caption narrowed to fit is judged as
        // it is drawn. A text exactly as wide as its label passes.
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
        EXPECT_LE(metrics.height(), label->height());
    }
}

}  // namespace
