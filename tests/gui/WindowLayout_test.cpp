// Every control of the window at its place relative to the client area,
// with the name a screen reader announces and its tooltip.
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

struct Placed {
    std::string name;
    QRect rect;
    // The accessible name: the caption, the label beside it, or the hint.
    // Unset where the logic rewrites the caption at start.
    std::optional<QString> accessibleName;
    QString tooltip;
};

std::vector<Placed> ExpectedLayout() {
    std::vector<Placed> rows = {
        {"Panel2", {0, 0, 253, 49}, std::nullopt, ""},
        {"RW", {8, 12, 40, 23}, "Rewind", "Rewind"},
        {"STOP", {50, 12, 25, 23}, "Stop-Right Click to Unthread", "Stop-Right Click to Unthread"},
        {"FF", {78, 12, 41, 23}, "Fast Forward", "Fast Forward"},
        {"PLAY", {120, 12, 25, 23}, "Play", "Play"},
        {"REC", {168, 12, 25, 23}, "Record-Double Click", "Record-Double Click"},
        {"EJCT", {216, 12, 25, 23}, "Eject", "Eject"},
        {"Panel1", {256, 0, 229, 49}, std::nullopt, ""},
        {"Label2", {272, 8, 34, 14}, "MIDI IN:", ""},
        {"Label1", {260, 28, 46, 14}, "MIDI OUT:", ""},
        {"MidiInCombo1", {308, 4, 173, 22}, "MIDI IN:", ""},
        {"MidiOutCombo1", {308, 24, 173, 22}, "MIDI OUT:", ""},
        {"Panel3", {0, 48, 485, 225}, std::nullopt, ""},
        {"M1", {8, 52, 209, 45}, std::nullopt, ""},
        {"M2", {8, 98, 209, 43}, std::nullopt, ""},
        {"M3", {8, 142, 209, 43}, std::nullopt, ""},
        {"GroupBox4", {224, 122, 129, 143}, "COMMANDS", ""},
        {"Allin", {240, 138, 33, 17}, "ALL INPUT", ""},
        {"Label3", {278, 138, 51, 14}, "ALL INPUT", ""},
        {"autoin", {240, 162, 33, 17}, "AUTO INPUT", ""},
        {"Label4", {278, 162, 60, 14}, "AUTO INPUT", ""},
        {"rehearse", {240, 186, 33, 17}, "REHEARSE", ""},
        {"Label5", {278, 186, 54, 14}, "REHEARSE", ""},
        {"RemoteButton", {240, 210, 33, 17}, "REMOTE", ""},
        {"Label6", {278, 210, 41, 14}, "REMOTE", ""},
        {"armall", {232, 234, 57, 23}, "ARM ALL", ""},
        {"SAFE", {289, 234, 57, 23}, "SAFE", ""},
        {"GroupBox6", {8, 201, 209, 64}, "TIME CODE", ""},
        {"HOUR", {16, 217, 36, 35}, "00", ""},
        {"Label7", {54, 217, 13, 35}, ":", ""},
        {"MIN", {66, 217, 36, 35}, "00", ""},
        {"Label8", {102, 217, 13, 35}, ":", ""},
        {"SEC", {116, 217, 36, 35}, "00", ""},
        {"Label9", {152, 217, 11, 35}, ".", ""},
        {"FRAME", {164, 217, 36, 35}, "00", ""},
        {"CONFIG", {224, 52, 129, 69}, "CONFIGURATION", ""},
        {"GroupBox1", {360, 52, 121, 213}, "LOCATES", ""},
        {"StatusBar", {0, 272, 485, 26}, std::nullopt, ""},
    };
    const char* memories[] = {"TC1", "tc2", "tc3", "tc4", "tc5", "tc6", "tc7"};
    for (int row = 0; row < 7; ++row) {
        const int top = 68 + 28 * row;
        rows.push_back({"LbSpeedButton" + std::to_string(row + 1),
                        {364, top, 17, 25},
                        ">",
                        "Copy Current Time Code"});
        rows.push_back({memories[row],
                        {384, top, 93, 26},
                        "Double Click to Locate",
                        "Double Click to Locate"});
    }
    const int groupTops[] = {52, 98, 142};
    for (int slot = 0; slot < 24; ++slot) {
        rows.push_back({"RB" + std::to_string(slot + 1),
                        {8 + 8 + 24 * (slot % 8), groupTops[slot / 8] + 16, 24, 17},
                        std::nullopt,
                        ""});
    }
    return rows;
}

using WindowLayout = GuiFixture;

TEST_F(WindowLayout, EveryControlSitsAtItsPlaceWithItsNameAndHint) {
    for (const Placed& row : ExpectedLayout()) {
        SCOPED_TRACE(row.name);
        auto* v = window().findChild<QWidget*>(QString::fromStdString(row.name));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(QRect(v->mapTo(&window(), QPoint(0, 0)), v->size()), row.rect);
        EXPECT_EQ(v->toolTip(), row.tooltip);
        if (!row.accessibleName) {
            continue;
        }
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(v);
        ASSERT_NE(a, nullptr);
        if (qobject_cast<QComboBox*>(v) != nullptr) {
            // A drop-down list announces its value; its label names it.
            const auto labels = a->relations(QAccessible::Label);
            ASSERT_EQ(labels.size(), 1);
            EXPECT_EQ(labels[0].first->text(QAccessible::Name), *row.accessibleName);
        } else {
            EXPECT_EQ(a->text(QAccessible::Name), *row.accessibleName);
        }
    }
}

TEST_F(WindowLayout, WindowIsAFixedClientAreaCaptionedKestrune) {
    EXPECT_EQ(window().windowTitle(), "Kestrune");
    EXPECT_EQ(window().size(), QSize(485, 298));
    EXPECT_EQ(window().minimumSize(), QSize(485, 298));
    EXPECT_EQ(window().maximumSize(), QSize(485, 298));
    EXPECT_FALSE(window().windowIcon().isNull());
}

TEST_F(WindowLayout, MemoriesShowTheirTimeAndTheConfigurationItsItems) {
    for (TimecodeSpinEdit* memory : form().ui.locates.memories) {
        auto* field = view(*memory).findChild<QLineEdit*>();
        ASSERT_NE(field, nullptr);
        EXPECT_EQ(field->text(), "00:00:00.00");
    }
    QAccessibleInterface* config = QAccessible::queryAccessibleInterface(&view(form().ui.configChoice));
    ASSERT_NE(config, nullptr);
    QStringList items;
    for (int i = 0; i < config->childCount(); ++i) {
        items << config->child(i)->text(QAccessible::Name);
    }
    EXPECT_EQ(items, QStringList({"HD24", "24 TRACK HD", "ADAT"}));
    EXPECT_TRUE(config->child(0)->state().checked);
}

TEST_F(WindowLayout, TimeLabelsUseALargeFontAndEveryLabelShowsItsWholeText) {
    for (const Label* label : {&form().ui.timecode.hours, &form().ui.timecode.minutes, &form().ui.timecode.seconds, &form().ui.timecode.frames}) {
        const int lineHeight = QFontMetrics(view(*label).font()).height();
        EXPECT_GE(lineHeight, 27) << label->Name();
        EXPECT_LE(lineHeight, 30) << label->Name();
    }
    for (QLabel* label : window().findChildren<QLabel*>()) {
        if (label->text().isEmpty()) {
            continue;
        }
        SCOPED_TRACE(label->text().toStdString());
        const QFontMetrics metrics(label->font());
        EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width());
        EXPECT_LE(metrics.height(), label->height());
    }
}

}  // namespace
