// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiOutputPort.h"

#include <exception>
#include <utility>

MidiOutputPort::MidiOutputPort(MidiSystem& system) : system_(system) {}

MidiOutputPort::~MidiOutputPort() {
    Close();
}

void MidiOutputPort::SetDeviceName(const std::string& name) {
    // A connection whose open failed late does not count as open, so another device can be chosen
    // without calling Close first.
    if (IsOpen()) {
        throw MidiPortError("Close the MIDI output before choosing another device");
    }
    selection_.SelectByName(system_.OutputNames(), name);
}

void MidiOutputPort::SetDeviceNumber(int device) {
    if (IsOpen()) {
        throw MidiPortError("Close the MIDI output before choosing another device");
    }
    selection_.SelectByNumber(system_.OutputNames(), device);
}

void MidiOutputPort::Open() {
    if (IsOpen()) {
        return;
    }
    // Releases a failed connection, which passes the check above, before another is requested.
    Close();
    try {
        // Listing the names and locating the device sit inside the try, so a standard exception
        // from either also ends in a closed port.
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

SendResult MidiOutputPort::Send(std::span<const std::uint8_t> message) {
    // Tests the pointer and not IsOpen, so a connection that reports Failed is still given the
    // bytes and its own answer decides the result.
    if (connection_ == nullptr || message.empty()) {
        return SendResult::NotSent;
    }
    return connection_->Send(message.data(), message.size()) ? SendResult::Sent
                                                             : SendResult::NotSent;
}
