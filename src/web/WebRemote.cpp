// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/WebRemote.h"

#include <algorithm>
#include <utility>

namespace {

// The names under which the settings file holds the remote's state. The last one is only looked at
// to see whether it still has text, which Save then blanks.
const char* const OnMember = "WebRemote";
const char* const AddressMember = "WebRemoteAddress";
const char* const PairingsMember = "WebRemoteTokenDigests";
const char* const CookiePairingsMember = "WebRemotePairings";

// Splits at spaces; several in a row make no empty words, and a last word without a space after it
// is taken too. Digests are hexadecimal and hold no space, so this undoes Joined.
std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        if (end > start) {
            words.push_back(text.substr(start, end - start));
        }
        start = end + 1;
    }
    return words;
}

std::string Joined(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) {
        text += (text.empty() ? "" : " ") + word;
    }
    return text;
}

}  // namespace

WebRemote::WebRemote(const WebRemoteParts& parts)
    : parts_(parts),
      soon_("WebRemoteSoon", parts.timers, parts.guard),
      frame_("WebRemoteFrame", parts.timers, parts.guard) {
    soon_.SetInterval(1);
    soon_.OnTimeout = [this] {
        // The timer is turned off by its own handler, so it fires once for each time OnModelChange
        // turns it on. Changes that come before it fires share one snapshot.
        soon_.SetEnabled(false);
        // The frame's wait begins only when something went out; an unchanged snapshot leaves the
        // next change free to go at once.
        if (PublishIfChanged()) {
            frame_.SetEnabled(true);
        }
    };
    frame_.SetInterval(FrameInterval);
    frame_.OnTimeout = [this] { OnFrameEnd(); };
    parts_.model.Listen([this](ChangeMask) { OnModelChange(); });
    parts_.server.OnCommand = [this](const WebCommand& command) {
        // Prepared as a failure and replaced only when Apply returns, so a command that throws on
        // the way is still answered, with this reason.
        WebAnswer answer{WebAnswer::Outcome::NotSent, "it failed in the window"};
        parts_.guard.Run([this, &command, &answer] { answer = Apply(command); });
        return answer;
    };
    parts_.server.OnPairings = [this](const std::vector<std::string>& pairings) {
        // Stored before Changed() is called, so that a Save that follows from it writes the new
        // list.
        pairings_ = pairings;
        Changed();
    };
    parts_.server.OnCode = [this](const std::string& code) {
        // Stored in every state: a code that comes while the server is still starting finds the
        // status not yet On, and TurnOn picks it up from here.
        code_ = code;
        if (status_.state == WebStatus::State::On) {
            // A copy is altered and handed to SetStatus, which compares it with the old status;
            // changing status_ in place would leave no difference to announce.
            WebStatus status = status_;
            status.code = code;
            SetStatus(std::move(status));
        }
    };
}

WebRemote::~WebRemote() {
    // The handlers capture this object, so the server must not hold them once it is gone.
    parts_.server.OnCommand = nullptr;
    parts_.server.OnCode = nullptr;
    parts_.server.OnPairings = nullptr;
}

// Reads the file for both Restore and Save, so that Save compares with just what Restore would
// take. An address that does not parse becomes the default one, and only the number 1 counts as
// on.
WebRemote::Kept WebRemote::KeptIn(SettingsFile& file) {
    Kept kept;
    if (const auto text = file.ReadAs<std::string>(AddressMember)) {
        kept.address = ParseWebAddress(*text).value_or(WebAddress{});
    }
    kept.pairings = Words(file.ReadAs<std::string>(PairingsMember).value_or(""));
    kept.cookiePairingsLeft = !file.ReadAs<std::string>(CookiePairingsMember).value_or("").empty();
    kept.wanted = file.ReadAs<std::int32_t>(OnMember).value_or(0) == 1;
    return kept;
}

void WebRemote::Restore(SettingsFile& file) {
    const Kept kept = KeptIn(file);
    // The fields are set before TurnOn, which hands the address and the pairings to the server.
    address_ = kept.address;
    pairings_ = kept.pairings;
    wanted_ = kept.wanted;
    // An address given for this run starts the remote even when the file says off. wanted_ keeps
    // the file's value, so Save does not record that start.
    if (forThisRun_ || wanted_) {
        TurnOn();
    }
}

// Writes only what differs from the file, so settings left alone are not rewritten.
void WebRemote::Save(SettingsFile& file) {
    const Kept kept = KeptIn(file);
    if (wanted_ != kept.wanted) {
        file.Write(OnMember, std::int32_t{wanted_ ? 1 : 0});
    }
    if (address_ != kept.address) {
        file.Write(AddressMember, WebAddressText(address_));
    }
    if (pairings_ != kept.pairings) {
        file.Write(PairingsMember, Joined(pairings_));
    }
    // Blanked once; the next Save finds the member empty and leaves it.
    if (kept.cookiePairingsLeft) {
        file.Write(CookiePairingsMember, std::string());
    }
}

void WebRemote::Toggle() {
    // A failed start is not Off, so the first toggle after one clears the failure and only the
    // second tries again.
    if (status_.state == WebStatus::State::Off) {
        wanted_ = true;
        TurnOn();
    } else {
        wanted_ = false;
        TurnOff();
    }
    Changed();
}

void WebRemote::Choose(bool on, const WebAddress& address) {
    const bool running = status_.state != WebStatus::State::Off;
    // The same choice again returns before the server is touched, so it does not stop and start
    // it.
    if (on == running && address == Address()) {
        return;
    }
    address_ = address;
    // TurnOn prefers the address for this run, so it has to go or the one just chosen would not be
    // used.
    forThisRun_.reset();
    wanted_ = on;
    // Turned off before it is turned on, so that the server is stopped at the old address before
    // Start gets the new one. After a failed start this only clears the status.
    if (running) {
        TurnOff();
    }
    if (on) {
        TurnOn();
    }
    Changed();
}

void WebRemote::RevokeAll() {
    // Cleared here too and not only in the server, so that the pairings are also forgotten while
    // the remote is off.
    pairings_.clear();
    Changed();
    if (status_.state == WebStatus::State::On) {
        parts_.server.RevokeAll();
    }
}

// Unlike Toggle it leaves wanted_ as it is, so a Save afterwards still records the remote as on
// and the next run starts it.
void WebRemote::Stop() {
    if (status_.state == WebStatus::State::On) {
        TurnOff();
    }
}

void WebRemote::TurnOn() {
    const WebAddress address = forThisRun_.value_or(address_);
    WebStatus status;
    // Start returns a reason when it fails and nothing when it succeeds. A failure shows the
    // address as the operator writes it, a success the page's URL.
    if (const auto why = parts_.server.Start(address, pairings_)) {
        status.state = WebStatus::State::Failed;
        status.address = WebAddressText(address);
        status.why = *why;
    } else {
        status.state = WebStatus::State::On;
        status.address = PageUrl(address);
        status.code = code_;
        // Forgetting the last snapshot makes the call below publish in any case; otherwise a
        // server started again with an unchanged model would have nothing to give its pages.
        published_.reset();
        PublishIfChanged();
    }
    SetStatus(std::move(status));
}

void WebRemote::TurnOff() {
    // Both timers stop and the mark is dropped first, so that no pending change is published after
    // the server has stopped.
    soon_.SetEnabled(false);
    frame_.SetEnabled(false);
    changed_ = false;
    if (status_.state == WebStatus::State::On) {
        parts_.server.Stop();
    }
    // Otherwise the next start could show a code from the earlier one.
    code_.clear();
    SetStatus({});
}

void WebRemote::SetStatus(WebStatus status) {
    if (status == status_) {
        return;
    }
    // Stored before the handler runs, so a handler that reads the status gets the new one.
    status_ = std::move(status);
    if (OnStatusChange) {
        OnStatusChange();
    }
}

void WebRemote::OnModelChange() {
    if (status_.state != WebStatus::State::On) {
        return;
    }
    // While a frame is running the change is only marked, and OnFrameEnd sends it. A first change
    // goes out through soon_, which starts the frame; further ones wait for its end; a frame with
    // nothing to send stops the timer, and the next change takes soon_ again.
    changed_ = true;
    if (!frame_.Enabled()) {
        soon_.SetEnabled(true);
    }
}

// A frame that sent nothing ends the wait: quarter frames tell the model of
// fields that did not change, and the next change the pages see goes out at
// once instead of at the next frame's end.
void WebRemote::OnFrameEnd() {
    // The mark is tested first, so no snapshot is taken when the model reported nothing. When
    // something did go out the timer keeps running for another frame.
    if (!changed_ || !PublishIfChanged()) {
        frame_.SetEnabled(false);
    }
}

bool WebRemote::PublishIfChanged() {
    changed_ = false;
    RemoteSnapshot now = SnapshotOf(parts_.model);
    // published_ is empty after a start, and an empty optional equals no snapshot, so the first
    // one is sent.
    if (published_ == now) {
        return false;
    }
    // The text is made before the snapshot is moved from.
    parts_.server.Publish(SnapshotJson(now));
    published_ = std::move(now);
    return true;
}

WebAnswer WebRemote::Apply(const WebCommand& command) {
    using Verb = WebCommand::Verb;
    RecorderCommands& commands = parts_.commands;
    // Commands count from 1 and rows from 0: "locate 7" is row 6. For a verb without a number the
    // 0 wraps to the largest value, so row may be used only by the verbs that take one.
    const std::size_t row = command.number - 1;
    switch (command.verb) {
        case Verb::Play:
            return Told(commands.Play());
        case Verb::Stop:
            return Told(commands.Stop());
        case Verb::Rewind:
            return Told(commands.Rewind());
        case Verb::FastForward:
            return Told(commands.FastForward());
        // The page asks only after its second tap, as REC's double click.
        case Verb::Record:
            return Told(commands.Record());
        case Verb::Eject:
            return Told(commands.Eject());
        case Verb::Locate:
            return Told(commands.LocateMemory(row));
        case Verb::Capture:
            commands.Capture(row);
            return {WebAnswer::Outcome::Done, {}};
        case Verb::Track:
            return Told(commands.ToggleTrack(row));
        case Verb::ArmAll:
            return Told(commands.ArmAll());
        case Verb::Safe:
            return Told(commands.SafeAll());
        // A tap asks for the opposite of what the switch's lamp shows.
        case Verb::AllInput:
            return Told(Flip(RecordMode::AllInput));
        case Verb::AutoInput:
            return Told(Flip(RecordMode::AutoInput));
        case Verb::Rehearse:
            return Told(Flip(RecordMode::Rehearse));
    }
    return {};
}

SendResult WebRemote::Flip(RecordMode mode) {
    // The lamp is read when the command runs, not when the page was drawn: two quick taps each go
    // by what the model shows at that moment.
    return parts_.commands.SetRecordMode(mode, !parts_.model.ModeLit(mode));
}

WebAnswer WebRemote::Told(SendResult sent) const {
    if (sent == SendResult::Sent) {
        return {WebAnswer::Outcome::Sent, {}};
    }
    // The port is looked at only after a failure, to choose between the two reasons the page can
    // be told.
    const bool open = parts_.model.Links().output.link == PortStatus::Link::Open;
    return {WebAnswer::Outcome::NotSent,
            open ? "the MIDI OUT port refused it" : "no MIDI OUT is open"};
}

// A command with nothing to send (a wind that the window does by locating,
// an arming with no machine chosen) is done once the model has it.
WebAnswer WebRemote::Told(std::optional<SendResult> sent) const {
    return sent ? Told(*sent) : WebAnswer{WebAnswer::Outcome::Done, {}};
}
