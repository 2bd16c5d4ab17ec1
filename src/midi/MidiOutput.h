// The MIDI output port component. It starts closed. A device is chosen by
// name (ProductName) or number (DeviceID) while closed, then opened.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "controls/Types.h"
#include "midi/MidiSystem.h"

class EMidiError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class TMidiOutput : public TObject {
public:
    TMidiOutput(std::string name, MidiSystem& system);
    ~TMidiOutput() override;

    const std::string& Name() const { return name_; }

    // The selected device's name. Setting it (only while closed) selects the
    // device of exactly that name; throws EMidiError when there is none, and
    // the selection stays.
    const std::string& ProductName() const { return productName_; }
    void SetProductName(const std::string& name);

    // Setting it (only while closed) selects that device number and its name.
    int DeviceID() const { return deviceId_; }
    void SetDeviceID(int device);

    // Opens the selected device; on failure stays closed and raises nothing.
    void Open();
    void Close();
    bool IsOpen() const { return connection_ != nullptr; }

    // Sends the bytes as one System Exclusive message. Throws EMidiError on a
    // closed port or when the driver refuses them.
    void SendLongMessage(const std::uint8_t* bytes, std::size_t count);

private:
    std::string name_;
    MidiSystem& system_;
    std::string productName_;
    int deviceId_ = -1;
    std::unique_ptr<MidiOutConnection> connection_;
};
