// SPDX-License-Identifier: GPL-3.0-or-later
// A two-word caption keeps the space between its words, read from the
// button's pixels at 100 %: the blank run of columns between the words is
// wider than any between the letters of a word (at 96 DPI a font engine
// that rounds each glyph once drew "ARM ALL" as "ARMALL").
#include <QImage>

#include <algorithm>
#include <vector>

#include "GuiFixture.h"

namespace {

// The widths of the blank runs of columns between the first and the last
// column that a red caption touches.
std::vector<int> BlankRuns(const QImage& image) {
    std::vector<bool> inked(static_cast<std::size_t>(image.width()), false);
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor pixel = image.pixelColor(x, y);
            // Antialiased edges blend toward the grey face: a pixel counts
            // as ink when it leans clearly to red.
            if (pixel.red() - pixel.green() > 96) {
                inked[static_cast<std::size_t>(x)] = true;
            }
        }
    }
    const auto first = std::find(inked.begin(), inked.end(), true);
    const auto last = std::find(inked.rbegin(), inked.rend(), true).base();
    std::vector<int> runs;
    int run = 0;
    for (auto column = first; column < last; ++column) {
        if (*column) {
            if (run > 0) {
                runs.push_back(run);
            }
            run = 0;
        } else {
            ++run;
        }
    }
    return runs;
}

TEST_F(GuiFixture, ArmAllKeepsTheSpaceBetweenItsWords) {
    QWidget& button = View(Controller().controls.commands.armAll);
    const QImage image = button.grab().toImage().convertToFormat(QImage::Format_RGB32);
    std::vector<int> runs = BlankRuns(image);
    ASSERT_GE(runs.size(), 1U) << "no caption drawn";
    std::sort(runs.rbegin(), runs.rend());
    const int betweenLetters = runs.size() > 1 ? runs[1] : 0;
    EXPECT_GT(runs[0], betweenLetters) << "the widest gap is no wider than one between letters";
    EXPECT_GE(runs[0], 2) << "the words touch";
}

}  // namespace
