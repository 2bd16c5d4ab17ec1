// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/adapters/Guide.h"

#include <QDesktopServices>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <stdexcept>
#include <system_error>

// Lists the places where the guide may lie and hands the first regular file among them to the
// desktop's URL handler. A place without the file is remembered only for the final error text. A
// guide that exists but that the desktop won't open ends the search with an exception; later
// places are not tried.
std::vector<std::filesystem::path> GuidePlaces(const std::filesystem::path& programFolder) {
#if defined(_WIN32)
    return {programFolder / "doc" / "guide.md"};
#else
    // A program in /opt/k/bin looks in /opt/k/share/doc/kestrune: the ".." is resolved as text,
    // without touching the disk.
    return {(programFolder / ".." / "share" / "doc" / "kestrune" / "guide.md").lexically_normal(),
            "/usr/share/doc/kestrune/guide.md"};
#endif
}

namespace {

QString Shown(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

}  // namespace

void OpenGuide(const std::vector<std::filesystem::path>& places) {
    QStringList looked;
    for (const std::filesystem::path& place : places) {
        std::error_code error;
        // With an error code, a place that can't be examined counts as missing instead of
        // throwing.
        if (!std::filesystem::is_regular_file(place, error)) {
            looked << Shown(place);
            continue;
        }
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(Shown(place)))) {
            throw std::runtime_error(
                QStringLiteral("No program on this desktop opens the guide %1; open it with a "
                               "text viewer.")
                    .arg(Shown(place))
                    .toStdString());
        }
        return;
    }
    throw std::runtime_error(
        QStringLiteral("The guide is not installed: there is no %1. It comes with the program's "
                       "package.")
            .arg(looked.join(QStringLiteral(", ")))
            .toStdString());
}
