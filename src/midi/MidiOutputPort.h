// SPDX-License-Identifier: GPL-3.0-or-later
// The MIDI output port. It starts closed. A device is chosen by
// name or number while closed, then opened.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "base/Uncopyable.h"
#include "midi/DeviceSelection.h"
#include "midi/MidiSystem.h"

// Whether a message went out to the MIDI output: the driver took it, or no
// port was open, the message was empty or the driver refused it.
enum class SendResult { Sent, NotSent };

class MidiOutputPort : public Uncopyable {
  public:
    explicit MidiOutputPort(MidiSystem& system);
    ~MidiOutputPort() override;

    // The selected device's name. Setting it (only while closed) selects the
    // device of exactly that name; throws MidiPortError when there is none, and
    // the selection stays.
    const std::string& DeviceName() const { return selection_.Name(); }
    void SetDeviceName(const std::string& name);

    // Setting it (only while closed) selects that device number and its name.
    int DeviceNumber() const { return selection_.Number(); }
    void SetDeviceNumber(int device);

    // Opens the selected device, found by its name in the current list; on
    // failure stays closed and raises nothing.
    void Open();
    void Close();
    bool IsOpen() const { return connection_ != nullptr && !connection_->Failed(); }
    // Open, and still linked to the device it was opened on (see
    // MidiOutConnection::Linked).
    bool Linked() const { return connection_ != nullptr && connection_->Linked(); }

    // Sends the bytes as one System Exclusive message; the driver has its
    // own copy when this returns. NotSent on a closed port, for an empty
    // message, or when the driver refuses them.
    [[nodiscard]] SendResult Send(std::span<const std::uint8_t> message);

  private:
    MidiSystem& system_;
    DeviceSelection selection_;
    std::unique_ptr<MidiOutConnection> connection_;
};
