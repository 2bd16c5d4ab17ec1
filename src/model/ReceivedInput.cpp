// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/ReceivedInput.h"

#include <variant>

namespace {

// Carries what the recorder sends into the model and the timecode watch. The constructor hooks the
// port, each message is decoded into one of several input types, and Apply picks the handler for
// that type. Timecode goes to both the model and the watch, echoes to the model alone. Whatever
// the type, the watch gets the last word through FollowLamps.
template <class... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <class... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

ReceivedInput::ReceivedInput(MidiInputPort& port, RecorderModel& model, TimecodeWatch& watch)
    : port_(port), model_(model), watch_(watch) {
    port_.OnMidiInput = [this](const MidiMessage& message) { Apply(DecodeInput(message)); };
}

ReceivedInput::~ReceivedInput() {
    // The port's handler holds a bare pointer to this object, so it is taken off before the object
    // goes.
    port_.OnMidiInput = nullptr;
}

void ReceivedInput::Apply(const RecorderInput& received) {
    std::visit(Overloaded{
                   [](std::monostate) {},
                   [this](const QuarterFrameInput& q) {
                       model_.ApplyQuarterFrame(q.data);
                       watch_.OnTimecode(RateOfQuarterFrame(q.data));
                   },
                   [this](const FullFrameInput& f) {
                       model_.SetPosition({static_cast<std::int8_t>(f.hours),
                                           static_cast<std::int8_t>(f.minutes),
                                           static_cast<std::int8_t>(f.seconds),
                                           static_cast<std::int8_t>(f.frames)});
                       watch_.OnTimecode(f.rate);
                       model_.ReleaseLamps();
                   },
                   [this](const TransportEchoInput& e) { model_.ShowTransportEcho(e.command); },
                   [this](const SettingEchoInput& e) { model_.ShowSettingEcho(e.field, e.value); },
               },
               received);
    // Comes after the visit, so that the watch sees the lamps as this message left them.
    watch_.FollowLamps();
}
