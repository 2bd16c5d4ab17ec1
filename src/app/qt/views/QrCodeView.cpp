// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/QrCodeView.h"

#include <QPainter>
#include <algorithm>
#include <qrcodegen.hpp>

// Encodes a text once into a grid of modules and paints that grid at whatever size the view has.
// SetText fills side_ and modules_, from which the geometry and the painting are worked out
// afresh, so a resize needs no new encoding. A side_ of 0 stands for no code.
QrCodeView::QrCodeView(QWidget* parent) : QWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setMinimumSize(160, 160);
}

void QrCodeView::SetText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    // Emptied before the encoding, since encodeText throws for a text too long for any code; a
    // later paint then draws only white.
    modules_.clear();
    side_ = 0;
    if (!text.isEmpty()) {
        const qrcodegen::QrCode code = qrcodegen::QrCode::encodeText(
            text.toUtf8().constData(), qrcodegen::QrCode::Ecc::MEDIUM);
        side_ = code.getSize();
        // Index multiplies by side_, so side_ is set first; Index(0, side_) is the full count, 441
        // for 21 modules a side.
        modules_.resize(Index(0, side_));
        for (int y = 0; y < side_; ++y) {
            for (int x = 0; x < side_; ++x) {
                modules_[Index(x, y)] = code.getModule(x, y);
            }
        }
    }
    setAccessibleName(text.isEmpty() ? QString() : QStringLiteral("QR code of ") + text);
    update();
}

int QrCodeView::ModulePixels() const {
    if (side_ == 0) {
        return 0;
    }
    // With 21 modules in a view of 240 pixels, 240 / 29 gives 8 pixels a module.
    return std::max(1, std::min(width(), height()) / (side_ + 2 * QuietModules));
}

QRect QrCodeView::CodeRect() const {
    const int extent = side_ * ModulePixels();
    return {(width() - extent) / 2, (height() - extent) / 2, extent, extent};
}

QSize QrCodeView::sizeHint() const {
    return {240, 240};
}

void QrCodeView::paintEvent(QPaintEvent* /*event*/) {
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    if (side_ == 0) {
        return;
    }
    const int pixels = ModulePixels();
    const QPoint origin = CodeRect().topLeft();
    for (int y = 0; y < side_; ++y) {
        for (int x = 0; x < side_; ++x) {
            if (Dark(x, y)) {
                painter.fillRect(origin.x() + x * pixels, origin.y() + y * pixels, pixels, pixels,
                                 Qt::black);
            }
        }
    }
}
