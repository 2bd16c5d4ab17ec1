// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/WebServerModule.h"
#include "web/adapters/server/BeastWebServer.h"

#include <type_traits>

#if defined(_WIN32)
#define KESTRUNE_MODULE_EXPORT __declspec(dllexport)
#else
// Keeps the entry visible even when the module is built with its symbols hidden.
#define KESTRUNE_MODULE_EXPORT __attribute__((visibility("default")))
#endif

// C linkage keeps the name unmangled, so it can be looked up by its plain text. The caller owns
// the server returned and has to delete it.
extern "C" KESTRUNE_MODULE_EXPORT WebServer* KestruneMakeWebServer(UiPoster& poster,
                                                                   RandomSource& random,
                                                                   TokenHasher& hasher,
                                                                   WebServer& told) {
    return new BeastWebServer(poster, random, hasher, told);
}

// The entry's type is the one the program looks it up as.
static_assert(std::is_same_v<decltype(&KestruneMakeWebServer), MakeWebServer>);
