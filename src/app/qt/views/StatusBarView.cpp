// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/StatusBarView.h"

#include "app/qt/views/ViewLook.h"

StatusBarView::StatusBarView(StatusBar& bar, QWidget* parent) : QLabel(parent), bar_(bar) {
    setTextFormat(Qt::PlainText);
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    setContentsMargins(2, 2, 2, 0);
    setIndent(2);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setFont(ToQFont(bar_.Font));
    bar_.OnViewChange = [this] { Sync(); };
    Sync();
}

StatusBarView::~StatusBarView() {
    bar_.OnViewChange = nullptr;
}

void StatusBarView::Sync() {
    setText(QString::fromStdString(bar_.SimpleText()));
}
