// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/windows/WinMmMidiSystem.h"

#include <utility>

#include "midi/adapters/RtMidiInputOpening.h"
#include "midi/adapters/windows/WinMmConnections.h"
#include "midi/adapters/windows/WinMmDevices.h"

namespace {

// The WinMM device number that the listed device has now, or -1 when it is
// gone or a different device took its place in the list.
int NumberNow(const std::vector<std::string>& listed, int device,
              const std::vector<std::string>& now) {
    // Checked before the cast below, which would turn a negative number into a huge index.
    if (device < 0 || device >= static_cast<int>(listed.size())) {
        return -1;
    }
    // With A, B listed and only B there now, device 1 becomes number 0.
    return WinMmDeviceNumber(now, listed[static_cast<std::size_t>(device)]);
}

}  // namespace

WinMmMidiSystem::WinMmMidiSystem(std::string clientName) : clientName_(std::move(clientName)) {}

std::vector<std::string> WinMmMidiSystem::OutputNames() {
    // Kept because OpenOutput takes its device number as a position in this list.
    outputs_ = WinMmOutputNames();
    return outputs_;
}

std::vector<std::string> WinMmMidiSystem::InputNames() {
    inputs_ = WinMmInputNames();
    return inputs_;
}

std::unique_ptr<MidiOutConnection> WinMmMidiSystem::OpenOutput(int device) {
    // Lets a caller open a device without asking for the names first.
    if (outputs_.empty()) {
        OutputNames();
    }
    // The fresh list is not stored, so the numbers the caller holds keep their meaning after
    // devices come or go.
    const int number = NumberNow(outputs_, device, WinMmOutputNames());
    if (number < 0) {
        return nullptr;
    }
    HMIDIOUT out = nullptr;
    // CALLBACK_NULL asks for no notification; the output polls the header's done flag instead.
    if (::midiOutOpen(&out, static_cast<UINT>(number), 0, 0, CALLBACK_NULL) != MMSYSERR_NOERROR) {
        return nullptr;
    }
    return std::make_unique<WinMmOutConnection>(out);
}

std::unique_ptr<MidiInConnection> WinMmMidiSystem::OpenInput(int device, MidiInputSink& sink) {
    if (inputs_.empty()) {
        InputNames();
    }
    const int number = NumberNow(inputs_, device, WinMmInputNames());
    if (number < 0) {
        return nullptr;
    }
    // On the heap, the latch keeps its address when the connection takes it over below.
    auto latch = std::make_unique<RtMidiErrorLatch>();
    // The callback gets the sink as a bare pointer, so the sink must outlive the connection.
    auto port = OpenRtMidiInput(
        RtMidi::WINDOWS_MM, clientName_, *latch, {&WinMmInConnection::Forward, &sink},
        [number](RtMidiIn&) { return number; }, [](RtMidiIn&, unsigned int) { return true; });
    if (!port) {
        return nullptr;
    }
    return std::make_unique<WinMmInConnection>(std::move(latch), std::move(port));
}
