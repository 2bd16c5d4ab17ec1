// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/Glyphs.h"

#include <QDir>
#include <QDirIterator>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>
#include <QResource>

namespace {

// Paints the transport glyphs from fixed outlines and colours, and separately loads the program
// icon from the resources. PaintGlyph() joins the pieces: LookOf() gives the colours, ShapeOf()
// the path, and GlyphSize() the canvas that path is measured in, from which the scale to the
// target rectangle follows.
struct GlyphLook {
    QColor fill;
    QColor outline;
};

GlyphLook LookOf(GlyphShape glyph) {
    switch (glyph) {
        case GlyphShape::Rewind:
        case GlyphShape::FastForward:
            return {QColor(0, 64, 232), QColor(0, 24, 112)};
        case GlyphShape::Stop:
            return {QColor(255, 214, 0), QColor(128, 96, 0)};
        case GlyphShape::Play:
            return {QColor(0, 176, 0), QColor(0, 80, 0)};
        case GlyphShape::Record:
            return {QColor(224, 0, 0), QColor(112, 0, 0)};
        case GlyphShape::Eject:
            return {QColor(136, 0, 176), QColor(64, 0, 88)};
        case GlyphShape::None:
            break;
    }
    return {};
}

// The outline of each glyph in its own canvas coordinates.
QPainterPath ShapeOf(GlyphShape glyph) {
    QPainterPath path;
    switch (glyph) {
        case GlyphShape::Rewind:
            // Two triangles pointing left, from x 8 to 20 and 20 to 32, centred in the canvas 40
            // wide. Each repeats its first point, which closes the outline so that its last edge
            // is stroked too.
            path.addPolygon(QPolygonF({{8, 12.5}, {20, 6}, {20, 19}, {8, 12.5}}));
            path.addPolygon(QPolygonF({{20, 12.5}, {32, 6}, {32, 19}, {20, 12.5}}));
            break;
        case GlyphShape::FastForward:
            path.addPolygon(QPolygonF({{8, 6}, {20, 12.5}, {8, 19}, {8, 6}}));
            path.addPolygon(QPolygonF({{20, 6}, {32, 12.5}, {20, 19}, {20, 6}}));
            break;
        case GlyphShape::Stop:
        case GlyphShape::Record:
            // 7 + 11 + 7 = 25 centres the square; the two glyphs differ only in colour.
            path.addRect(QRectF(7, 7, 11, 11));
            break;
        case GlyphShape::Play:
            path.addPolygon(QPolygonF({{8, 6}, {19, 12.5}, {8, 19}, {8, 6}}));
            break;
        case GlyphShape::Eject:
            path.addPolygon(QPolygonF({{12.5, 6}, {20, 17}, {5, 17}, {12.5, 6}}));
            break;
        case GlyphShape::None:
            break;
    }
    return path;
}

}  // namespace

QSizeF GlyphSize(GlyphShape glyph) {
    // Has to agree with the coordinates in ShapeOf(), or the glyph lands off centre and at the
    // wrong scale.
    if (glyph == GlyphShape::Rewind || glyph == GlyphShape::FastForward) {
        return {40, 25};
    }
    return {25, 25};
}

void PaintGlyph(QPainter& painter, GlyphShape glyph, const QRectF& canvas) {
    if (glyph == GlyphShape::None) {
        return;
    }
    const GlyphLook look = LookOf(glyph);
    const QSizeF size = GlyphSize(glyph);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(canvas.topLeft());
    // A 25 x 25 canvas painted into 50 x 50 gets a factor of 2 both ways; a rectangle of other
    // proportions stretches the glyph.
    painter.scale(canvas.width() / size.width(), canvas.height() / size.height());
    QPen pen(look.outline, 1.0);
    // A cosmetic pen ignores the scale above, so the outline keeps its width of 1 while the shape
    // grows.
    pen.setCosmetic(true);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    painter.setBrush(look.fill);
    painter.drawPath(ShapeOf(glyph));
    painter.restore();
}

QIcon ProgramIcon() {
    QIcon icon;
    QDirIterator pictures(QStringLiteral(":/kestrune/icon"), QDir::Files);
    while (pictures.hasNext()) {
        const QResource pixels(pictures.next());
        // The file's name is the picture's side in pixels; a name that is no number gives 0 and is
        // skipped.
        const int size = pixels.fileName().section(QLatin1Char('/'), -1).toInt();
        const QByteArray rows = pixels.uncompressedData();
        // Four bytes a pixel: a picture named 16 must hold 16 * 16 * 4 = 1024 bytes. With fewer,
        // QImage would read past the end of rows.
        if (size <= 0 || rows.size() != qsizetype{size} * size * 4) {
            continue;
        }
        // The pixmap converts the rows into pixels of its own.
        icon.addPixmap(
            QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(rows.constData()), size, size,
                                      qsizetype{size} * 4, QImage::Format_RGBA8888)));
    }
    return icon;
}
