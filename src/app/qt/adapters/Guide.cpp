// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/adapters/Guide.h"

#include <QString>
#include <QStringList>
#include <stdexcept>
#include <system_error>

// Finds the operator's guide and has it opened: GuidePlaces lists candidate paths in order of
// preference without touching the disk, and OpenGuide walks such a list until one is a regular
// file. Failures leave as exceptions whose text names the paths concerned.
std::vector<std::filesystem::path> GuidePlaces(const std::filesystem::path& programFolder) {
    // Qt names the program's folder with forward slashes on Windows too; a
    // path that mixes them is one no Windows program is given.
    const std::filesystem::path folder = std::filesystem::path(programFolder).make_preferred();
    std::vector<std::filesystem::path> places{folder / "doc" / "guide.html"};
#if defined(KESTRUNE_GUIDE_DIR)
    // Normalising is by text alone: with "../share/doc" as the macro, /usr/bin gives
    // /usr/share/doc/guide.html.
    places.push_back((folder / KESTRUNE_GUIDE_DIR / "guide.html").lexically_normal());
#endif
    return places;
}

namespace {

QString Shown(const std::filesystem::path& path) {
    return QString::fromStdU16String(path.u16string());
}

}  // namespace

void OpenGuide(const std::vector<std::filesystem::path>& places, GuideOpener& opener) {
    QStringList looked;
    for (const std::filesystem::path& place : places) {
        // With the error code, a place that cannot be examined counts as absent instead of
        // throwing, so the search goes on.
        std::error_code error;
        if (!std::filesystem::is_regular_file(place, error)) {
            looked << Shown(place);
            continue;
        }
        // The first guide found decides: if it does not open, later places are not tried.
        if (!opener.Open(place)) {
            throw std::runtime_error(
                QStringLiteral("No program on this desktop opens the guide %1; open it with a "
                               "web browser.")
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
