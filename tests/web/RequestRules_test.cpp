// SPDX-License-Identifier: GPL-3.0-or-later
// The web remote's rules for a request: which route it takes, or which rule
// refuses it with what status and text, for every case the server tells
// apart; and which Host values name this machine by its address.
#include "web/RequestRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using Method = WebRequest::Method;
using Route = RequestVerdict::Route;
using Reason = RequestVerdict::Reason;

constexpr std::string_view Host = "127.0.0.1:8760";
constexpr std::string_view Own = "http://127.0.0.1:8760";
constexpr std::string_view Token = "0123456789abcdef0123456789abcdef";
constexpr std::string_view Offer =
    "kestrune-remote, kestrune-token.0123456789abcdef0123456789abcdef";

// The request and the whole verdict expected for it; the first member names the case when a check
// fails.
struct Case {
    const char* what;
    WebRequest request;
    RequestVerdict verdict;
};

// A route that is taken carries no status and no text; those belong to refusals.
RequestVerdict Allowed(Route route) {
    return {route, Reason::None, 0, {}};
}

RequestVerdict Refused(Reason reason, unsigned status, std::string_view text) {
    return {Route::Refused, reason, status, text};
}

// The defaults are a good host and no origin, so a case spells out only what it departs from.
// nullopt is a header that was not sent and "" one sent empty, and the rules tell them apart: no
// Host gives 400, an empty Host gives 403.
WebRequest Http(Method method, std::string_view target,
                std::optional<std::string_view> origin = std::nullopt,
                std::optional<std::string_view> host = Host) {
    return {method, target, host, origin, {}, false};
}

// Unlike Http, this puts the protocols first and has our own origin as its default, since a socket
// without an origin is refused. The closing true marks the request as an upgrade.
WebRequest Socket(std::string_view protocols, std::optional<std::string_view> origin = Own,
                  std::string_view target = "/state", std::optional<std::string_view> host = Host) {
    return {Method::Get, target, host, origin, protocols, true};
}

// The text is the same whichever rule refused, so the sender cannot tell which it was; the reason
// does tell, and the cases check it.
const RequestVerdict NotFromThisPage(Reason reason) {
    return Refused(reason, 403, "Not from this page.\n");
}

// The refusals of sockets before the token is looked at. Their reasons differ from
// Reason::NotPaired, which is kept for a token that was looked at and not known.
const RequestVerdict NotPaired(Reason reason) {
    return Refused(reason, 403, "Not paired.\n");
}

// A socket from our page whose token pairs no longer is opened only to be
// closed with the code that tells the page so.
const RequestVerdict Unpaired{Route::Unpaired, Reason::NotPaired, 0, {}};

// The cases fix the order of the rules for a plain request. A missing Host comes first, then a
// Host that is no address, then a foreign origin, then the target, then the method, and last the
// missing origin of a pairing. So "/x" from elsewhere gives 403 and not 404, and GET on "/pair"
// without an origin gives 405 and not 403.
TEST(RequestRules, RouteOrRefuseEveryCaseTheServerTellsApart) {
    // Held in locals so that the text outlives the table, whether or not a request keeps views of
    // it.
    const std::string otherToken = "kestrune-remote, kestrune-token." + std::string(32, 'f');
    // Neither the order of the offered protocols nor the space after the comma matters.
    const std::string tokenFirst = "kestrune-token." + std::string(Token) + ",kestrune-remote";
    const std::string tokenAlone = "kestrune-token." + std::string(Token);
    // Starts with the name of our protocol, so comparing only the beginning would accept it.
    const std::string lookalike = "kestrune-remote2, " + tokenAlone;
    // Only the first token offered counts. Here that is "ff", and the paired one behind it is not
    // tried, which keeps a socket to one guess.
    const std::string twoTokens =
        "kestrune-remote, kestrune-token.ff, kestrune-token." + std::string(Token);
    // A socket is judged more bluntly than a plain request: without a Host it gets
    // HostNotAnAddress and 403 instead of NoHost and 400, and a wrong target gets 403 instead of
    // 404. A matching origin does not save the rebound names, because both headers carry the same
    // foreign name; it is the Host not being an address that stops them.
    const Case cases[] = {
        // The page.
        {"page", Http(Method::Get, "/"), Allowed(Route::Page)},
        {"page from our page", Http(Method::Get, "/", Own), Allowed(Route::Page)},
        {"page by localhost", Http(Method::Get, "/", "http://localhost:8760", "localhost:8760"),
         Allowed(Route::Page)},
        {"page by IPv6", Http(Method::Get, "/", "http://[::1]:8760", "[::1]:8760"),
         Allowed(Route::Page)},
        {"page posted", Http(Method::Post, "/", Own),
         Refused(Reason::WrongMethod, 405, "GET only.\n")},
        {"page deleted", Http(Method::Other, "/"),
         Refused(Reason::WrongMethod, 405, "GET only.\n")},
        // Host and Origin, before the target.
        {"no host", Http(Method::Get, "/", std::nullopt, std::nullopt),
         Refused(Reason::NoHost, 400, "No host.\n")},
        {"no host, foreign origin",
         Http(Method::Get, "/", "http://elsewhere.example", std::nullopt),
         Refused(Reason::NoHost, 400, "No host.\n")},
        {"empty host", Http(Method::Get, "/", std::nullopt, ""),
         NotFromThisPage(Reason::HostNotAnAddress)},
        {"rebound name",
         Http(Method::Get, "/", "http://rebound.example:8760", "rebound.example:8760"),
         NotFromThisPage(Reason::HostNotAnAddress)},
        {"rebound pairing",
         Http(Method::Post, "/pair", "http://rebound.example:8760", "rebound.example:8760"),
         NotFromThisPage(Reason::HostNotAnAddress)},
        {"foreign origin", Http(Method::Get, "/", "http://elsewhere.example"),
         NotFromThisPage(Reason::ForeignOrigin)},
        {"empty origin", Http(Method::Get, "/", ""), NotFromThisPage(Reason::ForeignOrigin)},
        {"origin over https", Http(Method::Get, "/", "https://127.0.0.1:8760"),
         NotFromThisPage(Reason::ForeignOrigin)},
        {"origin of another port", Http(Method::Get, "/", "http://127.0.0.1:8761"),
         NotFromThisPage(Reason::ForeignOrigin)},
        {"foreign origin on an unknown target", Http(Method::Get, "/x", "http://elsewhere.example"),
         NotFromThisPage(Reason::ForeignOrigin)},
        // Pairing.
        {"pairing", Http(Method::Post, "/pair", Own), Allowed(Route::Pair)},
        {"pairing without origin", Http(Method::Post, "/pair"), NotFromThisPage(Reason::NoOrigin)},
        {"pairing from elsewhere", Http(Method::Post, "/pair", "http://elsewhere.example"),
         NotFromThisPage(Reason::ForeignOrigin)},
        {"pairing by GET", Http(Method::Get, "/pair", Own),
         Refused(Reason::WrongMethod, 405, "POST only.\n")},
        {"pairing by GET without origin", Http(Method::Get, "/pair"),
         Refused(Reason::WrongMethod, 405, "POST only.\n")},
        // Anything else.
        {"state without upgrade", Http(Method::Get, "/state", Own),
         Refused(Reason::NoSuchTarget, 404, "Not here.\n")},
        {"unknown target", Http(Method::Post, "/x"),
         Refused(Reason::NoSuchTarget, 404, "Not here.\n")},
        {"page with a query", Http(Method::Get, "/?a=1"),
         Refused(Reason::NoSuchTarget, 404, "Not here.\n")},
        // A page's socket.
        {"socket", Socket(Offer), Allowed(Route::Socket)},
        {"socket, token first, no spaces", Socket(tokenFirst), Allowed(Route::Socket)},
        {"socket by IPv6", Socket(Offer, "http://[::1]:8760", "/state", "[::1]:8760"),
         Allowed(Route::Socket)},
        {"socket on the page's target", Socket(Offer, Own, "/"),
         NotPaired(Reason::NotTheSocketTarget)},
        {"socket on the pairing's target", Socket(Offer, Own, "/pair"),
         NotPaired(Reason::NotTheSocketTarget)},
        {"socket without origin", Socket(Offer, std::nullopt), NotPaired(Reason::NoOrigin)},
        {"socket from elsewhere", Socket(Offer, "http://elsewhere.example"),
         NotPaired(Reason::ForeignOrigin)},
        {"socket without host", Socket(Offer, Own, "/state", std::nullopt),
         NotPaired(Reason::HostNotAnAddress)},
        {"socket by a rebound name",
         Socket(Offer, "http://rebound.example:8760", "/state", "rebound.example:8760"),
         NotPaired(Reason::HostNotAnAddress)},
        {"socket without subprotocols", Socket(""), NotPaired(Reason::NoRemoteProtocol)},
        {"socket with the token alone", Socket(tokenAlone), NotPaired(Reason::NoRemoteProtocol)},
        {"socket with a protocol like ours", Socket(lookalike),
         NotPaired(Reason::NoRemoteProtocol)},
        {"socket without a token", Socket("kestrune-remote"), Unpaired},
        {"socket with an unpaired token", Socket(otherToken), Unpaired},
        {"socket with the paired token second", Socket(twoTokens), Unpaired},
    };
    for (const Case& c : cases) {
        std::vector<std::string> asked;
        // Stands in for the pairing: it notes each token it is asked about and knows just the one.
        // A fresh list for each case keeps the counts apart.
        const RequestVerdict verdict = JudgeRequest(c.request, [&](std::string_view token) {
            asked.emplace_back(token);
            return token == Token;
        });
        // The fields are compared one by one, so a failure shows which of them is off and in which
        // case.
        EXPECT_EQ(verdict.route, c.verdict.route) << c.what;
        EXPECT_EQ(verdict.reason, c.verdict.reason) << c.what;
        EXPECT_EQ(verdict.status, c.verdict.status) << c.what;
        EXPECT_EQ(verdict.text, c.verdict.text) << c.what;
        // The pairing is asked only once every other rule has passed.
        const bool reachedToken =
            c.verdict.route == Route::Socket || c.verdict.reason == Reason::NotPaired;
        // The count is exactly 1 for the offer with two tokens as well, and 0 for sockets refused
        // with "Not paired." on other grounds.
        EXPECT_EQ(asked.size(), reachedToken ? 1U : 0U) << c.what;
    }
}

// Host as the server reads addresses; a name refused is one a page
// elsewhere could have made to point here.
TEST(RequestRules, TakeOnlyHostsThatNameThisMachineByAnAddress) {
    for (const char* host :
         {"127.0.0.1", "127.0.0.1:8760", "10.0.0.2:1", "0.0.0.0", "localhost", "localhost:80",
          "1.2.3.4:notaport", "[::1]", "[::1]:8760", "[::]:8760", "[1:2:3:4:5:6:7:8]:8760",
          "[fe80::1%eth0]:8760", "[::ffff:192.168.1.2]:8760", "[1:2:3:4:5:6:1.2.3.4]",
          "[1.2.3.4]:80", "::1:8760"}) {
        // The origin is built from the same text, so it matches and the Host alone decides.
        const std::string origin = "http://" + std::string(host);
        // An empty function will do for the pairing, since a request for the page does not get as
        // far as a token.
        EXPECT_EQ(JudgeRequest(Http(Method::Get, "/", origin, host), {}).route, Route::Page)
            << host;
    }
    // Near misses of the forms above. Names are compared with case, so LOCALHOST fails; a part may
    // not have a leading zero; "::" must stand for at least one group, so it cannot join eight;
    // and seven groups with a dotted tail would make nine.
    for (const char* host : {"",
                             ":8760",
                             "LOCALHOST:8760",
                             "rebound.example:8760",
                             "127.0.0.01:8760",
                             "256.0.0.1",
                             "1.2.3:80",
                             "1.2.3.4.5",
                             "[::1",
                             "[::1]8760",
                             "::1",
                             "[1:2:3:4:5:6:7:8:9]",
                             "[1::2::3]",
                             "[1:2:3:4::5:6:7:8]",
                             "[12345::1]",
                             "[1:]",
                             "[:1]",
                             "[1:2:3:4:5:6:7:1.2.3.4]",
                             "[::1.2.3]",
                             "[1.2.3.4%x]",
                             "[]"}) {
        const std::string origin = "http://" + std::string(host);
        // The reason is checked and not just the refusal, so a host turned away by some other rule
        // would not pass for a right answer.
        EXPECT_EQ(JudgeRequest(Http(Method::Get, "/", origin, host), {}).reason,
                  Reason::HostNotAnAddress)
            << host;
    }
}

}  // namespace
