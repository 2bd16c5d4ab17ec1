// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/adapters/DesktopGuideOpener.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

// Passes the path as UTF-16 into a file URL and returns whether the desktop took it.
bool DesktopGuideOpener::Open(const std::filesystem::path& guide) {
    return QDesktopServices::openUrl(
        QUrl::fromLocalFile(QString::fromStdU16String(guide.u16string())));
}
