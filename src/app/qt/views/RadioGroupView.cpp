// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/RadioGroupView.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QRadioButton>
#include <algorithm>

#include "app/qt/views/GroupFrame.h"
#include "app/qt/views/ScaledIndicatorStyle.h"
#include "app/qt/views/ViewLook.h"

namespace {

// An item answers a click anywhere in its row, not only on its circle and text.
class RadioItem : public QRadioButton {
  public:
    using QRadioButton::QRadioButton;

  protected:
    bool hitButton(const QPoint& pos) const override { return rect().contains(pos); }
};

}  // namespace

// Makes the items in the order of the control's list, so that a place in items_ is also the index
// the control counts by. The list is read only here; Sync later updates the caption and the
// choice, not the items.
RadioGroupView::RadioGroupView(RadioGroup& group, HandlerGuard& guard, QWidget* parent)
    : QGroupBox(parent), group_(group), guard_(guard), dots_(new ScaledIndicatorStyle(this)) {
    setFont(ToQFont(group_.Font));
    setFlat(true);
    setTitle(QString::fromStdString(group_.Caption()));
    const auto& names = group_.Items();
    for (std::size_t i = 0; i < names.size(); ++i) {
        auto* item = new RadioItem(QString::fromStdString(names[i]), this);
        item->setObjectName(QString::fromStdString(group_.Name() + "." + names[i]));
        item->setStyle(dots_);
        const int index = static_cast<int>(i);
        // setChecked does not emit clicked, so Sync can set the buttons without making a new
        // choice.
        connect(item, &QRadioButton::clicked, this, [this, index] {
            guard_.Run([this, index] { group_.Choose(index); });
            // Qt has already checked the clicked button; this brings the buttons back in line if
            // the control ends up with another choice.
            Sync();
        });
        item->installEventFilter(this);
        items_.push_back(item);
    }
    Arrange();
    group_.OnViewChange = [this] { Sync(); };
    Sync();
}

RadioGroupView::~RadioGroupView() {
    // The callback holds this view's address, so it is taken back before the view is gone.
    group_.OnViewChange = nullptr;
}

QRadioButton* RadioGroupView::Item(int index) const {
    if (index < 0 || index >= static_cast<int>(items_.size())) {
        return nullptr;
    }
    return items_[static_cast<std::size_t>(index)];
}

// One column: the rows share the height below the caption, the spare pixels
// split above and below.
void RadioGroupView::Arrange() {
    if (items_.empty()) {
        return;
    }
    const int textHeight = QFontMetrics(font()).height();
    const int count = static_cast<int>(items_.size());
    // At 100 per cent, a height of 100, a text height of 15 and three items leave 80: rows of 26
    // with 2 spare pixels, one of them above. The rows start at 17, 43 and 69 and end at 95.
    const int room = height() - textHeight - Scaled(5, scale_);
    const int rowHeight = room / count;
    const int top = textHeight + Scaled(1, scale_) + (room % count) / 2;
    const int left = Scaled(8, scale_);
    for (int i = 0; i < count; ++i) {
        items_[static_cast<std::size_t>(i)]->setGeometry(
            left, top + i * rowHeight, width() - left - Scaled(2, scale_), rowHeight);
    }
}

void RadioGroupView::SetScale(int percent) {
    scale_ = percent;
    dots_->SetScale(percent);
    for (QRadioButton* item : items_) {
        item->update();
    }
    // A new scale changes margins and text height even when the size stays the same and no resize
    // event comes.
    Arrange();
    update();
}

void RadioGroupView::Sync() {
    setTitle(QString::fromStdString(group_.Caption()));
    const int chosen = group_.CurrentIndex();
    for (std::size_t i = 0; i < items_.size(); ++i) {
        QRadioButton* item = items_[i];
        const bool checked = static_cast<int>(i) == chosen;
        if (item->isChecked() != checked) {
            // An exclusive button that is checked refuses to be unchecked by setChecked(false).
            // Lifting the exclusion lets the group show no choice at all, when the index matches
            // no item.
            item->setAutoExclusive(false);
            item->setChecked(checked);
            item->setAutoExclusive(true);
        }
    }
    update();
}

void RadioGroupView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    PaintGroupFrame(painter, *this, title(), scale_);
}

bool RadioGroupView::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
        const auto found = std::find(items_.begin(), items_.end(), watched);
        if (found != items_.end()) {
            // When the focus goes from one item to another, the one losing it reports first, so
            // the index passes through -1 and ends at the new item.
            group_.FocusedItem =
                event->type() == QEvent::FocusIn ? static_cast<int>(found - items_.begin()) : -1;
        }
    }
    return QGroupBox::eventFilter(watched, event);
}

void RadioGroupView::resizeEvent(QResizeEvent* event) {
    QGroupBox::resizeEvent(event);
    Arrange();
}
