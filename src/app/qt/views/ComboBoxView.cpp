// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/ComboBoxView.h"

#include <QAbstractItemView>
#include <QStandardItemModel>

#include "app/qt/views/ViewLook.h"

ComboBoxView::ComboBoxView(ComboBox& combo, HandlerGuard& guard, QWidget* parent)
    : QComboBox(parent), combo_(combo), guard_(guard) {
    setFont(ToQFont(combo_.Font));
    setFocusPolicy(Qt::StrongFocus);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (!combo_.ToolTip.empty()) {
        setToolTip(QString::fromStdString(combo_.ToolTip));
    }
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (syncing_) {
            return;
        }
        guard_.Run([this, index] { combo_.Pick(index); });
        Sync();
    });
    combo_.OnViewChange = [this] { Sync(); };
    Sync();
}

ComboBoxView::~ComboBoxView() {
    combo_.OnViewChange = nullptr;
}

void ComboBoxView::showPopup() {
    guard_.Run([this] { combo_.OpenList(); });
    Sync();
    QComboBox::showPopup();
}

void ComboBoxView::MarkNotes() {
    auto* items = qobject_cast<QStandardItemModel*>(model());
    if (items == nullptr) {
        return;
    }
    for (int i = 0; i < items->rowCount(); ++i) {
        QStandardItem* item = items->item(i);
        const bool note = combo_.IsNote(i);
        item->setEnabled(!note);
        item->setToolTip(note ? item->text() : QString());
    }
}

void ComboBoxView::Sync() {
    if (syncing_) {
        return;
    }
    syncing_ = true;
    const QSignalBlocker blocker(this);
    QStringList items;
    for (const std::string& item : combo_.Items()) {
        items << QString::fromStdString(item);
    }
    QStringList shown;
    for (int i = 0; i < count(); ++i) {
        shown << itemText(i);
    }
    if (shown != items) {
        clear();
        addItems(items);
    }
    MarkNotes();
    setPlaceholderText(QString::fromStdString(combo_.Text()));
    setCurrentIndex(combo_.CurrentIndex());
    setAccessibleDescription(QString::fromStdString(combo_.Text()));
    syncing_ = false;
}
