// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI devices of the machine, as the MIDI ports see them. Device
// numbers are positions in the current lists, counted from 0.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// The error the MIDI ports raise.
class MidiPortError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Receives raw messages from an open input, on the driver's own thread.
class MidiInputSink {
  public:
    virtual ~MidiInputSink() = default;
    // One complete message: a status byte and its data, or a whole System
    // Exclusive message from F0 to F7. Must not block, allocate, lock or
    // call the system: the driver's thread may be a real-time one.
    virtual void Received(const std::uint8_t* bytes, std::size_t count) = 0;
};

class MidiOutConnection {
  public:
    virtual ~MidiOutConnection() = default;  // closes the device
    // Sends the bytes as one message; false when the driver refuses them.
    [[nodiscard]] virtual bool Send(const std::uint8_t* bytes, std::size_t count) = 0;
    // False once the device it was opened on no longer takes what it sends:
    // the device went, even when another of the same name has come since.
    // Must not wait on the system.
    virtual bool Linked() const { return true; }
    // True once the device turned out not to open, after the connection was
    // handed out while its open went on: the port then counts as closed.
    virtual bool Failed() const { return false; }
};

class MidiInConnection {
  public:
    virtual ~MidiInConnection() = default;  // closes the device; no Received() after it returns
    // As MidiOutConnection::Linked, for the device it receives from.
    virtual bool Linked() const { return true; }
    // As MidiOutConnection::Failed.
    virtual bool Failed() const { return false; }
};

class MidiSystem {
  public:
    virtual ~MidiSystem() = default;
    // The device names, in device-number order. Empty when no MIDI system runs.
    virtual std::vector<std::string> OutputNames() = 0;
    virtual std::vector<std::string> InputNames() = 0;
    // Opens a device by number; nullptr when it cannot be opened. A system
    // whose opens wait for a server may hand out the connection at once and
    // open the device meanwhile (see MidiOutConnection::Failed).
    virtual std::unique_ptr<MidiOutConnection> OpenOutput(int device) = 0;
    virtual std::unique_ptr<MidiInConnection> OpenInput(int device, MidiInputSink& sink) = 0;

    // Why no device can be listed, and what the operator can do about it, in
    // one line; empty while some MIDI system can be reached.
    virtual std::string Unreachable() = 0;
    // What the operator can do when the system can be reached but lists no
    // device of a kind, in one line, in this system's words.
    virtual std::string NoDevices() = 0;

    // The program's link to the sound server that the devices come through,
    // on a system that has one (JACK): None when there is no such server to
    // join, Joined while the program is joined to it, Gone once the server
    // it was joined to has ended and no other has been joined since. Tells
    // what was last learned, without waiting on the system; a change fires
    // the function given to WatchDevices.
    enum class ServerLink { None, Joined, Gone };
    virtual ServerLink Server() { return ServerLink::None; }
    // Calls changed, on a thread of the system's own, soon after a device
    // may have come or gone; it must not block. Replaces the function given
    // before; nullptr stops the calls, and no call runs once this returns.
    virtual void WatchDevices(std::function<void()> changed) = 0;
};
