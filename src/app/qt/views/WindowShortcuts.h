// SPDX-License-Identifier: GPL-3.0-or-later
// The window's keys of a desktop program: Ctrl+Q closes the window as its
// close button does, F1 opens the operator's guide. Neither types a
// character, so the keypad's commands never see them.
#pragma once

#include <QObject>
#include <filesystem>
#include <vector>

#include "app/qt/adapters/GuideOpener.h"
#include "eventloop/HandlerGuard.h"

class QWidget;

class WindowShortcuts : public QObject {
    Q_OBJECT
  public:
    // The guide is looked for in the places given, first choice first, and
    // handed to the opener.
    WindowShortcuts(QWidget& window, HandlerGuard& guard,
                    std::vector<std::filesystem::path> guidePlaces, GuideOpener& opener);
};
