// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/views/ViewLook.h"

#include <algorithm>
#include <map>
#include <string>
#include <tuple>

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QStringList>

#include "app/qt/views/ViewScale.h"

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

QFont ResolveFont(const TextFont& font, int scalePercent) {
    QFont result = QApplication::font();
    if (font.Name.empty()) {
        if (scalePercent != 100) {
            result.setPixelSize(Scaled(QFontInfo(result).pixelSize(), scalePercent));
        }
        // The system's font whole: taking the window's style hint would make
        // it another font to Qt, whose engine and fallbacks load again.
        result.setResolveMask(QFont::AllPropertiesResolved);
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
#if defined(_WIN32)
    // Qt's engines on Windows place glyphs on whole pixels and round each
    // kerning pair too: the pair of a space and a capital (-0.55 px at
    // 100 %) takes a whole pixel, a third of the space, and "ARM ALL" reads
    // "ARMALL". Windows' own controls draw their text without kerning.
    result.setKerning(false);
#endif
    const int lineHeight = Scaled(font.Height > 0 ? font.Height : 11, scalePercent);
    result.setPixelSize(lineHeight);
    const int measured = QFontMetrics(result).height();
    if (measured > lineHeight) {
        result.setPixelSize(std::max(1, (lineHeight * lineHeight + measured / 2) / measured));
    }
    return result;
}

}  // namespace

QFont ToQFont(const TextFont& font, int scalePercent) {
    // Resolving a font loads its engine and measures it; the window asks for
    // the same few fonts for every control and every paint, so each is
    // resolved once. Views live on the GUI thread only.
    static std::map<std::tuple<std::string, int, int>, QFont> resolved;
    const auto key = std::make_tuple(font.Name, font.Height, scalePercent);
    auto found = resolved.find(key);
    if (found == resolved.end()) {
        found = resolved.emplace(key, ResolveFont(font, scalePercent)).first;
    }
    return found->second;
}

QFont FittedFont(const QFont& font, const QString& text, int width) {
    const int needed = QFontMetrics(font).horizontalAdvance(text);
    if (needed <= width || needed == 0) {
        return font;
    }
    // The widest stretch from 99 down to 75 that fits, or 75. Each stretch
    // measured loads a font engine of its own, and each engine costs a
    // fontconfig search, so the stretch is first predicted: advances shrink
    // in proportion to the stretch, and whole-pixel advances are the
    // fractional ones rounded. Only the prediction is measured, and its
    // neighbour when the prediction is too close to call. Where the
    // measured advance strays from the prediction, as with engines that
    // round each glyph, the stretches above it are measured one by one.
    constexpr int Widest = 99;
    constexpr int Narrowest = 75;
    // How near a predicted advance may come to the rounding boundary before
    // the stretch is measured instead.
    constexpr double Doubt = 0.25;
    const double natural = QFontMetricsF(font).horizontalAdvance(text);
    const double boundary = width + 0.5;
    const auto predicted = [&](int stretch) { return natural * stretch / 100; };
    QFont narrowed = font;
    const auto advanceAt = [&](int stretch) {
        narrowed.setStretch(stretch);
        return QFontMetrics(narrowed).horizontalAdvance(text);
    };
    // The widest whole stretch whose prediction stays below the boundary,
    // found without libm, whose code the start would load for this alone.
    const double exact = 100 * boundary / natural;
    int stretch = static_cast<int>(exact);
    if (stretch >= exact) {
        --stretch;
    }
    stretch = std::clamp(stretch, Narrowest, Widest);
    const int advance = advanceAt(stretch);
    const double stray = advance - predicted(stretch);
    const bool asPredicted = stray <= 0.5 + Doubt && stray >= -0.5 - Doubt;
    if (advance <= width) {
        while (stretch < Widest && (!asPredicted || predicted(stretch + 1) < boundary + Doubt) &&
               advanceAt(stretch + 1) <= width) {
            ++stretch;
        }
    } else {
        while (stretch > Narrowest && advanceAt(stretch - 1) > width) {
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
    if (color == ColorWindowText) {
        return palette.color(QPalette::WindowText);
    }
    return QColor::fromRgb((color >> 16) & 0xFF, (color >> 8) & 0xFF, color & 0xFF);
}

namespace {

// x to the power 2.4 for x in [0.09, 1]: x squared times the fifth root of
// x squared, the root found by Newton's method from above, where it falls
// steadily. The window's colours are all that is raised, at its start, and
// libm's pow would load its code and tables for them.
double ToThePower2Point4(double x) {
    const double square = x * x;
    double root = 1;
    for (int step = 0; step < 50; ++step) {
        const double fourth = root * root * root * root;
        const double next = root - (fourth * root - square) / (5 * fourth);
        if (next >= root) {
            break;
        }
        root = next;
    }
    return square * root;
}

// Relative luminance of an sRGB colour, 0 for black to 1 for white.
double Luminance(const QColor& color) {
    const auto channel = [](double value) {
        return value <= 0.04045 ? value / 12.92 : ToThePower2Point4((value + 0.055) / 1.055);
    };
    return 0.2126 * channel(color.redF()) + 0.7152 * channel(color.greenF()) +
           0.0722 * channel(color.blueF());
}

QColor Mixed(const QColor& from, const QColor& to, double share) {
    const auto mix = [share](double a, double b) { return a + (b - a) * share; };
    return QColor::fromRgbF(static_cast<float>(mix(from.redF(), to.redF())),
                            static_cast<float>(mix(from.greenF(), to.greenF())),
                            static_cast<float>(mix(from.blueF(), to.blueF())));
}

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor ReadableOn(const QColor& wanted, const QColor& background) {
    if (ContrastRatio(wanted, background) >= ReadableContrast) {
        return wanted;
    }
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    const QColor& target =
        ContrastRatio(black, background) >= ContrastRatio(white, background) ? black : white;
    constexpr int Steps = 20;
    for (int step = 1; step < Steps; ++step) {
        const QColor moved = Mixed(wanted, target, static_cast<double>(step) / Steps);
        if (ContrastRatio(moved, background) >= ReadableContrast) {
            return moved;
        }
    }
    return target;
}

QPalette WindowPalette() {
    QPalette palette = QApplication::palette();
    palette.setColor(QPalette::Window, palette.color(QPalette::Button));
    palette.setColor(QPalette::WindowText, palette.color(QPalette::ButtonText));
    return palette;
}
