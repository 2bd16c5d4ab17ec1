/*
 * Shows a group box control as a flat Qt group box. Each change the control reports copies its
 * caption into the title and repaints, with the frame drawn by PaintGroupFrame.
 */
#include "app/views/GroupBoxView.h"

#include <QPainter>

#include "app/views/GroupFrame.h"
#include "app/views/ViewLook.h"

GroupBoxView::GroupBoxView(TGroupBox& box, QWidget* parent) : QGroupBox(parent), box_(box) {
    setFont(ToQFont(box_.Font));
    setFlat(true);
    box_.OnViewChange = [this] { Sync(); };
    Sync();
}

GroupBoxView::~GroupBoxView() {
    // The callback points at this view and must not outlast it.
    box_.OnViewChange = nullptr;
}

void GroupBoxView::Sync() {
    setTitle(QString::fromStdString(box_.Caption()));
    update();
}

void GroupBoxView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintGroupFrame(painter, *this, title());
}
