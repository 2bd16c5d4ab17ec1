// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/LabelView.h"

#include "app/qt/views/ViewLook.h"
#include "controls/GroupBox.h"

namespace {

Qt::Alignment ToQt(TextAlign alignment) {
    switch (alignment) {
        case TextAlign::Center:
            return Qt::AlignHCenter | Qt::AlignTop;
        case TextAlign::Right:
            return Qt::AlignRight | Qt::AlignTop;
        case TextAlign::Left:
            break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

}  // namespace

LabelView::LabelView(Label& label, QWidget* parent) : QLabel(parent), label_(label) {
    setTextFormat(Qt::PlainText);
    setAlignment(ToQt(label_.Alignment));
    setMargin(0);
    setIndent(0);
    font_ = ToQFont(label_.Font);
    inherited_ = palette();
    ShowColor();
    if (!label_.ToolTip.empty()) {
        setToolTip(QString::fromStdString(label_.ToolTip));
    }
    // A label that is part of a group read as one text is no accessible
    // object of its own. QLabel tells screen readers of every new text while
    // its accessible name is empty; a fixed name keeps the time code, whose
    // labels change up to 120 times a second, from sending anything.
    if (const auto* group = dynamic_cast<const GroupBox*>(label_.Parent());
        group != nullptr && group->ReadAsOneText) {
        setAccessibleName(QString::fromStdString(label_.Name()));
    }
    label_.OnViewChange = [this] { Sync(); };
    Sync();
}

LabelView::~LabelView() {
    label_.OnViewChange = nullptr;
}

void LabelView::SetScale(int percent) {
    scale_ = percent;
    font_ = ToQFont(label_.Font, percent);
    Sync();
}

void LabelView::ShowColor() {
    shownColor_ = label_.Font.Color;
    // From the palette the label came with: the system's text colour is its.
    QPalette pal = inherited_;
    pal.setColor(QPalette::WindowText,
                 ReadableOn(ToQColor(shownColor_, pal), pal.color(QPalette::Window)));
    setPalette(pal);
}

void LabelView::Sync() {
    if (label_.Font.Color != shownColor_) {
        ShowColor();
    }
    const QString text = QString::fromStdString(label_.Caption());
    // The time code labels change many times a second; a font that stays the
    // same is not set again, so only the text is laid out and repainted.
    const QFont fitted = FittedFont(font_, text, Scaled(label_.Width, scale_));
    if (fitted != font()) {
        setFont(fitted);
    }
    setText(text);
}
