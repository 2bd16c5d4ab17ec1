// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/adapters/LoadedWebServer.h"

#include <QCoreApplication>
#include <QLibrary>
#include <QString>

#include "web/WebServerModule.h"

// Stands in for a server that lives in a loadable module and passes calls on to it. Start runs
// Load while there is no server yet; Load tries the places in order and keeps what the module
// makes in server_, which later starts reuse. Until then Stop, Publish and RevokeAll do nothing,
// so a caller need not know whether the module was loaded.
LoadedWebServer::LoadedWebServer(UiPoster& poster, RandomSource& random, TokenHasher& hasher,
                                 std::vector<std::filesystem::path> places)
    : poster_(poster), random_(random), hasher_(hasher), places_(std::move(places)) {}

LoadedWebServer::~LoadedWebServer() = default;

std::vector<std::filesystem::path> LoadedWebServer::ProgramPlaces() {
    // Goes through UTF-16 so that a folder name outside the system's code page survives on
    // Windows.
    const std::filesystem::path program = QCoreApplication::applicationDirPath().toStdU16String();
    std::vector<std::filesystem::path> places{program / KESTRUNE_WEB_MODULE};
#if defined(KESTRUNE_WEB_MODULE_DIR)
    // A relative directory is taken from the program's folder, while an absolute one replaces it,
    // as the path's / operator does.
    places.push_back((program / KESTRUNE_WEB_MODULE_DIR / KESTRUNE_WEB_MODULE).lexically_normal());
#endif
    return places;
}

std::optional<std::string> LoadedWebServer::Load() {
    // Told only when no place holds a file: a module that exists but does not load puts its own
    // reason here, and of several such the last one stays.
    std::string why = "the web remote's module is missing:";
    for (const std::filesystem::path& place : places_) {
        why += (&place == &places_.front() ? " " : " or ") +
               QString::fromStdU16String(place.u16string()).toStdString();
    }
    for (const std::filesystem::path& place : places_) {
        if (!std::filesystem::exists(place)) {
            continue;
        }
        // Never unloaded: the QLibrary object may go, the module stays.
        QLibrary module(QString::fromStdU16String(place.u16string()));
        // Loads the library if need be; null means either that this failed or that the module
        // lacks the export.
        const auto make = reinterpret_cast<MakeWebServer>(module.resolve(WebServerModuleEntry));
        if (make == nullptr) {
            why = "the web remote's module did not load: " + module.errorString().toStdString();
            continue;
        }
        // What the module's server tells runs this one's handlers, which the
        // window set, without a hop through here.
        server_.reset(make(poster_, random_, hasher_, *this));
        return std::nullopt;
    }
    return why;
}

std::optional<std::string> LoadedWebServer::Start(const WebAddress& address,
                                                  const std::vector<std::string>& pairings) {
    if (!server_) {
        if (auto why = Load()) {
            return why;
        }
    }
    return server_->Start(address, pairings);
}

void LoadedWebServer::Stop() {
    if (server_) {
        server_->Stop();
    }
}

void LoadedWebServer::Publish(std::string snapshotJson) {
    if (server_) {
        server_->Publish(std::move(snapshotJson));
    }
}

void LoadedWebServer::RevokeAll() {
    if (server_) {
        server_->RevokeAll();
    }
}
