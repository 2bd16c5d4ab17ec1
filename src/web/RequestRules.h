// SPDX-License-Identifier: GPL-3.0-or-later
// What the web remote's server does with a request, decided from the
// request's fields alone: serve the page, take a pairing code, open a
// page's socket, or refuse with a status and a reason.
//
// Every request must name this machine in Host by its address (or as
// localhost), as the address the window shows does: a name could be one
// that a page elsewhere made to point at this machine, and that page's
// Origin would then match its own Host. A request that carries an Origin
// must come from our page, "http://" and the Host. A pairing must carry
// one: a browser always names the origin of a POST. A page's socket is an
// upgrade on /state from our page that offers our subprotocol and a token
// that pairs, as a second subprotocol: never a cookie, which a browser
// sends to every port of this host. Such an upgrade whose token pairs no
// longer (revoked, or never given) is let through only to be closed at
// once with UnpairedCloseCode: a browser's page reads a close code but
// never the status of a refused upgrade, and must tell "unpaired" from
// "not reachable".
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

// The subprotocol the server takes for a page's socket, and the prefix of
// the one that carries the page's token.
inline constexpr std::string_view RemoteProtocol = "kestrune-remote";
inline constexpr std::string_view TokenProtocolPrefix = "kestrune-token.";
// The close code that tells a page it is not paired (of the range 4000 to
// 4999 that RFC 6455 leaves to applications).
inline constexpr std::uint16_t UnpairedCloseCode = 4401;

struct WebRequest {
    enum class Method { Get, Post, Other };
    Method method = Method::Get;
    std::string_view target;
    // nullopt when the request has no such field.
    std::optional<std::string_view> host;
    std::optional<std::string_view> origin;
    // The Sec-WebSocket-Protocol field as sent; empty when there is none.
    std::string_view protocols;
    // A WebSocket upgrade.
    bool upgrade = false;
};

struct RequestVerdict {
    // Unpaired: a socket to close with UnpairedCloseCode, reason NotPaired.
    enum class Route { Refused, Page, Pair, Socket, Unpaired };
    enum class Reason {
        None,
        NoHost,
        HostNotAnAddress,
        ForeignOrigin,
        NoOrigin,
        WrongMethod,
        NoSuchTarget,
        NotTheSocketTarget,
        NoRemoteProtocol,
        NotPaired,
    };
    Route route = Route::Refused;
    // For Refused: why, the HTTP status and the text the client is told.
    Reason reason = Reason::None;
    unsigned status = 0;
    std::string_view text;
    bool operator==(const RequestVerdict&) const = default;
};

// paired: whether a token, as the page presents it, pairs now; asked only
// of a socket that passed every other rule.
RequestVerdict JudgeRequest(const WebRequest& request,
                            const std::function<bool(std::string_view token)>& paired);

// The code in a pairing's body: the body without the spaces around it.
std::string_view PairingCodeOf(std::string_view body);
