// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/process/PlatformStartGuard.h"

#include "app/qt/process/PlatformFailure.h"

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
    // Qt may deliver messages from several threads, so the handler and the release both take this
    // before touching messages.
    std::mutex lock;
    std::vector<HeldMessage> messages;
    // The handler in place before the guard, put back once the platform is up.
    QtMessageHandler previous = nullptr;
    PlatformStartSetting setting;
};

HeldMessages& Held() {
    static HeldMessages held;
    return held;
}

// Turns the stored empty string back into the null pointer that Qt uses for a missing context
// string. The result points into text, which must outlive it.
const char* OrNull(const std::string& text) {
    return text.empty() ? nullptr : text.c_str();
}

void HoldMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    HeldMessages& held = Held();
    const std::lock_guard lock(held.lock);
    // The fatal text is appended after the held ones because PlatformFailureLine reads the list of
    // plugins from the last message.
    if (type == QtFatalMsg) {
        std::vector<std::string> texts;
        for (const HeldMessage& message : held.messages) {
            texts.push_back(message.text.toStdString());
        }
        texts.push_back(text.toStdString());
        std::fputs(PlatformFailureLine(held.setting, texts).c_str(), stderr);
        // Returning would let Qt abort. _Exit ends the process here without running destructors or
        // atexit functions.
        std::_Exit(1);
    }
    // The strings are copied, as the context's pointers need not stay valid after this call; null
    // becomes empty, since a std::string cannot be built from null.
    held.messages.push_back({type, context.file ? context.file : "", context.line,
                             context.function ? context.function : "",
                             context.category ? context.category : "", text});
}

// Runs as the application object is made, after its platform has started.
void ReleaseMessages() {
    HeldMessages& held = Held();
    // Comes before the replay: with HoldMessage still installed, qt_message_output would only put
    // each message back into the list.
    qInstallMessageHandler(held.previous);
    std::vector<HeldMessage> messages;
    {
        // The list is swapped out under the lock and written after it is released, so the earlier
        // handler never runs while the lock is held.
        const std::lock_guard lock(held.lock);
        messages.swap(held.messages);
    }
    for (const HeldMessage& message : messages) {
        const QMessageLogContext context(OrNull(message.file), message.line,
                                         OrNull(message.function), OrNull(message.category));
        qt_message_output(message.type, context, message.text);
    }
}

// An unset variable and an empty one give the same result.
std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr ? value : "";
}

}  // namespace

void GuardPlatformStart(const QString& askedPlatform) {
    // The settings are filled in before the handler is installed, so a fatal message finds them
    // complete. A platform given on the command line wins over QT_QPA_PLATFORM, as it does in Qt.
    PlatformStartSetting& setting = Held().setting;
    setting.asked =
        askedPlatform.isEmpty() ? Variable("QT_QPA_PLATFORM") : askedPlatform.toStdString();
    setting.display = Variable("DISPLAY");
    setting.waylandDisplay = Variable("WAYLAND_DISPLAY");
    Held().previous = qInstallMessageHandler(HoldMessage);
    qAddPreRoutine(ReleaseMessages);
}
