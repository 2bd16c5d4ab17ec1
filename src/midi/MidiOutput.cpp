/*
 * Runs one MIDI output around a single connection pointer: holding a connection means open, and
 * releasing it closes the device. The device is selected while closed; Open then looks the
 * selection up in the system's current list and asks for a connection, which SendLongMessage uses.
 * Open swallows standard exceptions and leaves the port closed, while choosing a device on an open
 * port or sending on a closed one throws EMidiError.
 */
#include "midi/MidiOutput.h"

#include <exception>
#include <utility>

TMidiOutput::TMidiOutput(std::string name, MidiSystem& system)
    : name_(std::move(name)), system_(system) {}

TMidiOutput::~TMidiOutput() {
    Close();
}

void TMidiOutput::SetProductName(const std::string& name) {
    if (IsOpen()) {
        throw EMidiError("Close the MIDI output before choosing another device");
    }
    selection_.SelectByName(system_.OutputNames(), name);
}

void TMidiOutput::SetDeviceID(int device) {
    if (IsOpen()) {
        throw EMidiError("Close the MIDI output before choosing another device");
    }
    selection_.SelectByNumber(system_.OutputNames(), device);
}

void TMidiOutput::Open() {
    if (IsOpen()) {
        return;
    }
    try {
        const int device = selection_.Locate(system_.OutputNames());
        if (device >= 0) {
            connection_ = system_.OpenOutput(device);
        }
    } catch (const std::exception&) {
        connection_.reset();
    }
}

void TMidiOutput::Close() {
    connection_.reset();
}

void TMidiOutput::SendLongMessage(const std::uint8_t* bytes, std::size_t count) {
    if (!connection_) {
        throw EMidiError("The MIDI output is not open");
    }
    if (bytes == nullptr || count == 0) {
        throw EMidiError("An empty MIDI message cannot be sent");
    }
    try {
        connection_->Send(bytes, count);
    } catch (const EMidiError&) {
        // EMidiError is itself a std::exception, so without this clause the handler below would
        // wrap its text a second time.
        throw;
    } catch (const std::exception& e) {
        throw EMidiError(std::string("The MIDI output refused the message: ") + e.what());
    }
}
