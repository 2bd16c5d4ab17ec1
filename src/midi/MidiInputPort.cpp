// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/MidiInputPort.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <utility>

#include "midi/MessageRing.h"

// The driver-facing half of an open input. On the driver's thread it
// filters each message and copies it whole into the ring that the window's
// thread drains (see MessageRing): nothing else, so that a real-time
// driver thread (JACK's) neither allocates, locks nor calls the system.
// The ring holds at most capacity messages, in RoomPerMessage bytes each
// on average, and one System Exclusive message of sysexLimit on top; what
// finds it full is dropped.
class MidiInputChannel : public MidiInputSink {
  public:
    // A quarter frame takes 6 bytes with its length, a full frame 14, an
    // MMC echo seldom more than 32.
    static constexpr std::size_t RoomPerMessage = 32;

    // sysexLimit: the longest System Exclusive message kept, in bytes.
    MidiInputChannel(std::size_t capacity, std::size_t sysexLimit)
        : ring_(capacity * RoomPerMessage + LengthBytes + sysexLimit, capacity),
          sysexLimit_(sysexLimit) {}

    // Driver thread. Drops the message unless Start has run.
    void Received(const std::uint8_t* bytes, std::size_t count) override;

    // Window thread. Starts queueing.
    void Start() { started_.store(true); }
    // Window thread, once the driver calls no more: stops queueing and
    // drops what is queued.
    void Detach() {
        started_.store(false);
        ring_.Clear();
    }

    // The window's thread is the ring's taking side.
    MessageRing& Ring() { return ring_; }

  private:
    static constexpr std::size_t LengthBytes = 4;

    MessageRing ring_;
    std::size_t sysexLimit_;
    std::atomic<bool> started_{false};
};

namespace {

constexpr std::uint8_t SysexStart = 0xF0;
constexpr std::uint8_t TimingClock = 0xF8;
constexpr std::uint8_t ActiveSensing = 0xFE;

bool IsStatusByte(std::uint8_t byte) {
    return byte >= 0x80;
}

std::size_t Positive(int value) {
    // A negative int would turn into a huge size_t. A Capacity of -1 becomes 0 instead, a queue
    // that refuses each message.
    return value > 0 ? static_cast<std::size_t>(value) : 0;
}

}  // namespace

void MidiInputChannel::Received(const std::uint8_t* bytes, std::size_t count) {
    if (!started_.load() || bytes == nullptr || count == 0 || !IsStatusByte(bytes[0])) {
        return;
    }
    const std::uint8_t status = bytes[0];
    if (status == TimingClock || status == ActiveSensing) {
        return;
    }
    if (status == SysexStart && count > sysexLimit_) {
        return;
    }
    // Full: dropped, as the port promises.
    static_cast<void>(ring_.Put(bytes, count));
}

MidiInputPort::MidiInputPort(MidiSystem& system, UiPoster& ui, TimerFactory& timers,
                             HandlerGuard& guard)
    : system_(system), ui_(ui), guard_(guard), poll_(timers.CreateTimer([this] { Look(); })) {}

MidiInputPort::~MidiInputPort() {
    Close();
}

void MidiInputPort::SetDeviceName(const std::string& name) {
    if (IsOpen()) {
        throw MidiPortError("Close the MIDI input before choosing another device");
    }
    selection_.SelectByName(system_.InputNames(), name);
}

void MidiInputPort::SetDeviceNumber(int device) {
    if (IsOpen()) {
        throw MidiPortError("Close the MIDI input before choosing another device");
    }
    selection_.SelectByNumber(system_.InputNames(), device);
}

void MidiInputPort::Open() {
    if (IsOpen()) {
        return;
    }
    Close();
    auto channel = std::make_shared<MidiInputChannel>(
        Positive(Capacity), std::min(Positive(SysexBufferSize), LongestSysex));
    try {
        const int device = selection_.Locate(system_.InputNames());
        if (device < 0) {
            return;
        }
        connection_ = system_.OpenInput(device, *channel);
    } catch (const std::exception&) {
        connection_.reset();
    }
    if (connection_) {
        channel_ = std::move(channel);
    }
}

void MidiInputPort::Start() {
    if (channel_) {
        channel_->Start();
        emptyLooks_ = 0;
        Pace(QuietPollInterval);
    }
}

void MidiInputPort::Close() {
    poll_->Stop();
    pace_ = 0;
    restPosted_ = false;
    // The connection goes first: once it is gone the driver calls no more.
    connection_.reset();
    if (channel_) {
        channel_->Detach();
        channel_.reset();
    }
}

void MidiInputPort::Look() {
    if (Deliver()) {
        emptyLooks_ = 0;
        Pace(PollInterval);
    } else if (pace_ == PollInterval && ++emptyLooks_ * PollInterval >= QuietAfter) {
        Pace(QuietPollInterval);
    }
}

void MidiInputPort::Pace(int interval) {
    // Only while started: a handler may have closed the port.
    if (channel_ != nullptr && pace_ != interval) {
        pace_ = interval;
        poll_->Start(interval);
    }
}

bool MidiInputPort::Deliver() {
    // Held so that a handler that closes the port cannot free the channel
    // under this loop.
    const std::shared_ptr<MidiInputChannel> channel = channel_;
    if (channel == nullptr) {
        return false;
    }
    MessageRing& ring = channel->Ring();
    // Its own for each look: a handler that waits may run the next look.
    MidiMessage message;
    std::size_t taken = 0;
    for (; taken < DeliveryBatch && channel_ == channel; ++taken) {
        const std::size_t length = ring.NextLength();
        if (length == 0) {
            return taken > 0;
        }
        message.resize(length);
        ring.Take(message.data());
        if (OnMidiInput) {
            guard_.Run([this, &message] { OnMidiInput(message); });
        }
    }
    if (channel_ == channel && ring.NextLength() != 0) {
        DeliverRestSoon();
    }
    return taken > 0;
}

void MidiInputPort::DeliverRestSoon() {
    if (restPosted_) {
        return;
    }
    restPosted_ = true;
    ui_.Post([weak = std::weak_ptr<MidiInputChannel>(channel_), this] {
        // Gone with its channel: the port may have been freed since.
        if (const auto channel = weak.lock(); channel != nullptr && channel == channel_) {
            restPosted_ = false;
            Deliver();
        }
    });
}
