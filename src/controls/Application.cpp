/*
 * Keeps exceptions from leaving a handler: Run catches whatever is thrown, and ShowException
 * passes its message to the sink, if one is set.
 */
#include "controls/Application.h"

#include <exception>

TApplication Application;

void TApplication::Run(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (...) {
        ShowException();
    }
}

void TApplication::ShowException() noexcept {
    std::string message = "Unknown error";
    try {
        // Rethrows the exception being handled to learn its type, so this may be called only from
        // within a catch block; elsewhere the program terminates.
        throw;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
    }
    if (sink_ == nullptr) {
        return;
    }
    try {
        sink_->ShowError(Title, message);
    } catch (...) {
    }
}
