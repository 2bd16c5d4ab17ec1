// The MIDI input port component. It starts closed. Open prepares the event
// queue; Start begins queueing. The driver thread only copies each message
// into a bounded queue (Capacity events; new events are dropped when it is
// full) and wakes the window's thread, where OnMidiInput runs once for each
// queued event and takes it with NextEvent. Timing clock (F8) and active
// sensing (FE) are dropped before queueing; a System Exclusive message longer
// than SysexBufferSize is dropped whole.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "controls/Types.h"
#include "controls/UiPoster.h"
#include "midi/MidiEvent.h"
#include "midi/MidiSystem.h"

class MidiEventQueue;

class TMidiInput : public TObject {
public:
    TMidiInput(std::string name, MidiSystem& system, UiPoster& ui);
    ~TMidiInput() override;

    const std::string& Name() const { return name_; }

    const std::string& ProductName() const { return productName_; }
    void SetProductName(const std::string& name);  // as TMidiOutput
    int DeviceID() const { return deviceId_; }
    void SetDeviceID(int device);

    int SysexBufferSize = 4096;
    int SysexBufferCount = 16;
    int Capacity = 1024;

    void Open();
    void Start();
    void Close();
    bool IsOpen() const;

    // Removes the oldest queued event; nullptr when closed or empty.
    std::unique_ptr<TMyMidiEvent> NextEvent();

    std::function<void(TObject* sender)> OnMidiInput;

private:
    class Receiver;
    void Deliver();

    std::string name_;
    MidiSystem& system_;
    UiPoster& ui_;
    std::string productName_;
    int deviceId_ = -1;
    std::shared_ptr<MidiEventQueue> queue_;
    std::unique_ptr<Receiver> receiver_;
    std::unique_ptr<MidiInConnection> connection_;
};
