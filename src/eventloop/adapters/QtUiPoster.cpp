// SPDX-License-Identifier: GPL-3.0-or-later
#include "eventloop/adapters/QtUiPoster.h"

#include <QMetaObject>

#include <utility>

// Posts work as queued calls to a QObject on the constructing thread; even from that thread, Post
// returns before the work runs.
QtUiPoster::QtUiPoster() : receiver_(std::make_unique<QObject>()) {}

QtUiPoster::~QtUiPoster() = default;

void QtUiPoster::Post(std::function<void()> work) {
    QMetaObject::invokeMethod(
        receiver_.get(), [work = std::move(work)] { work(); }, Qt::QueuedConnection);
}
