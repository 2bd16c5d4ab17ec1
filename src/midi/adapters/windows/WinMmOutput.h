// SPDX-License-Identifier: GPL-3.0-or-later
// One open WinMM MIDI output. A System Exclusive message goes out whole as
// one long message, anything else as a short message.
//
// The driver holds a long message's header and bytes from midiOutLongMsg
// until it marks the header done, so both live on the heap, and a header is
// freed only once the driver has let go of it: after a refused send, or once
// done, it is unprepared first. A header the driver does not give back is
// never freed: it is kept, tried again before the next message and at
// closing, and abandoned to the end of the process if it is still held then.
// The wait for a message to go out is bounded; past the bound the output is
// reset, which hands every queued header back.
//
// Calls is the set of WinMM calls on one open device: WinMmCalls on
// Windows, a fake in the tests. It provides
//   Header                                 the header type (MIDIHDR)
//   void Fill(Header&, char*, uint32_t)    a fresh header for these bytes
//   bool Done(const Header&)               the driver has finished with it
//   unsigned Prepare(Header&), Send(Header&), Unprepare(Header&)
//   unsigned ShortMessage(uint32_t), Reset(), Close()
//   void Pause()                           one step of the wait
//   std::string ErrorText(unsigned)
// where every unsigned result is an MMRESULT, 0 for success.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

template <class Calls>
class WinMmOutput {
  public:
    // The longest message a long-message buffer takes.
    static constexpr std::size_t MaxLongMessage = 65536;

    // waitSteps: how many pauses a message may take to go out.
    WinMmOutput(std::unique_ptr<Calls> calls, int waitSteps)
        : calls_(std::move(calls)), waitSteps_(waitSteps) {}
    ~WinMmOutput();
    WinMmOutput(const WinMmOutput&) = delete;
    WinMmOutput& operator=(const WinMmOutput&) = delete;

    // Returns once the driver has finished with the message; throws
    // std::runtime_error when the device refuses it or does not play it out.
    void Send(const std::uint8_t* bytes, std::size_t count);

  private:
    struct Message {
        typename Calls::Header header{};
        std::vector<char> data;
    };

    void SendLong(const std::uint8_t* bytes, std::size_t count);
    void SendShort(const std::uint8_t* bytes, std::size_t count);
    bool WaitDone(const Message& message);
    // Unprepares the message and frees it, or keeps it as held when the
    // driver refuses to let go.
    void Release(std::unique_ptr<Message> message);
    [[noreturn]] void Fail(const char* what, unsigned code);
    static void Abandon(std::unique_ptr<Message> message) noexcept;

    std::unique_ptr<Calls> calls_;
    int waitSteps_;
    // The one message whose header the driver has not given back.
    std::unique_ptr<Message> held_;
};

template <class Calls>
WinMmOutput<Calls>::~WinMmOutput() {
    if (held_) {
        calls_->Reset();
        if (calls_->Unprepare(held_->header) != 0) {
            WaitDone(*held_);
            if (calls_->Unprepare(held_->header) != 0) {
                Abandon(std::move(held_));
            }
        }
        held_.reset();
    }
    calls_->Close();
}

template <class Calls>
void WinMmOutput<Calls>::Send(const std::uint8_t* bytes, std::size_t count) {
    if (count == 0) {
        return;
    }
    if (bytes[0] == 0xF0) {
        SendLong(bytes, count);
    } else {
        SendShort(bytes, count);
    }
}

template <class Calls>
void WinMmOutput<Calls>::SendLong(const std::uint8_t* bytes, std::size_t count) {
    if (count > MaxLongMessage) {
        throw std::runtime_error("the System Exclusive message is too long for the MIDI device");
    }
    if (held_ && calls_->Unprepare(held_->header) == 0) {
        held_.reset();
    }
    if (held_) {
        throw std::runtime_error("the MIDI device still holds an earlier message");
    }
    auto message = std::make_unique<Message>();
    message->data.assign(bytes, bytes + count);
    calls_->Fill(message->header, message->data.data(), static_cast<std::uint32_t>(count));
    // A header that failed to prepare is not the driver's: freeing it is safe.
    if (const unsigned code = calls_->Prepare(message->header); code != 0) {
        Fail("cannot prepare the message for the MIDI device", code);
    }
    if (const unsigned code = calls_->Send(message->header); code != 0) {
        Release(std::move(message));
        Fail("the MIDI device refused the message", code);
    }
    if (!WaitDone(*message)) {
        calls_->Reset();
        if (WaitDone(*message)) {
            Release(std::move(message));
        } else {
            held_ = std::move(message);
        }
        throw std::runtime_error("the MIDI device did not play the message out");
    }
    Release(std::move(message));
}

template <class Calls>
void WinMmOutput<Calls>::SendShort(const std::uint8_t* bytes, std::size_t count) {
    if (count > 3) {
        throw std::runtime_error("a message without System Exclusive takes at most three bytes");
    }
    // Status in the low byte, then the data bytes.
    std::uint32_t packed = 0;
    for (std::size_t i = 0; i < count; ++i) {
        packed |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
    }
    if (const unsigned code = calls_->ShortMessage(packed); code != 0) {
        Fail("the MIDI device refused the message", code);
    }
}

template <class Calls>
bool WinMmOutput<Calls>::WaitDone(const Message& message) {
    for (int step = 0; !calls_->Done(message.header); ++step) {
        if (step == waitSteps_) {
            return false;
        }
        calls_->Pause();
    }
    return true;
}

template <class Calls>
void WinMmOutput<Calls>::Release(std::unique_ptr<Message> message) {
    if (calls_->Unprepare(message->header) != 0) {
        held_ = std::move(message);
    }
}

template <class Calls>
void WinMmOutput<Calls>::Fail(const char* what, unsigned code) {
    throw std::runtime_error(std::string(what) + ": " + calls_->ErrorText(code));
}

template <class Calls>
void WinMmOutput<Calls>::Abandon(std::unique_ptr<Message> message) noexcept {
    static auto* kept = new std::vector<std::unique_ptr<Message>>();
    try {
        kept->push_back(std::move(message));
    } catch (const std::bad_alloc&) {
        // Without room to keep it the header is left where it is: losing
        // the memory is safe, freeing it under the driver is not.
        static_cast<void>(message.release());
    }
}
