/*
 * Shows a GroupBox control as a Qt group box: Sync copies the caption into the title and requests
 * a repaint, and paintEvent has PaintGroupFrame draw the frame with that title.
 */
#include "app/qt/GroupBoxView.h"

#include <QPainter>

#include "app/qt/GroupFrame.h"
#include "app/qt/ViewLook.h"

GroupBoxView::GroupBoxView(GroupBox& box, QWidget* parent) : QGroupBox(parent), box_(box) {
    setFont(ToQFont(box_.Font));
    setFlat(true);
    box_.OnViewChange = [this] { Sync(); };
    Sync();
}

GroupBoxView::~GroupBoxView() {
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
