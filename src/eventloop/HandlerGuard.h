// SPDX-License-Identifier: GPL-3.0-or-later
// The rule that an error escaping an event handler is shown to the operator
// in an error box captioned with the program's title, after which the event
// loop goes on. The program object owns one; every place where the platform
// hands an event to the core (views, timers, the socket, MIDI input, start
// and end) runs the handler through it.
#pragma once

#include <functional>
#include <string>

class ErrorSink {
  public:
    virtual ~ErrorSink() = default;
    virtual void ShowError(const std::string& caption, const std::string& message) = 0;
};

class HandlerGuard {
  public:
    std::string Title;

    // Where escaped errors are shown. Without a sink they are dropped.
    void SetErrorSink(ErrorSink* sink) { sink_ = sink; }
    ErrorSink* GetErrorSink() const { return sink_; }

    // Runs one event's handler; an error that escapes it is shown, not propagated.
    void Run(const std::function<void()>& handler) noexcept;

    // Shows one error box captioned with the title.
    void ShowError(const std::string& message) noexcept;

  private:
    ErrorSink* sink_ = nullptr;
};
