// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/process/PlatformStartGuard.h"

#include <QCoreApplication>
#include <QMessageLogContext>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <vector>

namespace {

// A message and the context strings it came with; Qt's context only points
// at them.
struct HeldMessage {
    QtMsgType type;
    std::string file;
    int line;
    std::string function;
    std::string category;
    QString text;
};

// Qt's message handler is the process's, and reaches no object of ours, so
// what it holds is the process's too.
struct HeldMessages {
    std::mutex lock;
    std::vector<HeldMessage> messages;
    QtMessageHandler previous = nullptr;
};

HeldMessages& Held() {
    static HeldMessages held;
    return held;
}

const char* OrNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type == QtFatalMsg) {
        std::fputs(
            "kestrune: cannot open a display for the window: set DISPLAY or WAYLAND_DISPLAY, "
            "or choose a Qt platform with -platform\n",
            stderr);
        std::_Exit(1);
    }
    HeldMessages& held = Held();
    const std::lock_guard lock(held.lock);
    held.messages.push_back({type, context.file ? context.file : "", context.line,
                             context.function ? context.function : "",
                             context.category ? context.category : "", text});
}

// Runs as the application object is made, after its platform has started.
void ReleaseMessages() {
    HeldMessages& held = Held();
    qInstallMessageHandler(held.previous);
    std::vector<HeldMessage> messages;
    {
        const std::lock_guard lock(held.lock);
        messages.swap(held.messages);
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(OrNull(message.file), message.line,
                                         OrNull(message.function), OrNull(message.category));
        qt_message_output(message.type, context, message.text);
    }
}

}  // namespace

void GuardPlatformStart() {
    Held().previous = qInstallMessageHandler(HoldMessage);
    qAddPreRoutine(ReleaseMessages);
}
