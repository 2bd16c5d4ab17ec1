// SPDX-License-Identifier: GPL-3.0-or-later
// Opens the guide with the desktop's handler for its kind of file, as a
// double click in the file manager would (xdg-open, ShellExecute).
#pragma once

#include "app/qt/adapters/GuideOpener.h"

class DesktopGuideOpener : public GuideOpener {
  public:
    bool Open(const std::filesystem::path& guide) override;
};
