// SPDX-License-Identifier: GPL-3.0-or-later
// A group box: the etched frame and the caption. Its controls are child views.
#pragma once

#include <QGroupBox>
#include <QString>

#include "app/qt/views/ViewScale.h"
#include "controls/GroupBox.h"

class GroupBoxView : public QGroupBox, public ScaledView {
    Q_OBJECT
  public:
    GroupBoxView(GroupBox& box, QWidget* parent);
    ~GroupBoxView() override;

    const GroupBox& Box() const { return box_; }
    void SetScale(int percent) override;
    // The caption as painted.
    const QString& Caption() const { return caption_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Sync();

    GroupBox& box_;
    int scale_ = 100;
    QString caption_;
};

// Makes a group box that is read as one text known to screen readers as a
// single static text with no children.
void InstallGroupBoxAccessibility();
