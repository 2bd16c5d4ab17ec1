#include "app/qt/ViewLook.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QStringList>

namespace {

// The families in their order, the first one installed moved to the front:
// a font whose first family is missing makes Qt search fontconfig's
// substitutes each time it loads the font in another size or stretch.
QStringList InstalledFirst(QStringList families) {
    const QStringList installed = QFontDatabase::families();
    const auto first = std::find_if(families.begin(), families.end(), [&](const QString& f) {
        return installed.contains(f, Qt::CaseInsensitive);
    });
    if (first != families.end()) {
        std::rotate(families.begin(), first, std::next(first));
    }
    return families;
}

QFont ResolveFont(const TextFont& font) {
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
    result.setFamilies(InstalledFirst(families));
    result.setStyleHint(QFont::SansSerif);
    const int lineHeight = font.Height > 0 ? font.Height : 11;
    result.setPixelSize(lineHeight);
    const int measured = QFontMetrics(result).height();
    if (measured > lineHeight) {
        result.setPixelSize(std::max(1, (lineHeight * lineHeight + measured / 2) / measured));
    }
    return result;
}

}  // namespace

QFont ToQFont(const TextFont& font) {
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
    if (needed <= width || needed == 0) {
        return font;
    }
    // The widest stretch from 99 down to 75 that fits, or 75. Advances shrink
    // about in proportion to the stretch, so the search starts at that guess
    // and moves a step or two from there instead of measuring every stretch.
    constexpr int Widest = 99;
    constexpr int Narrowest = 75;
    QFont narrowed = font;
    const auto fits = [&](int stretch) {
        narrowed.setStretch(stretch);
        return QFontMetrics(narrowed).horizontalAdvance(text) <= width;
    };
    int stretch = std::clamp(100 * width / needed, Narrowest, Widest);
    if (fits(stretch)) {
        while (stretch < Widest && fits(stretch + 1)) {
            ++stretch;
        }
    } else {
        while (stretch > Narrowest && !fits(stretch - 1)) {
            --stretch;
        }
        stretch = std::max(Narrowest, stretch - 1);
    }
    narrowed.setStretch(stretch);
    return narrowed;
}

QColor ToQColor(Rgb color, const QPalette& palette) {
    if (color == ColorButtonFace || color == ColorNone) {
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
