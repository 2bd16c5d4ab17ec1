// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/windows/WinMmDevices.h"

#include <windows.h>

#include <mmsystem.h>

#include <algorithm>
#include <cwchar>

namespace {

// Reads the device names from WinMM as UTF-8 and finds a device's number by its name. Outputs and
// inputs share one loop, which takes the capability structure and the query call from its caller.
// It asks for the ids from 0 up without a gap, so an index into the list is also the device
// number.
std::string Utf8(const WCHAR* text) {
    const int length = static_cast<int>(std::wcslen(text));
    // This first call only measures. The length leaves out the terminator, so none ends up in the
    // string, and an empty name gives size 0.
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(std::max(size, 0)), '\0');
    if (size > 0) {
        ::WideCharToMultiByte(CP_UTF8, 0, text, length, utf8.data(), size, nullptr, nullptr);
    }
    return utf8;
}

// The list stops at a device that cannot tell its name (it vanished since it
// was counted), so that positions in the list stay WinMM device numbers.
template <class Caps, class GetCaps>
std::vector<std::string> Names(UINT count, GetCaps getCaps) {
    std::vector<std::string> names;
    for (UINT id = 0; id < count; ++id) {
        Caps caps{};
        if (getCaps(id, &caps, sizeof caps) == MMSYSERR_NOERROR) {
            names.push_back(Utf8(caps.szPname));
        } else {
            break;
        }
    }
    return names;
}

}  // namespace

std::vector<std::string> WinMmOutputNames() {
    return Names<MIDIOUTCAPSW>(::midiOutGetNumDevs(), [](UINT id, MIDIOUTCAPSW* caps, UINT size) {
        return ::midiOutGetDevCapsW(id, caps, size);
    });
}

std::vector<std::string> WinMmInputNames() {
    return Names<MIDIINCAPSW>(::midiInGetNumDevs(), [](UINT id, MIDIINCAPSW* caps, UINT size) {
        return ::midiInGetDevCapsW(id, caps, size);
    });
}

int WinMmDeviceNumber(const std::vector<std::string>& names, const std::string& name) {
    // Of devices with equal names the first wins: "B" in A, B, B gives 1.
    const auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}
