// SPDX-License-Identifier: GPL-3.0-or-later
// The state of every link in the status bar's part beside the caution, as
// the window on fake pieces keeps it: the ports as devices come and go, the
// JACK server, the remote, the settings file, and a press that sent nothing.
#include "model/LinkStatus.h"

#include <gtest/gtest.h>

#include <string>

#include "support/WindowFixture.h"

namespace {

// Checks the status bar's link words at two levels. The table rows hand a ready-made LinkStatus
// straight to DescribeLinks and compare what comes back. The fixture tests set up fake MIDI,
// sockets, clock and settings, call Start, and read the label and its tooltip from the running
// controller. In those, a change on a fake reaches the label only through a further step: an
// announcement, a click, an answer from the socket, or the clock moving on.
bool Holds(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

// One row of the table. The brief must match exactly, while fullHolds need only occur somewhere in
// the details, so a row pins the whole short text but just one part of the long one. The name
// becomes part of the test's name, so it must be unique and made of letters and digits.
struct WordsCase {
    const char* name;
    LinkStatus status;
    std::string brief;
    std::string fullHolds;
};

PortStatus Port(PortStatus::Link link, const std::string& device = "",
                const std::string& why = "") {
    return {link, device, why};
}

// The defaults describe a start where only the ports have something to say. Arguments go by
// position, so a row that sets a late one, such as nothingSent, spells out all those before it. A
// port given as {} is one with no device chosen.
LinkStatus Links(const PortStatus& output, const PortStatus& input,
                 ServerStatus server = ServerStatus::None, RemoteState remote = RemoteState::Off,
                 const std::string& remoteWhy = "", const SettingsTrouble& settings = {},
                 bool nothingSent = false) {
    LinkStatus status;
    status.output = output;
    status.input = input;
    status.server = server;
    status.remote = remote;
    status.remoteWhy = remoteWhy;
    status.settings = settings;
    status.nothingSent = nothingSent;
    return status;
}

using PS = PortStatus::Link;
// The names cross over: what goes out here enters the recorder's "in", and what comes in here
// leaves its "out".
const PortStatus OutOpen = Port(PS::Open, "Recorder:in");
const PortStatus InOpen = Port(PS::Open, "Recorder:out");

class LinkWordsFor : public ::testing::TestWithParam<WordsCase> {};

TEST_P(LinkWordsFor, PutTheMostPressingFirstAndTellTheWholeInTheDetails) {
    const LinkWords words = DescribeLinks(GetParam().status);
    EXPECT_EQ(words.brief, GetParam().brief);
    // The full text is streamed out because a failed EXPECT_TRUE would otherwise print only
    // "false", not the words that were produced.
    EXPECT_TRUE(Holds(words.full, GetParam().fullHolds)) << words.full;
}

INSTANTIATE_TEST_SUITE_P(
    States, LinkWordsFor,
    ::testing::Values(
        WordsCase{"NothingChosen", Links({}, {}), "MIDI: not chosen",
                  "MIDI OUT: no device chosen; pick the recorder's MIDI input in the MIDI OUT "
                  "list."},
        WordsCase{"BothOpen", Links(OutOpen, InOpen), "MIDI: open",
                  "MIDI IN: open on Recorder:out."},
        WordsCase{"OutAbsent", Links(Port(PS::Absent, "Recorder:in"), InOpen),
                  "OUT: absent \u00b7 IN: open",
                  "MIDI OUT: Recorder:in is not there; waiting for it"},
        WordsCase{"InCannotOpen", Links(OutOpen, Port(PS::CannotOpen, "Busy")),
                  "OUT: open \u00b7 IN: cannot open",
                  "MIDI IN: Busy is there but cannot be opened"},
        WordsCase{"NoMidiSystem",
                  Links(Port(PS::NoMidiSystem, "", "No MIDI system: start JACK"),
                        Port(PS::NoMidiSystem, "", "No MIDI system: start JACK")),
                  "No MIDI system", "MIDI OUT: No MIDI system: start JACK."},
        WordsCase{"ServerGone",
                  Links(Port(PS::Absent, "a"), Port(PS::Absent, "b"), ServerStatus::Gone),
                  "JACK server gone \u00b7 MIDI: absent", "JACK: the server has gone"},
        WordsCase{"ServerBack", Links(OutOpen, InOpen, ServerStatus::Back),
                  "JACK server back \u00b7 MIDI: open", "JACK: the server is back."},
        WordsCase{"RemoteRefused",
                  Links(OutOpen, InOpen, ServerStatus::Joined, RemoteState::Refused,
                        "no server listens on localhost:8765"),
                  "MIDI: open \u00b7 Remote: refused",
                  "Remote: refused, no server listens on localhost:8765;"},
        WordsCase{"RemoteLost", Links(OutOpen, InOpen, ServerStatus::Joined, RemoteState::Lost),
                  "MIDI: open \u00b7 Remote: lost",
                  "trying again by itself (click REMOTE to stop)"},
        WordsCase{"RemoteConnecting",
                  Links(OutOpen, InOpen, ServerStatus::Joined, RemoteState::Connecting),
                  "MIDI: open \u00b7 Remote: connecting",
                  "Remote: connecting to the LIRC server on localhost:8765."},
        WordsCase{"RemoteConnected",
                  Links(OutOpen, InOpen, ServerStatus::Joined, RemoteState::Connected),
                  "MIDI: open \u00b7 Remote: on", "Remote: connected"},
        WordsCase{"SettingsKeptAside",
                  Links({}, {}, ServerStatus::None, RemoteState::Off, "",
                        {SettingsTrouble::Kind::KeptAside, "/h/KESTRUN.json",
                         "/h/KESTRUN.json.unreadable.1"}),
                  "Settings kept aside as KESTRUN.json.unreadable.1 \u00b7 MIDI: not chosen",
                  "Settings: /h/KESTRUN.json could not be read; it was kept aside as "
                  "/h/KESTRUN.json.unreadable.1 and the program started on the defaults."},
        WordsCase{"SettingsWithNoRoomForACopy",
                  Links(OutOpen, InOpen, ServerStatus::None, RemoteState::Off, "",
                        {SettingsTrouble::Kind::NoRoomToKeep, "/h/KESTRUN.json", ""}),
                  "Settings unreadable, no room for a copy \u00b7 MIDI: open",
                  "(/h/KESTRUN.json.unreadable and the numbered ones after it) take every "
                  "name for another; the program started on the defaults and left it as it "
                  "is. Remove the copies no longer needed."},
        WordsCase{"SettingsUnreadable",
                  Links(OutOpen, InOpen, ServerStatus::None, RemoteState::Off, "",
                        {SettingsTrouble::Kind::Unreadable, "/h/KESTRUN.json", ""}),
                  "Settings unreadable \u00b7 MIDI: open",
                  "Settings: /h/KESTRUN.json cannot be read; the program started on the "
                  "defaults"},
        WordsCase{"Unclaimed",
                  [] {
                      // Links has no parameter for unclaimed, so this row builds its status in a
                      // lambda called on the spot. The reason is given without a full stop, since
                      // the details put it after a colon and close the sentence themselves.
                      LinkStatus status = Links(OutOpen, InOpen, ServerStatus::None);
                      status.unclaimed = "no place of this user's own takes the claim (/h is "
                                         "writable by others)";
                      return status;
                  }(),
                  "Second start not kept out \u00b7 MIDI: open",
                  "Start: a second start with the same settings would run beside this one and "
                  "both would write the file: no place of this user's own takes the claim (/h "
                  "is writable by others)."},
        WordsCase{"NothingSent",
                  Links({}, InOpen, ServerStatus::None, RemoteState::Off, "", {}, true),
                  "Nothing sent: no MIDI OUT open \u00b7 OUT: not chosen \u00b7 IN: open",
                  "Nothing was sent: no MIDI OUT is open."}),
    [](const auto& info) { return info.param.name; });

class TheLinkStatus : public WindowFixture {
  protected:
    const std::string& Shown() const { return controller->controls.links.Text(); }
    const std::string& Details() const { return controller->controls.links.ToolTip; }
    // Replaces all the saved values at once. The tests call it before Start, so that the window
    // finds the names when it comes up; an empty name stands for a port with no device chosen.
    void Save(const std::string& output, const std::string& input) {
        settings.values =
            MemorySettingsFile::Values{{"MidiOut", output}, {"MidiIn", input}, {"Config", 0}};
    }
    // The announcement only leaves work waiting for the window; RunPending carries it out. Without
    // the second step a check would still read the old words.
    void Announce() {
        midi.Announce();
        ui.RunPending();
    }
    void ClickRemote() {
        guard.Run([this] { controller->controls.commands.remote.Click(); });
    }
};

// Saved devices that open, go, come back, or are there but refuse to open.
TEST_F(TheLinkStatus, FollowsThePortsAsTheirDevicesComeAndGo) {
    midi.outputs = {"peer:in"};
    midi.inputs = {"peer:out"};
    Save("peer:in", "peer:out");
    Start();
    EXPECT_EQ(Shown(), "MIDI: open");
    EXPECT_TRUE(Holds(Details(), "MIDI OUT: open on peer:in.")) << Details();

    // Only the output's device goes, so the shared "MIDI: open" must split into a word for each
    // port.
    midi.outputs.clear();
    Announce();
    EXPECT_EQ(Shown(), "OUT: absent \u00b7 IN: open");

    // The device is listed again but refuses to open, which must read differently from a device
    // that is not there.
    midi.outputs = {"peer:in"};
    midi.unopenable = {"peer:in"};
    Announce();
    EXPECT_EQ(Shown(), "OUT: cannot open \u00b7 IN: open");

    // The next announcement alone must open the saved device; nobody picks it again.
    midi.unopenable.clear();
    Announce();
    EXPECT_EQ(Shown(), "MIDI: open");
}

// A real system numbers its devices anew at each read of a list, and a
// device number points into the list read last: a refresh of the status,
// whatever asks for it, must read none, and still tell each port right.
TEST_F(TheLinkStatus, ReadsNoDeviceListWhenItRefreshes) {
    midi.outputs = {"peer:in"};
    // The saved input is not among those listed, so one port is open and the other absent, and a
    // refresh has to tell both states without looking at the lists.
    midi.inputs = {"other"};
    Save("peer:in", "peer:out");
    Start();
    const std::function<void()> refreshes[] = {
        [this] { controller->links.Refresh(); },
        [this] {
            controller->controls.commands.remote.Click();
            sockets.Refuse();
        },
    };
    for (std::size_t i = 0; i < std::size(refreshes); ++i) {
        SCOPED_TRACE(i);
        // Counted after Start, which may read the lists itself, so that only readings made by the
        // refresh count.
        const int listings = midi.listings;
        guard.Run(refreshes[i]);
        EXPECT_EQ(midi.listings, listings);
        // Only the beginning is compared, because the second refresh adds the remote's part after
        // the ports.
        EXPECT_TRUE(Shown().starts_with("OUT: open · IN: absent")) << Shown();
    }
}

TEST_F(TheLinkStatus, TellsASavedDeviceAwaitedAndAPickedOne) {
    // Another output is on offer, yet the saved one stays awaited: the window must not settle for
    // a device nobody chose.
    midi.outputs = {"other"};
    midi.inputs = {"peer:out"};
    Save("peer:in", "");
    Start();
    EXPECT_EQ(Shown(), "OUT: absent \u00b7 IN: not chosen");
    // The list is opened before the pick because the index counts into what the opened list shows;
    // 0 is the one input there, peer:out.
    guard.Run([this] {
        controller->controls.ports.input.OpenList();
        controller->controls.ports.input.Pick(0);
    });
    EXPECT_EQ(Shown(), "OUT: absent \u00b7 IN: open");
}

TEST_F(TheLinkStatus, TellsWhyThereIsNoMidiSystem) {
    midi.unreachable = "No MIDI system: start JACK";
    Start();
    EXPECT_EQ(Shown(), "No MIDI system");
    EXPECT_TRUE(Holds(Details(), "MIDI IN: No MIDI system: start JACK.")) << Details();
}

// Gone, then back for a while, then nothing more to say.
TEST_F(TheLinkStatus, TellsTheServerGoneAndBackForAWhile) {
    midi.server = MidiSystem::ServerLink::Joined;
    Start();
    EXPECT_EQ(Shown(), "MIDI: not chosen");
    midi.server = MidiSystem::ServerLink::Gone;
    Announce();
    EXPECT_EQ(Shown(), "JACK server gone \u00b7 MIDI: not chosen");
    midi.server = MidiSystem::ServerLink::Joined;
    Announce();
    EXPECT_TRUE(Shown().starts_with("JACK server back \u00b7 ")) << Shown();
    // One step short of the whole time, an announcement must neither end the word early nor start
    // its time afresh.
    clock.Advance(LinkMonitor::BackShownFor - 1);
    Announce();
    EXPECT_TRUE(Shown().starts_with("JACK server back \u00b7 ")) << Shown();
    // This step completes the time, and no announcement follows: the clock alone must take the
    // word away. Had the announcement before it restarted the count, the word would still stand
    // here.
    clock.Advance(1);
    EXPECT_EQ(Shown(), "MIDI: not chosen");
}

// Every verb asked of the recorder with no MIDI OUT open says so, whatever
// asked: a button, a key, the remote. The word goes once a send goes out.
TEST_F(TheLinkStatus, TellsAPressThatSentNothingUntilASendGoesOut) {
    const std::string nothingSent = "Nothing sent: no MIDI OUT open";
    // The lambdas capture the fixture, not the controller, so each reaches the controller as it
    // stands when the press is run, after that pass's Start.
    const std::function<void()> presses[] = {
        [this] { controller->controls.transport.record.DoubleClick(MouseButton::Left); },
        [this] { controller->controls.tracks.buttons[3].Click(); },
        [this] { controller->controls.commands.allInput.Click(); },
        [this] { controller->controls.locates.memories[0].DoubleClickInput(); },
        [this] {
            char key = '+';
            controller->OnKeyPress(key);
        },
    };
    for (std::size_t i = 0; i < std::size(presses); ++i) {
        SCOPED_TRACE(i);
        const auto& press = presses[i];
        // Each pass starts again so that the word left by the press before cannot make this one
        // succeed; the ASSERT below makes sure of it.
        Start();
        ASSERT_FALSE(Holds(Shown(), nothingSent));
        guard.Run(press);
        EXPECT_TRUE(Shown().starts_with(nothingSent)) << Shown();
    }
    midi.outputs = {"Recorder"};
    controller->output.SetDeviceName("Recorder");
    controller->output.Open();
    // The word is tied to a send, so a press follows the opening of the port. The check comes only
    // after it, and does not settle whether opening alone would clear the word.
    guard.Run([this] { controller->controls.transport.play.Click(); });
    EXPECT_FALSE(Holds(Shown(), nothingSent)) << Shown();
    // A press that could not send is told in the status bar alone, with no error box to dismiss.
    EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(TheLinkStatus, TellsTheSettingsFileKeptAside) {
    settings.trouble = {SettingsTrouble::Kind::KeptAside, "/h/KESTRUN.json",
                        "/h/KESTRUN.json.unreadable.2"};
    Start();
    // The brief gives the file's name without its folder, while the details give the whole path.
    // The space at the end makes sure that the name stops at ".2".
    EXPECT_TRUE(Shown().starts_with("Settings kept aside as KESTRUN.json.unreadable.2 "))
        << Shown();
    EXPECT_TRUE(Holds(Details(), "kept aside as /h/KESTRUN.json.unreadable.2")) << Details();
}

TEST_F(TheLinkStatus, FollowsTheRemoteThroughARefusalALossAndItsRetry) {
    Start();
    ClickRemote();
    EXPECT_TRUE(Shown().ends_with("Remote: connecting")) << Shown();
    // An attempt turned down before any connection reads "refused", and the test clicks again to
    // make the next attempt.
    sockets.Refuse();
    EXPECT_TRUE(Shown().ends_with("Remote: refused")) << Shown();
    EXPECT_TRUE(Holds(Details(), "no server listens on localhost:8765")) << Details();
    ClickRemote();
    EXPECT_TRUE(Shown().ends_with("Remote: connecting")) << Shown();
    sockets.Accept();
    EXPECT_TRUE(Shown().ends_with("Remote: on")) << Shown();
    // A connection that had been up reads "lost" instead. From here no click is made: moving the
    // clock by FirstRetry must be enough to start connecting again.
    sockets.ServerClose();
    EXPECT_TRUE(Shown().ends_with("Remote: lost")) << Shown();
    clock.Advance(RemoteLink::FirstRetry);
    EXPECT_TRUE(Shown().ends_with("Remote: connecting")) << Shown();
    sockets.Accept();
    EXPECT_TRUE(Shown().ends_with("Remote: on")) << Shown();
}

}  // namespace
