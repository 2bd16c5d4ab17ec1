// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/StatusBarView.h"

#include "app/qt/views/ViewLook.h"

// Shows the control's SimpleText as a sunken label, with Sync bound to OnViewChange to follow the
// text and SetScale redoing only the margins.
StatusBarView::StatusBarView(StatusBar& bar, QWidget* parent) : QLabel(parent), bar_(bar) {
    // A message that contains tags is shown as written, not as rich text.
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFont(ToQFont(bar_.Font));
    SetMargins(100);
    bar_.OnViewChange = [this] { Sync(); };
    Sync();
}

void StatusBarView::SetScale(int percent) {
    SetMargins(percent);
}

void StatusBarView::SetMargins(int percent) {
    const int edge = Scaled(2, percent);
    setContentsMargins(edge, edge, edge, 0);
    setIndent(edge);
}

StatusBarView::~StatusBarView() {
    // The callback captures this view and must not outlast it.
    bar_.OnViewChange = nullptr;
}

void StatusBarView::Sync() {
    setText(QString::fromStdString(bar_.SimpleText()));
}
