// SPDX-License-Identifier: GPL-3.0-or-later
// How the program opens an RtMidi input, on whichever system RtMidi drives.
#pragma once

#include <rtmidi/RtMidi.h>

#include <memory>
#include <string>

#include "midi/adapters/RtMidiErrorLatch.h"

// The name of the program's own input port, as other clients see it.
inline constexpr const char* OwnInputPort = "MidiIn";

// Where an input hands what it receives: RtMidi's callback and its user data.
struct RtMidiInputRoute {
    RtMidiIn::RtMidiCallback forward = nullptr;
    void* userData = nullptr;
};

// Makes an input of api on a new client, with its errors going to latch
// (which must outlive it) and every message it receives going to route,
// and opens it under OwnInputPort on the device at indexNow(port), its
// number on the new client (-1 when it is gone). opened(port, index) then
// tells whether the open port is the device that was meant. nullptr when
// the input did not open; what was made goes with it.
template <class IndexNow, class Opened>
std::unique_ptr<RtMidiIn> OpenRtMidiInput(RtMidi::Api api, const std::string& client,
                                          RtMidiErrorLatch& latch, RtMidiInputRoute route,
                                          IndexNow indexNow, Opened opened) {
    try {
        auto port = std::make_unique<RtMidiIn>(api, client);
        latch.Attach(*port);
        // Every message goes to the program's own queue; RtMidi's holds only
        // 99 and complains when full. Its time flag would drop MTC quarter
        // frames (F1) together with the clock, so the clock (F8) is dropped
        // by the sink instead.
        port->setCallback(route.forward, route.userData);
        port->ignoreTypes(false, false, true);
        const int index = latch.Failed() ? -1 : indexNow(*port);
        if (index < 0 || latch.Failed()) {
            return nullptr;
        }
        const auto at = static_cast<unsigned int>(index);
        port->openPort(at, OwnInputPort);
        if (!latch.Failed() && port->isPortOpen() && opened(*port, at)) {
            return port;
        }
    } catch (const RtMidiError&) {
        // The system could not be reached: not opened.
    }
    return nullptr;
}
