/*
 * Translates the controls' fonts and colours into Qt's and builds the window's palette. ToQFont
 * resolves each pair of name and height through ResolveFont once and serves later requests from a
 * static map. FittedFont works on such a resolved font and narrows a copy, so the cached one keeps
 * its natural width.
 */
#include "app/views/ViewLook.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include <QApplication>
#include <QFontMetrics>
#include <QStringList>

namespace {

QFont ResolveFont(const TFont& font) {
    QFont result = QApplication::font();
    if (font.Name.empty()) {
        return result;
    }
    const QString name = QString::fromStdString(font.Name);
    QStringList families{name};
    if (name.compare("Arial", Qt::CaseInsensitive) == 0) {
        families << "Liberation Sans"
                 << "Arimo";
    } else if (name.compare("Verdana", Qt::CaseInsensitive) == 0) {
        families << "DejaVu Sans"
                 << "Bitstream Vera Sans";
    }
    families << "Sans Serif";
    result.setFamilies(families);
    result.setStyleHint(QFont::SansSerif);
    // A height of zero or less counts as not given and becomes 11.
    const int lineHeight = font.Height > 0 ? font.Height : 11;
    result.setPixelSize(lineHeight);
    const int measured = QFontMetrics(result).height();
    if (measured > lineHeight) {
        // The pixel size sets the em, while the wanted height covers ascent plus descent, so the
        // size is reduced in proportion and rounded: for 11 wanted and 13 measured, (121 + 6) / 13
        // gives 9. Fonts that measure smaller are not enlarged.
        result.setPixelSize(std::max(1, (lineHeight * lineHeight + measured / 2) / measured));
    }
    return result;
}

}  // namespace

QFont ToQFont(const TFont& font) {
    // Resolving a font loads its engine and measures it; the window asks for
    // the same few fonts for every control and every paint, so each is
    // resolved once. Views live on the GUI thread only.
    static std::map<std::pair<std::string, int>, QFont> resolved;
    const auto key = std::make_pair(font.Name, font.Height);
    auto found = resolved.find(key);
    if (found == resolved.end()) {
        found = resolved.emplace(key, ResolveFont(font)).first;
    }
    return found->second;
}

QFont FittedFont(const QFont& font, const QString& text, int width) {
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    // Text without any advance, such as an empty one, has nothing to narrow.
    if (needed <= width || needed == 0) {
        return font;
    }
    QFont narrowed = font;
    // Tries the widest stretch first, so the text loses as little width as possible. If even 75 is
    // too wide, the loop runs out and the font stays at 75, so the caller can still get text wider
    // than asked.
    for (int stretch = 99; stretch >= 75; --stretch) {
        narrowed.setStretch(stretch);
        if (QFontMetrics(narrowed).horizontalAdvance(text) <= width) {
            break;
        }
    }
    return narrowed;
}

QColor ToQColor(TColor color, const QPalette& palette) {
    // The named colours must be caught before the bytes are split below. There red is the high
    // byte: 0xFF8000 becomes red 255, green 128, blue 0.
    if (color == clBtnFace || color == clNone) {
        return palette.color(QPalette::Button);
    }
    return QColor::fromRgb((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

QPalette WindowPalette() {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    palette.setColor(QPalette::WindowText, Qt::black);
    palette.setColor(QPalette::ButtonText, Qt::black);
    return palette;
}
