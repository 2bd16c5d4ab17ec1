// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/RequestRules.h"

#include <string>

#include "web/WebAddress.h"

namespace {

using Verdict = RequestVerdict;
using Reason = RequestVerdict::Reason;

// Whether Host names this machine by an address, bracketed when IPv6, or
// as localhost; the port after it is not looked at.
bool NamedByAddress(std::string_view host) {
    std::string_view name = host;
    if (host.starts_with('[')) {
        const std::size_t end = host.find(']');
        if (end == std::string_view::npos) {
            return false;
        }
        name = host.substr(1, end - 1);
        // Only nothing or a port may follow the bracket, so "[::1]x" is refused although the part
        // inside is an address.
        const std::string_view rest = host.substr(end + 1);
        if (!rest.empty() && !rest.starts_with(':')) {
            return false;
        }
    } else if (const std::size_t colon = host.rfind(':'); colon != std::string_view::npos) {
        name = host.substr(0, colon);
    }
    // An empty name fails all three tests, which is what Elsewhere relies on for a request without
    // Host.
    return name == "localhost" || IsIpv6Address(name) || IsDottedQuad(name);
}

// Why a request does not come from our page, or None when it may.
Reason Elsewhere(const WebRequest& request) {
    // A missing Host is judged as empty text and so refused as HostNotAnAddress. That matters to
    // JudgeSocket, which has no Host check of its own; JudgeRequest gives NoHost before it comes
    // here.
    const std::string_view host = request.host.value_or(std::string_view{});
    if (!NamedByAddress(host)) {
        return Reason::HostNotAnAddress;
    }
    if (request.origin && *request.origin != "http://" + std::string(host)) {
        return Reason::ForeignOrigin;
    }
    return Reason::None;
}

// Strips the space character only; tabs and line breaks stay. The result is a view into the
// argument and lives no longer than that text.
std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

// The token points into the request's protocols field, so it must be used while the request's text
// lives.
struct Offered {
    bool remote = false;
    // The first token offered; empty when there is none.
    std::string_view token;
};

// Walks the comma-separated list once, in any order of its items: "kestrune-remote,
// kestrune-token.ab12" gives remote true and the token "ab12".
Offered OfferedProtocols(std::string_view protocols) {
    Offered offered;
    bool tokenSeen = false;
    while (!protocols.empty()) {
        const std::size_t end = protocols.find(',');
        const std::string_view protocol = Trimmed(protocols.substr(0, end));
        offered.remote |= protocol == RemoteProtocol;
        // A flag rather than a test for an empty token: a bare prefix counts as the first token,
        // and a later one does not replace it.
        if (!tokenSeen && protocol.starts_with(TokenProtocolPrefix)) {
            offered.token = protocol.substr(TokenProtocolPrefix.size());
            tokenSeen = true;
        }
        // After the last item the rest becomes empty, which ends the loop; otherwise it goes on
        // behind the comma.
        protocols = end == std::string_view::npos ? std::string_view{} : protocols.substr(end + 1);
    }
    return offered;
}

Verdict Allowed(Verdict::Route route) {
    return {route, Reason::None, 0, {}};
}

Verdict Refused(Reason reason, unsigned status, std::string_view text) {
    return {Verdict::Route::Refused, reason, status, text};
}

// Every refusal of a socket reads the same to the client.
Verdict JudgeSocket(const WebRequest& request,
                    const std::function<bool(std::string_view)>& paired) {
    constexpr unsigned Forbidden = 403;
    constexpr std::string_view NotPaired = "Not paired.\n";
    if (request.target != "/state") {
        return Refused(Reason::NotTheSocketTarget, Forbidden, NotPaired);
    }
    // Must be asked apart from Elsewhere, which lets a request without an Origin through.
    if (!request.origin) {
        return Refused(Reason::NoOrigin, Forbidden, NotPaired);
    }
    if (const Reason elsewhere = Elsewhere(request); elsewhere != Reason::None) {
        return Refused(elsewhere, Forbidden, NotPaired);
    }
    const Offered offered = OfferedProtocols(request.protocols);
    if (!offered.remote) {
        return Refused(Reason::NoRemoteProtocol, Forbidden, NotPaired);
    }
    // An offer without any token comes here too, with empty text. A false answer is no refusal but
    // the route Unpaired, so it carries no HTTP status.
    if (!paired(offered.token)) {
        return {Verdict::Route::Unpaired, Reason::NotPaired, 0, {}};
    }
    return Allowed(Verdict::Route::Socket);
}

}  // namespace

RequestVerdict JudgeRequest(const WebRequest& request,
                            const std::function<bool(std::string_view)>& paired) {
    // Upgrades are judged first and by their own rules, so the method plays no part for them, and
    // an upgrade on "/" is refused rather than served the page.
    if (request.upgrade) {
        return JudgeSocket(request, paired);
    }
    constexpr std::string_view NotFromThisPage = "Not from this page.\n";
    if (!request.host) {
        return Refused(Reason::NoHost, 400, "No host.\n");
    }
    // Judged before the target, so a request from elsewhere gets the same answer whether or not
    // the target exists.
    if (const Reason elsewhere = Elsewhere(request); elsewhere != Reason::None) {
        return Refused(elsewhere, 403, NotFromThisPage);
    }
    if (request.target == "/") {
        if (request.method != WebRequest::Method::Get) {
            return Refused(Reason::WrongMethod, 405, "GET only.\n");
        }
        return Allowed(Verdict::Route::Page);
    }
    if (request.target == "/pair") {
        if (request.method != WebRequest::Method::Post) {
            return Refused(Reason::WrongMethod, 405, "POST only.\n");
        }
        // The page above is served without an Origin, since a browser sends none when the operator
        // simply opens an address; a pairing has to bring one.
        if (!request.origin) {
            return Refused(Reason::NoOrigin, 403, NotFromThisPage);
        }
        return Allowed(Verdict::Route::Pair);
    }
    return Refused(Reason::NoSuchTarget, 404, "Not here.\n");
}

std::string_view PairingCodeOf(std::string_view body) {
    return Trimmed(body);
}
