// SPDX-License-Identifier: GPL-3.0-or-later
// A port selector through its real drop-down list: opening the list lists
// the devices present now, picking one opens it.
#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>

#include "GuiFixture.h"

namespace {

using AComboBoxView = GuiFixture;

TEST_F(AComboBoxView, RefillsItsListWhenOpenedAndOpensThePickedDevice) {
    auto& combo = *qobject_cast<QComboBox*>(&View(Form().controls.ports.output));
    EXPECT_EQ(combo.currentText(), "SELECT");

    midi.outputs = {"Desk", "Recorder"};
    combo.showPopup();
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), "1-Recorder");
    combo.hidePopup();

    emit combo.activated(1);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), "1-Recorder");
    EXPECT_TRUE(Form().output.IsOpen());
    EXPECT_EQ(Form().output.DeviceName(), "Recorder");
}

TEST_F(AComboBoxView, GreysANoteWholeAndLetsNobodyPickIt) {
    auto& combo = *qobject_cast<QComboBox*>(&View(Form().controls.ports.input));
    midi.inputs.clear();
    midi.unreachable = "No MIDI system: start JACK, or get access to the ALSA sequencer";
    combo.showPopup();
    ASSERT_EQ(combo.count(), 1);
    EXPECT_EQ(combo.itemText(0).toStdString(), midi.unreachable);
    const QModelIndex note = combo.model()->index(0, 0);
    EXPECT_FALSE(combo.model()->flags(note).testFlag(Qt::ItemIsEnabled));
    const int textWidth = QFontMetrics(combo.view()->font()).horizontalAdvance(combo.itemText(0));
    EXPECT_GT(combo.view()->viewport()->width(), textWidth) << "the note is cut off";
    combo.hidePopup();

    emit combo.activated(0);
    EXPECT_EQ(Form().controls.ports.input.CurrentIndex(), -1);
    EXPECT_FALSE(Form().input.IsOpen());
}

}  // namespace
