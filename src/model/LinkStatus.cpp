// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/LinkStatus.h"

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "input/RemoteLink.h"

namespace {

// Turns a snapshot of the links into two texts. DescribeLinks collects brief parts and full
// sentences in two lists, in the order they are to be read, and Joined makes one string of each.
// The helpers return an empty string for a state with nothing to say, and Joined leaves it out.
// DescribeWeb builds the web remote's own part and shares WebFull with the full story. Nothing is
// kept between calls; this address is built at start-up, so the initializer of a static object in
// another source file must not count on it.
const std::string Server =
    std::string(RemoteLink::ServerHost) + ":" + std::to_string(RemoteLink::ServerPort);

// Holds bare pointers and frees nothing, so the words must be string literals or outlive it.
struct PortWords {
    const char* brief;  // "OUT", "IN"
    const char* full;   // "MIDI OUT", "MIDI IN"
    const char* pick;   // what to pick for it
};

// The picks cross over: what leaves the program's output enters the recorder's input, and the
// other way round.
const PortWords Output{"OUT", "MIDI OUT", "the recorder's MIDI input"};
const PortWords Input{"IN", "MIDI IN", "the recorder's MIDI output"};

// The word for the port's state in the bar.
std::string BriefWord(const PortStatus& port) {
    switch (port.link) {
        case PortStatus::Link::NotChosen:
            return "not chosen";
        case PortStatus::Link::Open:
            return "open";
        case PortStatus::Link::Absent:
            return "absent";
        case PortStatus::Link::CannotOpen:
            return "cannot open";
        case PortStatus::Link::NoMidiSystem:
            // PortsBrief answers this state for both ports before it asks for a word, so its empty
            // result never reaches the bar.
            break;
    }
    return {};
}

// Both ports in the bar: once for both when they are in the same state.
std::vector<std::string> PortsBrief(const PortStatus& output, const PortStatus& input) {
    // One port in this state is enough to replace the words of both.
    if (output.link == PortStatus::Link::NoMidiSystem ||
        input.link == PortStatus::Link::NoMidiSystem) {
        return {"No MIDI system"};
    }
    // Only the states are compared, not the devices: two open ports give "MIDI: open", while an
    // open output with an absent input gives the two parts "OUT: open" and "IN: absent".
    if (output.link == input.link) {
        return {"MIDI: " + BriefWord(output)};
    }
    return {std::string(Output.brief) + ": " + BriefWord(output),
            std::string(Input.brief) + ": " + BriefWord(input)};
}

// Every state gives a line that starts with the port's full name. The device is put in as it
// stands, so Open, Absent and CannotOpen need it filled in.
std::string FullOf(const PortStatus& port, const PortWords& words) {
    const std::string name = std::string(words.full) + ": ";
    switch (port.link) {
        case PortStatus::Link::NotChosen:
            return name + "no device chosen; pick " + words.pick + " in the " + words.full +
                   " list.";
        case PortStatus::Link::Open:
            return name + "open on " + port.device + ".";
        case PortStatus::Link::Absent:
            return name + port.device +
                   " is not there; waiting for it, it opens by itself when it comes.";
        case PortStatus::Link::CannotOpen:
            return name + port.device +
                   " is there but cannot be opened; another program may hold it.";
        case PortStatus::Link::NoMidiSystem:
            break;
    }
    // The full stop is added here, so why has to come without one.
    return name + port.why + ".";
}

std::string RemoteBrief(RemoteState remote) {
    switch (remote) {
        case RemoteState::Off:
            // Off leaves the empty string, and with it no part and no separator in the bar.
            break;
        case RemoteState::Connecting:
            return "Remote: connecting";
        case RemoteState::Connected:
            return "Remote: on";
        case RemoteState::Refused:
            return "Remote: refused";
        case RemoteState::Lost:
            return "Remote: lost";
    }
    return {};
}

// The reason in why is used for Refused alone; the other states ignore it.
std::string RemoteFull(RemoteState remote, const std::string& why) {
    switch (remote) {
        case RemoteState::Off:
            break;
        case RemoteState::Connecting:
            return "Remote: connecting to the LIRC server on " + Server + ".";
        case RemoteState::Connected:
            return "Remote: connected to the LIRC server on " + Server + ".";
        case RemoteState::Refused:
            return "Remote: refused, " + why + "; is lircd running with its TCP listener on?";
        case RemoteState::Lost:
            return "Remote: the LIRC server on " + Server +
                   " went away; trying again by itself (click REMOTE to stop).";
    }
    // Unlike the brief line, the full story has a line for Off too, which tells how to start the
    // remote.
    return "Remote: off; REMOTE takes keys from an infrared remote through lircd on " + Server +
           ".";
}

// Off gives an empty string, which Joined drops, so the full story gets no blank line for it.
std::string WebFull(const WebStatus& web) {
    switch (web.state) {
        case WebStatus::State::Off:
            break;
        case WebStatus::State::On:
            return "Web remote: scan the QR code of the Web Remote window with the phone, or "
                   "open " +
                   web.address + " on it and enter the code " + web.code +
                   " once; Revoke Web Pairings unpairs every phone.";
        case WebStatus::State::Failed:
            return "Web remote: cannot listen on " + web.address + ", " + web.why + ".";
    }
    return {};
}

std::string SettingsBrief(const SettingsTrouble& trouble) {
    switch (trouble.kind) {
        case SettingsTrouble::Kind::KeptAside:
            // The bar gets the file name alone: "/tmp/a.ini.unreadable" shows as
            // "a.ini.unreadable". The full path is in SettingsFull.
            return "Settings kept aside as " +
                   std::filesystem::path(trouble.keptAs).filename().string();
        case SettingsTrouble::Kind::NoRoomToKeep:
            return "Settings unreadable, no room for a copy";
        // Takes every other kind, None among them, so the caller has to rule out None first, as
        // DescribeLinks does.
        default:
            return "Settings unreadable";
    }
}

std::string SettingsFull(const SettingsTrouble& trouble) {
    switch (trouble.kind) {
        case SettingsTrouble::Kind::KeptAside:
            return "Settings: " + trouble.file + " could not be read; it was kept aside as " +
                   trouble.keptAs + " and the program started on the defaults.";
        case SettingsTrouble::Kind::NoRoomToKeep:
            return "Settings: " + trouble.file + " could not be read, and the copies kept beside " +
                   "it (" + trouble.file + ".unreadable and the numbered ones after it) take " +
                   "every name for another; the program started on the defaults and left it as " +
                   "it is. Remove the copies no longer needed.";
        // Must cover the same kinds as the default in SettingsBrief, or the bar and the tool tip
        // would tell different stories.
        default:
            return "Settings: " + trouble.file +
                   " cannot be read; the program started on the defaults and left it as it is.";
    }
}

std::string Joined(const std::vector<std::string>& parts, const std::string& between) {
    std::string text;
    for (const std::string& part : parts) {
        if (part.empty()) {
            continue;
        }
        // Looks at the text so far, not at the position in the list, so an empty first part leaves
        // no separator in front: "", "a", "", "b" joined with ", " give "a, b".
        if (!text.empty()) {
            text += between;
        }
        text += part;
    }
    return text;
}

}  // namespace

// The order of the blocks is the order on screen: troubles that need the operator come before the
// standing state of ports and remote. A new link belongs where its urgency puts it, in both lists.
LinkWords DescribeLinks(const LinkStatus& status) {
    std::vector<std::string> brief;
    std::vector<std::string> full;
    if (status.nothingSent) {
        brief.emplace_back("Nothing sent: no MIDI OUT open");
        full.emplace_back("Nothing was sent: no MIDI OUT is open.");
    }
    // None and Joined add nothing; the server is mentioned only once it has gone or has just come
    // back.
    if (status.server == ServerStatus::Gone) {
        brief.emplace_back("JACK server gone");
        full.emplace_back(
            "JACK: the server has gone; the ports open again by themselves when it is back.");
    } else if (status.server == ServerStatus::Back) {
        brief.emplace_back("JACK server back");
        full.emplace_back("JACK: the server is back.");
    }
    if (status.settings.kind != SettingsTrouble::Kind::None) {
        brief.push_back(SettingsBrief(status.settings));
        full.push_back(SettingsFull(status.settings));
    }
    // The text is both the flag and the reason: empty means no trouble, anything else is quoted in
    // the full story.
    if (!status.unsaved.empty()) {
        brief.emplace_back("Settings not saved");
        full.push_back("Settings: the last change could not be saved: " + status.unsaved +
                       ". The next change tries again, and so does the end.");
    }
    if (!status.unclaimed.empty()) {
        brief.emplace_back("Second start not kept out");
        full.push_back("Start: a second start with the same settings would run beside this one " +
                       std::string("and both would write the file: ") + status.unclaimed + ".");
    }
    // The parts are moved out of the temporary list, which lives until the loop ends.
    for (std::string& part : PortsBrief(status.output, status.input)) {
        brief.push_back(std::move(part));
    }
    full.push_back(FullOf(status.output, Output));
    full.push_back(FullOf(status.input, Input));
    brief.push_back(RemoteBrief(status.remote));
    full.push_back(RemoteFull(status.remote, status.remoteWhy));
    // Full story only: the bar shows the web remote through DescribeWeb.
    full.push_back(WebFull(status.web));
    return {Joined(brief, " \u00b7 "), Joined(full, "\n")};
}

// While off, both texts are empty, which tells the caller to show no part. Otherwise the tool tip
// is the line of the full story with the click hint on a line below.
LinkWords DescribeWeb(const WebStatus& web) {
    const std::string click = "Click: the Web Remote window.";
    switch (web.state) {
        case WebStatus::State::Off:
            break;
        case WebStatus::State::On:
            return {"Web: " + web.code, WebFull(web) + "\n" + click};
        case WebStatus::State::Failed:
            return {"Web: failed", WebFull(web) + "\n" + click};
    }
    // Off, the part is not shown.
    return {};
}
