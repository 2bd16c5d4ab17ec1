// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/adapters/FrameExtents.h"

#include <xcb/xcb.h>

#include <QGuiApplication>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

// A reply of xcb, freed with free() as xcb asks.
template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// Deduces the reply's type. A null reply is fine: unique_ptr doesn't call its deleter for null.
template <typename T>
Reply<T> Owned(T* reply) {
    return Reply<T>(reply, &std::free);
}

// Indexes both AtomNames and Atoms, so the order here has to match the names below; AtomCount
// stays last, as it gives their size.
enum AtomName : std::size_t {
    SupportingWmCheck,
    Supported,
    RequestFrameExtents,
    FrameExtents,
    AtomCount
};

constexpr std::array<const char*, AtomCount> AtomNames{"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED",
                                                       "_NET_REQUEST_FRAME_EXTENTS",
                                                       "_NET_FRAME_EXTENTS"};

using Atoms = std::array<xcb_atom_t, AtomCount>;

// The four atoms, or nothing when one of them was never made: then no
// program on this server, a manager least of all, has used it.
std::optional<Atoms> InternAtoms(xcb_connection_t* connection) {
    std::array<xcb_intern_atom_cookie_t, AtomCount> cookies{};
    for (std::size_t i = 0; i < AtomCount; ++i) {
        // All requests go out before the first reply is read, so the four names share one round
        // trip. The 1 asks only for atoms that exist already.
        cookies[i] = xcb_intern_atom(connection, 1, std::strlen(AtomNames[i]), AtomNames[i]);
    }
    Atoms atoms{};
    bool all = true;
    for (std::size_t i = 0; i < AtomCount; ++i) {
        // Every reply is fetched, even after a missing atom, so that none is left waiting in the
        // connection.
        const auto reply = Owned(xcb_intern_atom_reply(connection, cookies[i], nullptr));
        atoms[i] = reply ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
        all = all && atoms[i] != XCB_ATOM_NONE;
    }
    return all ? std::optional<Atoms>(atoms) : std::nullopt;
}

// Only sends the request; Items fetches the reply, so a caller can have several under way. longs
// limits the answer in 32-bit units.
xcb_get_property_cookie_t AskProperty(xcb_connection_t* connection, xcb_window_t window,
                                      xcb_atom_t property, xcb_atom_t type, uint32_t longs) {
    return xcb_get_property(connection, 0, window, property, type, 0, longs);
}

// The property's 32-bit items; empty when it is missing, of another type or
// its window has gone.
std::vector<uint32_t> Items(xcb_connection_t* connection, xcb_get_property_cookie_t cookie) {
    xcb_generic_error_t* error = nullptr;
    const auto reply = Owned(xcb_get_property_reply(connection, cookie, &error));
    std::free(error);
    if (!reply || reply->format != 32 || reply->type == XCB_ATOM_NONE) {
        return {};
    }
    const auto* first = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 16 bytes make four items.
    return {first, first + xcb_get_property_value_length(reply.get()) / 4};
}

// Whether a running manager supports the request: the root's check window
// names itself (a manager that died leaves a stale one behind), and the
// root's _NET_SUPPORTED lists both atoms.
bool ManagerAnswers(xcb_connection_t* connection, xcb_window_t root, const Atoms& atoms) {
    const auto check = Items(
        connection, AskProperty(connection, root, atoms[SupportingWmCheck], XCB_ATOM_WINDOW, 1));
    if (check.size() != 1) {
        return false;
    }
    // Sent together with the next request, so that both answers come in one round trip. The first
    // property had to be read before, as it names the window asked here.
    const auto ownCheck =
        AskProperty(connection, check[0], atoms[SupportingWmCheck], XCB_ATOM_WINDOW, 1);
    const auto supported = AskProperty(connection, root, atoms[Supported], XCB_ATOM_ATOM, 4096);
    // A window that has gone gives an empty list, which differs from check as well. The other
    // reply is then discarded, since nobody will fetch it.
    if (Items(connection, ownCheck) != check) {
        xcb_discard_reply(connection, supported.sequence);
        return false;
    }
    const auto names = Items(connection, supported);
    const auto lists = [&names](xcb_atom_t atom) {
        return std::find(names.begin(), names.end(), atom) != names.end();
    };
    return lists(atoms[RequestFrameExtents]) && lists(atoms[FrameExtents]);
}

// The message goes to the root window, where the manager listens through the substructure masks;
// its window field names the window in question.
void RequestExtents(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                    const Atoms& atoms) {
    xcb_client_message_event_t message{};
    message.response_type = XCB_CLIENT_MESSAGE;
    message.format = 32;
    message.window = window;
    message.type = atoms[RequestFrameExtents];
    xcb_send_event(connection, 0, root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&message));
    // xcb buffers requests; this sends the message off before the waiting starts.
    xcb_flush(connection);
}

// The manager's answer, left, right, top, bottom in device pixels, polled
// until it is there or the wait is over.
std::vector<uint32_t> AwaitExtents(xcb_connection_t* connection, xcb_window_t window,
                                   const Atoms& atoms) {
    // A steady clock, so that setting the system's time neither shortens nor lengthens the wait.
    const auto giveUp = std::chrono::steady_clock::now() + FrameExtentsWait;
    for (;;) {
        auto extents = Items(
            connection, AskProperty(connection, window, atoms[FrameExtents], XCB_ATOM_CARDINAL, 4));
        // The time is tested after the read, so the property is read at least once. When time runs
        // out the list may be empty, and the caller has to check its size.
        if (extents.size() == 4 || std::chrono::steady_clock::now() >= giveUp) {
            return extents;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

}  // namespace

std::optional<QMargins> WindowFrameExtents(const QWidget& window) {
    // Null when Qt runs on another platform than X11, such as Wayland.
    const auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
    // The window handle is tested before winId is called, because winId would create a missing
    // native window.
    if (connection == nullptr || !window.isWindow() || window.windowHandle() == nullptr) {
        return std::nullopt;
    }
    const auto id = static_cast<xcb_window_t>(window.winId());
    // Asked for its root, the one of the window's own screen. It is sent ahead of the atom
    // requests to share their round trip.
    const auto geometry = xcb_get_geometry(connection, id);
    const auto atoms = InternAtoms(connection);
    // Fetched before atoms is tested, so the reply is taken up in either case.
    const auto placed = Owned(xcb_get_geometry_reply(connection, geometry, nullptr));
    if (!atoms || !placed || !ManagerAnswers(connection, placed->root, *atoms)) {
        return std::nullopt;
    }
    RequestExtents(connection, placed->root, id, *atoms);
    const auto extents = AwaitExtents(connection, id, *atoms);
    if (extents.size() != 4) {
        return std::nullopt;
    }
    const qreal ratio = window.devicePixelRatioF();
    const auto logical = [ratio](uint32_t pixels) {
        // At a ratio of 1.5, a title bar of 45 device pixels gives 30, and a border of 2 gives
        // 1.33, rounded to 1.
        return static_cast<int>(std::lround(pixels / ratio));
    };
    // The property's order is left, right, top, bottom, but QMargins takes left, top, right,
    // bottom, so the middle two change places: 4, 5, 30, 6 at ratio 1 becomes QMargins(4, 30, 5,
    // 6).
    return QMargins(logical(extents[0]), logical(extents[2]), logical(extents[1]),
                    logical(extents[3]));
}
