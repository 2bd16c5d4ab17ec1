// A drop-down list over a combo box control. Opening the list first lets the
// control refill it; picking an item hands the index to the control. With no
// item selected the control's text shows in place of one.
#pragma once

#include <QComboBox>

#include "controls/ComboBox.h"

class ComboBoxView : public QComboBox {
    Q_OBJECT
  public:
    ComboBoxView(ComboBox& combo, QWidget* parent);
    ~ComboBoxView() override;

    void showPopup() override;

  private:
    void Sync();

    ComboBox& combo_;
    bool syncing_ = false;
};
