// SPDX-License-Identifier: GPL-3.0-or-later
#include "input/RemoteLineCutter.h"

namespace {
constexpr char LineEnd = '\n';
}

std::vector<std::string> RemoteLineCutter::Feed(std::string_view bytes) {
    std::vector<std::string> lines;
    while (!bytes.empty()) {
        const std::size_t end = bytes.find(LineEnd);
        const std::string_view piece = bytes.substr(0, end);
        // The whole piece is tested before it is added: with 1000 bytes kept, a piece of 30 makes
        // 1030, over 1024, and both are dropped.
        if (!discarding_ && partial_.size() + piece.size() > MaxLineLength) {
            partial_.clear();
            discarding_ = true;
        }
        if (!discarding_) {
            partial_.append(piece);
        }
        if (end == std::string_view::npos) {
            break;
        }
        if (discarding_) {
            // This LF ends the discarded line, so the next line is kept from its first byte.
            discarding_ = false;
        } else {
            partial_.push_back(LineEnd);
            lines.push_back(std::move(partial_));
            // A moved-from string has no guaranteed content; clearing it makes the next line start
            // empty.
            partial_.clear();
        }
        bytes.remove_prefix(end + 1);
    }
    return lines;
}

void RemoteLineCutter::Reset() {
    partial_.clear();
    discarding_ = false;
}
