// A port selector through its real drop-down list: opening the list lists
// the devices present now, picking one opens it.
#include <QComboBox>

#include "GuiFixture.h"

namespace {

using ComboBoxViewTest = GuiFixture;

TEST_F(ComboBoxViewTest, OpeningTheListRefillsItAndPickingOpensTheDevice) {
    auto& combo = *qobject_cast<QComboBox*>(&view(form().ui.ports.output));
    EXPECT_EQ(combo.currentText(), "SELECT");

    midi.outputs = {"Desk", "Recorder"};
    combo.showPopup();
    ASSERT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.itemText(1), "1-Recorder");
    combo.hidePopup();

    emit combo.activated(1);
    EXPECT_EQ(combo.currentIndex(), 1);
    EXPECT_EQ(combo.currentText(), "1-Recorder");
    EXPECT_TRUE(form().output.IsOpen());
    EXPECT_EQ(form().output.ProductName(), "Recorder");
}

}  // namespace
