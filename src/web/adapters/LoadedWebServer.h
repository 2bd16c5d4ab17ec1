// SPDX-License-Identifier: GPL-3.0-or-later
// The web server of the module (see WebServerModule.h), loaded at the first
// start from the first of the places that holds it: beside the program, then
// where the installed program keeps its modules. A module that cannot be
// loaded makes that start fail with the reason, and the next start tries
// again. Once loaded, it stays loaded until the program ends.
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "eventloop/UiPoster.h"
#include "web/RandomSource.h"
#include "web/TokenHasher.h"
#include "web/WebServer.h"

class LoadedWebServer : public WebServer {
  public:
    LoadedWebServer(UiPoster& poster, RandomSource& random, TokenHasher& hasher,
                    std::vector<std::filesystem::path> places);
    ~LoadedWebServer() override;
    LoadedWebServer(const LoadedWebServer&) = delete;
    LoadedWebServer& operator=(const LoadedWebServer&) = delete;

    // The places of the program as it is built or installed.
    static std::vector<std::filesystem::path> ProgramPlaces();

    std::optional<std::string> Start(const WebAddress& address,
                                     const std::vector<std::string>& pairings) override;
    void Stop() override;
    void Publish(std::string snapshotJson) override;
    void RevokeAll() override;

  private:
    std::optional<std::string> Load();

    UiPoster& poster_;
    RandomSource& random_;
    TokenHasher& hasher_;
    std::vector<std::filesystem::path> places_;
    std::unique_ptr<WebServer> server_;
};
