// SPDX-License-Identifier: GPL-3.0-or-later
// A port selector through its real drop-down list: opening the list lists
// the devices present now, picking one opens it, closing it without a pick
// shows again what was shown.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QtTest/QTest>

#include "app/qt/views/ComboBoxView.h"

#include "GuiFixture.h"

namespace {

using AComboBoxView = GuiFixture;

// The device list changes only after the window is up, so the two rows can come only from a fill
// done when the list opens. A row reads as its zero-based index, a dash and the device name, so
// the second device becomes "1-Recorder".
TEST_F(AComboBoxView, RefillsItsListWhenOpenedAndOpensThePickedDevice) {
    auto& combo = *qobject_cast<QComboBox*>(&View(Controller().controls.ports.output));
    EXPECT_EQ(combo.currentText(), "SELECT");

    midi.outputs = {"Desk", "Recorder"};
    combo.showPopup();
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), "1-Recorder");
    combo.hidePopup();

    // Qt emits activated only for a pick by the user, not for setCurrentIndex, so the test emits
    // it to stand for the click. The signal by itself selects nothing: the index and text checked
    // next must come from the code that handles it.
    emit combo.activated(1);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), "1-Recorder");
    EXPECT_TRUE(Controller().output.IsOpen());
    EXPECT_EQ(Controller().output.DeviceName(), "Recorder");
}

// The note takes the place of the device rows when the MIDI system cannot be reached. It is an
// ordinary row of the list, so it must be disabled and the list made wide enough to read it whole.
TEST_F(AComboBoxView, GreysANoteWholeAndLetsNobodyPickIt) {
    auto& combo = *qobject_cast<QComboBox*>(&View(Controller().controls.ports.input));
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

    // Emitting the signal by hand goes round the disabled flag, so the handler itself has to
    // refuse row 0. The selection stays at -1 and no input opens.
    emit combo.activated(0);
    EXPECT_EQ(Controller().controls.ports.input.CurrentIndex(), -1);
    EXPECT_FALSE(Controller().input.IsOpen());
}

// One way to close the list without a pick. The name becomes the last part of the test's name, and
// close is a plain function pointer, so the lambdas given for it cannot capture anything.
struct Dismissal {
    const char* name;
    void (*close)(QComboBox& combo);
};

class AClosedList : public GuiFixture, public ::testing::WithParamInterface<Dismissal> {
  protected:
    QComboBox& Output() {
        return *qobject_cast<QComboBox*>(&View(Controller().controls.ports.output));
    }
    // Opens the list, closes it as the case does, and lets the close be told.
    void OpenAndDismiss() {
        Output().showPopup();
        ASSERT_TRUE(Output().view()->isVisible());
        GetParam().close(Output());
        QApplication::processEvents();
        EXPECT_FALSE(Output().view()->isVisible());
    }
};

TEST_P(AClosedList, ShowsTheOpenDeviceAgain) {
    midi.outputs = {"Desk", "Recorder"};
    Output().showPopup();
    emit Output().activated(1);
    Output().hidePopup();
    // A device must be open before the dismissal, otherwise the checks below would not tell
    // keeping it from never having had it.
    ASSERT_TRUE(Controller().output.IsOpen());

    OpenAndDismiss();
    EXPECT_EQ(Output().currentText(), "1-Recorder");
    // The controller's own text is checked beside the widget's, as the two could drift apart when
    // the list is refilled and closed.
    EXPECT_EQ(Controller().controls.ports.output.Text(), "1-Recorder");
    EXPECT_TRUE(Controller().output.IsOpen());
    EXPECT_EQ(Controller().output.DeviceName(), "Recorder");
}

TEST_P(AClosedList, ShowsSelectWhenNoDeviceIsOpen) {
    midi.outputs = {"Desk", "Recorder"};
    OpenAndDismiss();
    EXPECT_EQ(Output().currentText(), "SELECT");
    EXPECT_FALSE(Controller().output.IsOpen());
    // The list still opens on the devices there.
    Output().showPopup();
    EXPECT_EQ(Output().count(), 2);
    Output().hidePopup();
}

// Opens and closes by hand instead of through OpenAndDismiss, because the single note row has to
// be read while the list is open.
TEST_P(AClosedList, OfNoDeviceSaysWhatToDoAndShowsSelectAgain) {
    midi.outputs.clear();
    midi.noDevices = "No MIDI device: connect the interface and install its driver";
    Output().showPopup();
    ASSERT_TRUE(Output().view()->isVisible());
    ASSERT_EQ(Output().count(), 1);
    EXPECT_EQ(Output().itemText(0).toStdString(), midi.noDevices);
    GetParam().close(Output());
    QApplication::processEvents();
    EXPECT_EQ(Output().currentText(), "SELECT");
    EXPECT_EQ(Controller().controls.ports.output.Text(), "SELECT");
}

// Each TEST_P above runs once per dismissal, for example as
// Dismissals/AClosedList.ShowsTheOpenDeviceAgain/Escape.
INSTANTIATE_TEST_SUITE_P(Dismissals, AClosedList,
                         ::testing::Values(Dismissal{"Escape",
                                                     [](QComboBox& combo) {
                                                         QTest::keyClick(combo.view(),
                                                                         Qt::Key_Escape);
                                                     }},
                                           Dismissal{"ClickElsewhere",
                                                     [](QComboBox& combo) {
                                                         // The point is relative to the popup's own window,
                                                         // so (-20, -20) lies above and left of its corner,
                                                         // outside the list.
                                                         QTest::mouseClick(combo.view()->window(),
                                                                           Qt::LeftButton, {},
                                                                           QPoint(-20, -20));
                                                     }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Unlike the case with a note, no noDevices text is set here, so there is not even one row to
// show.
TEST_F(AComboBoxView, WithNothingToListShowsSelectAgainAtOnce) {
    auto& combo = *qobject_cast<QComboBox*>(&View(Controller().controls.ports.output));
    midi.outputs.clear();
    combo.showPopup();
    QApplication::processEvents();
    EXPECT_FALSE(combo.view()->isVisible()) << "an empty list opened";
    EXPECT_EQ(combo.currentText(), "SELECT");
}

TEST_F(AComboBoxView, ShowsAnAbsentPortsTextWithItsEndAndWholeInTheTooltip) {
    const std::string port = "Recorder-01:to_kestrune_at_the_desk";
    const QString absent = QString::fromStdString(port + " (absent)");
    midi.outputs = {port};
    // Cast to ComboBoxView rather than QComboBox, since PaintedText is not a QComboBox member.
    auto& combo = *qobject_cast<ComboBoxView*>(&View(Controller().controls.ports.output));
    combo.showPopup();
    emit combo.activated(0);
    combo.hidePopup();
    midi.outputs.clear();
    // Recheck makes the binding notice that the open port has gone. The text then changes to the
    // bare port name with " (absent)" after it, without an index in front.
    app->Guard().Run([this] { Controller().outputBinding.Recheck(true); });
    ASSERT_EQ(combo.currentText(), absent);
    // Opening and dismissing the list while the port is away must bring back the absent text, not
    // SELECT.
    combo.showPopup();
    QTest::keyClick(combo.view(), Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_EQ(combo.currentText(), absent) << "after the list was closed";

    // Whole, the text would not fit the box beside its arrow.
    ASSERT_GT(combo.fontMetrics().horizontalAdvance(absent), combo.width() - 20);
    // The painted text is shortened in the middle: both the start of the name and the "(absent)"
    // mark survive, while the tooltip carries the whole text on its first line.
    const QString painted = combo.PaintedText();
    EXPECT_NE(painted, absent);
    EXPECT_TRUE(painted.startsWith("Recorder")) << painted.toStdString();
    EXPECT_TRUE(painted.endsWith("(absent)")) << painted.toStdString();
    EXPECT_TRUE(combo.toolTip().startsWith(absent + "\n")) << combo.toolTip().toStdString();

    // With the port back, the mark goes from both places, and the painted text ends with the
    // name's own last word again.
    midi.outputs = {port};
    app->Guard().Run([this] { Controller().outputBinding.Recheck(true); });
    EXPECT_TRUE(combo.PaintedText().endsWith("desk")) << combo.PaintedText().toStdString();
    EXPECT_FALSE(combo.toolTip().contains("(absent)")) << combo.toolTip().toStdString();
}

}  // namespace
