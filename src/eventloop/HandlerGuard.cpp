// SPDX-License-Identifier: GPL-3.0-or-later
#include "eventloop/HandlerGuard.h"

#include <exception>

void HandlerGuard::Run(const std::function<void()>& handler) noexcept {
    try {
        handler();
    } catch (const std::exception& e) {
        ShowError(e.what());
    } catch (...) {
        ShowError("Unknown error");
    }
}

void HandlerGuard::ShowError(const std::string& message) noexcept {
    if (sink_ == nullptr) {
        return;
    }
    try {
        sink_->ShowError(Title, message);
    } catch (...) {
        // The error box itself failed; there is nothing left to tell.
    }
}
