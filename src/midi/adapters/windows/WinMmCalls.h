// SPDX-License-Identifier: GPL-3.0-or-later
// The WinMM calls on one open MIDI output, as WinMmOutput uses them.
#pragma once

#include <windows.h>

#include <mmsystem.h>

#include <cstdint>
#include <string>

class WinMmCalls {
  public:
    using Header = MIDIHDR;

    explicit WinMmCalls(HMIDIOUT out) : out_(out) {}

    void Fill(Header& header, char* data, std::uint32_t size);
    bool Done(const Header& header) const;
    unsigned Prepare(Header& header);
    unsigned Send(Header& header);
    unsigned Unprepare(Header& header);
    unsigned ShortMessage(std::uint32_t packed);
    unsigned Reset();
    unsigned Close();
    void Pause();
    std::string ErrorText(unsigned code);

  private:
    HMIDIOUT out_;
};
