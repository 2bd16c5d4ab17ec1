/*
 * Keeps a Qt combo box and a ComboBox control in step. Sync copies the control's items, text and
 * index to the widget; it runs at construction, on each OnViewChange, after a pick and before the
 * popup opens. The control must outlive the view, whose destructor still writes to it.
 */
#include "app/qt/ComboBoxView.h"

#include <QAbstractItemView>

#include "app/qt/ViewLook.h"
#include "controls/HandlerGuard.h"

ComboBoxView::ComboBoxView(ComboBox& combo, QWidget* parent) : QComboBox(parent), combo_(combo) {
    setFont(ToQFont(combo_.Font));
    setFocusPolicy(Qt::StrongFocus);
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    if (combo_.ShowHint && !combo_.Hint.empty()) {
        setToolTip(QString::fromStdString(combo_.Hint));
    }
    // Qt emits activated only for a user's choice. The Sync afterwards shows whatever index the
    // control settled on, even if it differs from the one picked.
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (syncing_) {
            return;
        }
        Application.Run([this, index] { combo_.Pick(index); });
        Sync();
    });
    combo_.OnViewChange = [this] { Sync(); };
    Sync();
}

ComboBoxView::~ComboBoxView() {
    combo_.OnViewChange = nullptr;
}

void ComboBoxView::showPopup() {
    Application.Run([this] { combo_.OpenList(); });
    Sync();
    QComboBox::showPopup();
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
    // Rebuilding only on a difference leaves an unchanged list alone.
    if (shown != items) {
        clear();
        addItems(items);
    }
    setPlaceholderText(QString::fromStdString(combo_.Text()));
    setCurrentIndex(combo_.ItemIndex());
    setAccessibleDescription(QString::fromStdString(combo_.Text()));
    syncing_ = false;
}
