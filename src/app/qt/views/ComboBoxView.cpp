// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/ComboBoxView.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include "app/qt/views/ScaledIndicatorStyle.h"
#include "app/qt/views/ViewLook.h"

ComboBoxView::ComboBoxView(ComboBox& combo, HandlerGuard& guard, QWidget* parent)
    : QComboBox(parent), arrow_(new ScaledIndicatorStyle(this)), combo_(combo), guard_(guard) {
    // The list is built when it first opens, and takes the box's font then.
    // A font set on a combo box builds it at once, to give it the font, and
    // so does a size policy set (the layout places the box in any case):
    // the inherited font needs no setting.
    const QFont font = ToQFont(combo_.Font);
    if (font != (parent != nullptr ? parent->font() : QFont())) {
        setFont(font);
    }
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (syncing_) {
            return;
        }
        picked_ = true;
        guard_.Run([this, index] { combo_.Pick(index); });
        Sync();
    });
    combo_.OnViewChange = [this] { Sync(); };
    combo_.OnListWanted = [this] { showPopup(); };
    Sync();
}

ComboBoxView::~ComboBoxView() {
    combo_.OnViewChange = nullptr;
    combo_.OnListWanted = nullptr;
}

void ComboBoxView::showPopup() {
    if (!listPrepared_) {
        PrepareList();
    }
    picked_ = false;
    guard_.Run([this] { combo_.OpenList(); });
    Sync();
    // Qt opens no list without items, so no close would follow: the
    // control hears of it at once and shows what it showed before.
    if (count() == 0) {
        AfterListClosed();
        return;
    }
    QComboBox::showPopup();
}

void ComboBoxView::PrepareList() {
    listPrepared_ = true;
    // The list's own rows show a long item's start and end too; a note's
    // tooltip gives it whole.
    view()->setTextElideMode(Qt::ElideMiddle);
    // However the list closes (a pick, Escape, a click elsewhere, the window
    // losing the focus), its frame hides.
    view()->window()->installEventFilter(this);
}

bool ComboBoxView::eventFilter(QObject* watched, QEvent* event) {
    if (listPrepared_ && event->type() == QEvent::Hide && watched == view()->window()) {
        // A pick is handed on right after the list hides; the close is
        // told only once that has had its turn.
        QMetaObject::invokeMethod(this, &ComboBoxView::AfterListClosed, Qt::QueuedConnection);
    }
    return QComboBox::eventFilter(watched, event);
}

void ComboBoxView::AfterListClosed() {
    if (picked_) {
        return;
    }
    // A second hide queued before the next opening finds this set, so one opening is dismissed at
    // most once.
    picked_ = true;
    guard_.Run([this] { combo_.Dismiss(); });
    Sync();
}

QString ComboBoxView::ShownText() const {
    return currentIndex() < 0 ? placeholderText() : currentText();
}

int ComboBoxView::TextRoom() const {
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The style draws the text a pixel in from either side of the field.
    return field.width() - 2;
}

QString ComboBoxView::PaintedText() const {
    return fontMetrics().elidedText(ShownText(), Qt::ElideMiddle, TextRoom());
}

void ComboBoxView::paintEvent(QPaintEvent* /*event*/) {
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const bool ownArrow = arrow_->Scale() != 100;
    if (ownArrow) {
        option.subControls &= ~QStyle::SC_ComboBoxArrow;
    }
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (ownArrow) {
        QStyleOption arrow;
        arrow.initFrom(this);
        arrow.rect =
            style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);
        arrow_->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);
    }
    if (currentIndex() < 0 && !placeholderText().isEmpty()) {
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
    }
    option.currentText = PaintedText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ComboBoxView::SetScale(int percent) {
    arrow_->SetScale(percent);
    update();
}

void ComboBoxView::resizeEvent(QResizeEvent* event) {
    QComboBox::resizeEvent(event);
    SyncToolTip();
}

void ComboBoxView::SyncToolTip() {
    QString tip = QString::fromStdString(combo_.ToolTip);
    const QString shown = ShownText();
    // With 100 pixels of room, a text 130 wide is put above the control's own tip; one exactly 100
    // wide fits and leaves that tip alone.
    if (fontMetrics().horizontalAdvance(shown) > TextRoom()) {
        tip = shown + (tip.isEmpty() ? QString() : QStringLiteral("\n") + tip);
    }
    setToolTip(tip);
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
    // A change the control reports while the view is being filled would otherwise start a second
    // fill inside the first.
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
    // An unchanged list keeps its rows, so a new text or index alone does not rebuild them.
    if (shown != items) {
        clear();
        addItems(items);
    }
    // Rows just added are enabled, so the notes are marked after the refill and before the index
    // is set.
    MarkNotes();
    setPlaceholderText(QString::fromStdString(combo_.Text()));
    setCurrentIndex(combo_.CurrentIndex());
    setAccessibleDescription(QString::fromStdString(combo_.Text()));
    SyncToolTip();
    syncing_ = false;
}
