// SPDX-License-Identifier: GPL-3.0-or-later
// Cuts the byte stream of the remote link into lines at LF. A partial line
// waits for its rest; a line that grows past MaxLineLength bytes without an
// LF is discarded up to its LF, so no stream can grow the buffer further.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class RemoteLineCutter {
  public:
    // The longest line kept, not counting its LF.
    static constexpr std::size_t MaxLineLength = 1024;

    // Takes the next bytes of the stream; returns the lines they complete, in
    // order, each with its LF.
    std::vector<std::string> Feed(std::string_view bytes);
    // Drops a partial line, as when the connection closes.
    void Reset();

    // Bytes of the partial line kept so far.
    std::size_t Pending() const { return partial_.size(); }

  private:
    std::string partial_;
    bool discarding_ = false;
};
