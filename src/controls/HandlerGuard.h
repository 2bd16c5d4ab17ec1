// The application object: its title, and the rule that an error escaping an
// event handler is shown to the operator in an error box captioned with the
// title, after which the event loop goes on.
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

extern HandlerGuard Application;
