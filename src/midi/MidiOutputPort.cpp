// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiOutputPort.h"

#include <exception>
#include <utility>

MidiOutputPort::MidiOutputPort(MidiSystem& system) : system_(system) {}

MidiOutputPort::~MidiOutputPort() {
    Close();
}

void MidiOutputPort::SetProductName(const std::string& name) {
    if (IsOpen()) {
        throw MidiPortError("Close the MIDI output before choosing another device");
    }
    selection_.SelectByName(system_.OutputNames(), name);
}

void MidiOutputPort::SetDeviceID(int device) {
    if (IsOpen()) {
        throw MidiPortError("Close the MIDI output before choosing another device");
    }
    selection_.SelectByNumber(system_.OutputNames(), device);
}

void MidiOutputPort::Open() {
    if (IsOpen()) {
        return;
    }
    Close();
    try {
        const int device = selection_.Locate(system_.OutputNames());
        if (device >= 0) {
            connection_ = system_.OpenOutput(device);
        }
    } catch (const std::exception&) {
        connection_.reset();
    }
}

void MidiOutputPort::Close() {
    connection_.reset();
}

void MidiOutputPort::SendLongMessage(const std::uint8_t* bytes, std::size_t count) {
    if (!connection_) {
        throw MidiPortError("The MIDI output is not open");
    }
    if (bytes == nullptr || count == 0) {
        throw MidiPortError("An empty MIDI message cannot be sent");
    }
    try {
        connection_->Send(bytes, count);
    } catch (const MidiPortError&) {
        throw;
    } catch (const std::exception& e) {
        throw MidiPortError(std::string("The MIDI output refused the message: ") + e.what());
    }
}
