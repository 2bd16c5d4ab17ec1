// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/windows/WinMmCalls.h"

// Passes calls on one open output handle to WinMM and hands its result codes back unchanged. A
// long message goes through Fill, Prepare and Send, is polled with Done and Pause, and ends with
// Unprepare. Its header and bytes must stay in place until then.
void WinMmCalls::Fill(Header& header, char* data, std::uint32_t size) {
    // Clears dwFlags, which WinMM needs to be zero before preparing, and with it an old done mark.
    header = Header{};
    header.lpData = data;
    header.dwBufferLength = size;
    header.dwBytesRecorded = size;
}

// The driver sets the flag from its own thread.
bool WinMmCalls::Done(const Header& header) const {
    // Volatile makes each poll read the flags from memory again.
    const auto* flags = static_cast<const volatile DWORD*>(&header.dwFlags);
    return (*flags & MHDR_DONE) != 0;
}

unsigned WinMmCalls::Prepare(Header& header) {
    return ::midiOutPrepareHeader(out_, &header, sizeof header);
}

unsigned WinMmCalls::Send(Header& header) {
    return ::midiOutLongMsg(out_, &header, sizeof header);
}

unsigned WinMmCalls::Unprepare(Header& header) {
    return ::midiOutUnprepareHeader(out_, &header, sizeof header);
}

unsigned WinMmCalls::ShortMessage(std::uint32_t packed) {
    return ::midiOutShortMsg(out_, packed);
}

unsigned WinMmCalls::Reset() {
    return ::midiOutReset(out_);
}

unsigned WinMmCalls::Close() {
    return ::midiOutClose(out_);
}

void WinMmCalls::Pause() {
    ::Sleep(1);
}

std::string WinMmCalls::ErrorText(unsigned code) {
    char text[MAXERRORLENGTH] = {};
    if (::midiOutGetErrorTextA(code, text, sizeof text) != MMSYSERR_NOERROR) {
        return "WinMM error " + std::to_string(code);
    }
    return text;
}
