// SPDX-License-Identifier: GPL-3.0-or-later
// What one MIDI port is bound to: the device it wants, by the stable name
// the lists give it, whether that device is there, and the port opened on
// it. The settings restore and save the wanted name, the port watch has
// the binding look again whenever the devices change, and the port's
// selector lists the devices and hands the operator's pick over.
//
// The wanted device is the one picked, or until then the saved one
// awaited. When that device leaves the list, or the port is no longer
// linked to the device of that name (it went and another came, or it was
// renamed), the binding closes the port and counts the device absent; when
// a device of that name is listed again, Recheck opens it.
//
// What the binding saw at its last look at the list (the wanted device
// listed, or why there is no list) stays until the next look, so that
// telling its state lists nothing: a device list is read again only on a
// pick, an opening of the selector's list, and a change of the devices.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "midi/MidiInputPort.h"
#include "midi/MidiOutputPort.h"
#include "midi/MidiSystem.h"

class PortBinding {
  public:
    explicit PortBinding(MidiSystem& system) : system_(system) {}
    virtual ~PortBinding() = default;
    PortBinding(const PortBinding&) = delete;
    PortBinding& operator=(const PortBinding&) = delete;

    struct DeviceList {
        // In device-number order.
        std::vector<std::string> names;
        // When no device is listed: why no MIDI system can be reached, and
        // what the operator can do about it; empty while one can.
        std::string unreachable;
        // When no device is listed although the system can be reached: what
        // the operator can do about it.
        std::string noDevices;
    };
    // Reads the list of the port's kind now, and keeps what it saw.
    DeviceList List();

    // Sets the port to the saved device and opens it. A device that is not
    // listed now is awaited; an empty name stands for no device, even if a
    // device is named so.
    void Restore(const std::string& device);
    // The operator picked the device: it is the one wanted from now on,
    // opened at once. Throws MidiPortError, and changes nothing, when the
    // device is no longer listed.
    void Pick(const std::string& device);
    // Looks for the wanted device in the list of now: marks it absent when
    // it has gone, and opens it again when it has come back. Once the
    // system has settled since its last change, a port that is open but no
    // longer linked to the device counts as absent too; right after a
    // change, the link of a port just opened may not show yet.
    void Recheck(bool settled);

    // The device the binding wants: the one the port is set to, or the
    // saved one awaited; empty when none was ever chosen.
    std::string Wanted() const;
    // The device the port is set to; empty before one was found.
    virtual std::string Chosen() const = 0;
    virtual bool IsOpen() const = 0;
    // The chosen device went: the port is closed until it comes back.
    bool Absent() const { return absent_; }
    // At the last look: the wanted device was listed; and when nothing was
    // listed, why no MIDI system could be reached.
    bool WantedListed() const { return wantedListed_; }
    const std::string& Unreachable() const { return unreachable_; }

    // Runs after Restore, Pick, and a Recheck that closed or opened the
    // port: what the binding wants or has may have changed.
    std::function<void()> OnChanged;

  protected:
    MidiSystem& System() { return system_; }
    virtual std::vector<std::string> DeviceNames() = 0;
    // The port is open and linked to its device.
    virtual bool Linked() const = 0;
    virtual void Close() = 0;
    // Closes the port, sets it to the device and opens it. Throws
    // MidiPortError when the device is not listed.
    virtual void Reopen(const std::string& device) = 0;

  private:
    void Saw(const DeviceList& list);
    void MarkAbsent();
    void Changed();

    MidiSystem& system_;
    std::string awaited_;
    bool absent_ = false;
    bool wantedListed_ = false;
    std::string unreachable_;
};

// The binding of a port of one kind. An input port is also started
// whenever it is opened.
template <class PortType>
class PortBindingFor final : public PortBinding {
  public:
    PortBindingFor(MidiSystem& system, PortType& port) : PortBinding(system), port_(port) {}

    std::string Chosen() const override { return port_.DeviceName(); }
    bool IsOpen() const override { return port_.IsOpen(); }

  protected:
    std::vector<std::string> DeviceNames() override;
    bool Linked() const override { return port_.Linked(); }
    void Close() override { port_.Close(); }
    void Reopen(const std::string& device) override;

  private:
    PortType& port_;
};

using OutputPortBinding = PortBindingFor<MidiOutputPort>;
using InputPortBinding = PortBindingFor<MidiInputPort>;
