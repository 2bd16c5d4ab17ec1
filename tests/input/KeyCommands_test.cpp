// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "eventloop/HandlerGuard.h"
#include "support/MmcBytes.h"
#include "support/WindowFixture.h"
#include "transport/Position.h"

namespace {

// One input of a sequence: typed characters, or time passing on the clock.
struct Step {
    // May hold several characters, typed in order with no time passing between them. A std::string
    // also carries the character zero, which some cases type.
    std::string keys;
    int waitMs = 0;
};
// K and W keep the case table short: K types without waiting, W waits without typing.
Step K(std::string keys) {
    return {std::move(keys), 0};
}
Step W(int ms) {
    return {"", ms};
}

// A row of the table. The trailing fields have defaults, so most cases stop after the armed
// tracks; to set the start position, all the fields before it have to be written out.
struct KeyCase {
    const char* name;
    std::vector<Step> steps;
    // Whole messages in the order they were sent. An empty list demands that nothing was sent.
    std::vector<Bytes> sent;
    std::string display;       // HOUR:MIN:SEC.FRAME captions at the end
    std::vector<int> armed;    // tracks down at the end
    bool pending = false;      // a first key waits (keytimer running)
    bool entry = false;        // direct entry still active
    int config = 0;            // CONFIG item index
    TimecodePosition start{};  // Position before the keys
};

// Reads the captions on the screen, not the stored position, so it shows what the operator sees
// even where the two differ.
std::string Display(WindowController& f) {
    return f.controls.timecode.hours.Caption() + ":" + f.controls.timecode.minutes.Caption() + ":" +
           f.controls.timecode.seconds.Caption() + "." + f.controls.timecode.frames.Caption();
}

std::vector<int> Armed(WindowController& f) {
    std::vector<int> armed;
    int n = 1;
    for (const SpeedButton& track : f.controls.tracks.buttons) {
        if (track.Down()) {
            armed.push_back(n);
        }
        ++n;
    }
    return armed;
}

class KeySequence : public WindowFixture, public ::testing::WithParamInterface<KeyCase> {
  protected:
    void Type(const std::string& keys) {
        for (char k : keys) {
            char key = k;
            guard.Run([&] { controller->keys.OnKey(key); });
            EXPECT_EQ(key, 0) << "key " << int{k} << " not consumed";
        }
    }
};

TEST_P(KeySequence, SendsAndShows) {
    const KeyCase& c = GetParam();
    StartWithOutput();
    controller->controls.configChoice.SetCurrentIndex(c.config);
    controller->model.SetPosition(c.start);
    TakeSent();
    for (const Step& step : c.steps) {
        Type(step.keys);
        clock.Advance(step.waitMs);
    }
    EXPECT_EQ(TakeSent(), c.sent);
    EXPECT_EQ(Display(*controller), c.display);
    EXPECT_EQ(Armed(*controller), c.armed);
    EXPECT_EQ(controller->keys.AwaitsSecondKey(), c.pending);
    EXPECT_EQ(controller->keys.InDirectEntry(), c.entry);
    EXPECT_TRUE(errors.boxes.empty());
}

const std::string Zero = "00:00:00.00";
const std::string Enter = "\r";
// Built from a count and a character, since a plain "\0" literal would convert to an empty string
// and type nothing.
const std::string Nul(1, '\0');

// The arming write of one 24-track machine (device 0) as five bitmap bytes:
// tracks 1-2 in bits 5-6 of the first, then seven tracks per byte.
Bytes Arm(Byte r0, Byte r1 = 0, Byte r2 = 0, Byte r3 = 0, Byte r4 = 0) {
    // The 07 counts the bytes from 4F up to r4: 1 + 1 + 5. Track 9 is the last of the seven in r1,
    // so it is bit 6, 0x40; track 10 opens r2 with 0x01, and track 24 is alone in r4. Every write
    // carries all the tracks, so a zero bit disarms.
    return {0xF0, 0x7F, 0x00, 0x06, 0x40, 0x07, 0x4F, 0x05, r0, r1, r2, r3, r4, 0xF7};
}

INSTANTIATE_TEST_SUITE_P(
    Keys, KeySequence,
    ::testing::Values(
        // One-key commands.
        KeyCase{"DigitThenTimeout", {K("9"), W(1000)}, {Arm(0, 0x40)}, Zero, {9}},
        KeyCase{"DigitBeforeTimeout", {K("9"), W(999)}, {}, Zero, {}, true},
        KeyCase{"TimerRestartsForEachFirstKey",
                {K("1"), W(1000), K("2"), W(999)},
                {Arm(0x20)},
                Zero,
                {1},
                true},
        KeyCase{"ZeroThenTimeout", {K("0"), W(1000)}, {}, Zero, {}},
        KeyCase{"PointThenTimeout", {K("."), W(1000)}, {}, Zero, {}},
        KeyCase{"StopAtOnce", {K("*")}, {Mmc(0x09)}, Zero, {}},
        KeyCase{"PlayAtOnce", {K("+")}, {Mmc(0x03)}, Zero, {}},
        KeyCase{"LettersDoNothing", {K("aZ"), K(Enter)}, {}, Zero, {}},
        // Two-key commands.
        KeyCase{"TrackTen", {K("10")}, {Arm(0, 0, 0x01)}, Zero, {10}},
        KeyCase{"TrackTwentyFour", {K("24")}, {Arm(0, 0, 0, 0, 0x01)}, Zero, {24}},
        KeyCase{"TrackTwiceToggles", {K("1515")}, {Arm(0, 0, 0x20), Arm(0)}, Zero, {}},
        KeyCase{"SafeAll", {K("00")}, {Arm(0)}, Zero, {}},
        KeyCase{"ArmAll", {K("99")}, {Arm(0x60, 0x7F, 0x7F, 0x7F, 0x01)}, Zero, {1,  2,  3,  4,  5,
                                                                                 6,  7,  8,  9,  10,
                                                                                 11, 12, 13, 14, 15,
                                                                                 16, 17, 18, 19, 20,
                                                                                 21, 22, 23, 24}},
        KeyCase{"TwoPointsRecClick", {K("..")}, {}, Zero, {}},
        KeyCase{
            "NoCommandUsesBothKeys", {K("25"), K("30"), K("1."), K(".5"), W(1000)}, {}, Zero, {}},
        KeyCase{"PendingThenPlay", {K("1+")}, {Arm(0x20), Mmc(0x03)}, Zero, {1}},
        KeyCase{"PendingThenStop", {K("7*")}, {Arm(0, 0x10), Mmc(0x09)}, Zero, {7}},
        KeyCase{"PendingThenSpace", {K("1 ")}, {Arm(0x20), Mmc(0x03)}, Zero, {1}},
        KeyCase{"PendingThenEnter", {K("5" + Enter)}, {Arm(0, 0x04)}, Zero, {5}},
        KeyCase{"PendingThenCharacterZero", {K("3" + Nul)}, {Arm(0, 0x01)}, Zero, {3}},
        KeyCase{"PendingZeroThenLetter", {K("0p")}, {}, Zero, {}},
        // Wind keys.
        KeyCase{
            "BackInHD24", {K("/")}, {Locate(0, 0, 0, 0)}, Zero, {}, false, false, 0, {0, 0, 3, 12}},
        KeyCase{"ForwardInHD24",
                {K("-")},
                {Locate(0, 1, 0, 7)},
                "00:01:00.07",
                {},
                false,
                false,
                0,
                {0, 0, 58, 7}},
        KeyCase{
            "BackInADAT", {K("/")}, {Mmc(0x05)}, "00:00:03.12", {}, false, false, 2, {0, 0, 3, 12}},
        KeyCase{"ForwardIn24TrackHD", {K("-")}, {Mmc(0x04)}, Zero, {}, false, false, 1},
        // Direct time entry.
        KeyCase{"EntryLocatesOnEnter",
                {K("0123"), K("00"), K(Enter)},
                {Locate(1, 23, 0, 0)},
                "01:23:00.00",
                {}},
        KeyCase{"EntryNormalisesOnEnd", {K("099+")}, {Locate(0, 1, 0, 0)}, "00:01:00.00", {}},
        KeyCase{"SeventhDigitPushesOut", {K("01234567")}, {}, "23:45:67.00", {}, false, true},
        KeyCase{"EntryHasNoTimeLimit", {K("05"), W(60000)}, {}, "00:00:05.00", {}, false, true},
        KeyCase{
            "EntryEndsOnSpaceWithoutPlaying", {K("05 ")}, {Locate(0, 0, 5, 0)}, "00:00:05.00", {}},
        KeyCase{"EntryEndsOnPoint", {K("05.")}, {Locate(0, 0, 5, 0)}, "00:00:05.00", {}},
        KeyCase{
            "EntryEndsOnCharacterZero", {K("042" + Nul)}, {Locate(0, 0, 42, 0)}, "00:00:42.00", {}},
        KeyCase{"ZeroPointLocatesToZero",
                {K("0.")},
                {Locate(0, 0, 0, 0)},
                Zero,
                {},
                false,
                false,
                0,
                {1, 2, 3, 4}},
        KeyCase{"EntryAfterPendingKeyIsNew",
                {K("10"), K("05"), K("*")},
                {Arm(0, 0, 0x01), Locate(0, 0, 5, 0)},
                "00:00:05.00",
                {10}}),
    [](const auto& info) { return std::string(info.param.name); });

// The space bar stops while a lamp shows the recorder moving, and plays
// otherwise: the lamps the recorder's echoes light decide, as they do for
// the operator looking at them.
TEST_F(KeySequence, SpacePlaysOrStopsByTheLampsShown) {
    StartWithOutput();
    WindowControls::Transport& t = controller->controls.transport;
    // EJCT is no lamp of the transport: only its button lights.
    struct Lamps {
        const char* name;
        std::optional<Lamp> lit;
        bool eject;
        Bytes sent;
    };
    for (const Lamps& c :
         {Lamps{"none", {}, false, Mmc(0x03)}, Lamps{"STOP", Lamp::Stop, false, Mmc(0x03)},
          Lamps{"EJCT", {}, true, Mmc(0x03)}, Lamps{"PLAY", Lamp::Play, false, Mmc(0x09)},
          Lamps{"REC", Lamp::Record, false, Mmc(0x09)}, Lamps{"RW", Lamp::Rewind, false, Mmc(0x09)},
          Lamps{"FF", Lamp::FastForward, false, Mmc(0x09)}}) {
        SCOPED_TRACE(c.name);
        controller->commands.ReleaseLamps();
        t.eject.SetDown(c.eject);
        if (c.lit) {
            controller->model.SetLamp(*c.lit, true);
        }
        TakeSent();
        Type(" ");
        EXPECT_EQ(TakeSent(), std::vector<Bytes>{c.sent});
        EXPECT_FALSE(t.play.Down());
    }
    controller->received.Apply(TransportEchoInput{MmcCommand::DeferredPlay});
    Type(" ");
    controller->received.Apply(TransportEchoInput{MmcCommand::Stop});
    Type(" ");
    EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Mmc(0x09), Mmc(0x03)}));
    EXPECT_TRUE(errors.boxes.empty());
}

TEST_F(KeySequence, ShowsEachDigitOfAnEntry) {
    StartWithOutput();
    const char* shown[] = {"00:00:00.00", "00:00:01.00", "00:00:12.00",
                           "00:01:23.00", "00:12:30.00", "01:23:00.00"};
    const std::string keys = "012300";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        Type(keys.substr(i, 1));
        if (i > 0) {
            EXPECT_EQ(Display(*controller), shown[i]) << "after key " << i + 1;
        }
    }
    EXPECT_TRUE(TakeSent().empty());
}

TEST_F(KeySequence, ShiftsTimeCodeWrittenDuringAnEntry) {
    // Time code may write any byte while an entry lasts; the shift still
    // takes two digits from every field.
    StartWithOutput();
    Type("05");
    TimecodePosition written = controller->model.Position();
    written.Minutes = 127;
    controller->model.SetPosition(written);
    Type("3");
    EXPECT_EQ(Display(*controller), "02:70:53.00");
    written = controller->model.Position();
    written.Seconds = static_cast<std::int8_t>(200);
    controller->model.SetPosition(written);
    Type("1");
    EXPECT_EQ(Display(*controller), "27:05:61.00");
    EXPECT_TRUE(controller->keys.InDirectEntry());
    EXPECT_TRUE(errors.boxes.empty());
}

// A wind key of the keyboard held down: it acts at its press, then steps
// at the jog's pace (one step per WindJog::Interval) until its release; its
// repeats never reach the interpreter (the window drops them). A tap is one
// step, as before. A configuration that winds by the recorder's own
// REWIND and FAST FORWARD sends that once, however long the key is held.
struct HeldCase {
    const char* name;
    int config;
    char key;
    int heldMs;
    char released;  // the release told: the key, or 0 for "window lost the keyboard"
    std::vector<Bytes> sent;
};

class HeldWindKeys : public WindowFixture, public ::testing::WithParamInterface<HeldCase> {};

TEST_P(HeldWindKeys, StepAtTheJogsPaceUntilReleased) {
    const HeldCase& c = GetParam();
    StartWithOutput();
    controller->controls.configChoice.SetCurrentIndex(c.config);
    controller->model.SetPosition({0, 30, 30, 0});
    TakeSent();
    char key = c.key;
    guard.Run([&] { controller->OnKeyPress(key); });
    EXPECT_EQ(key, 0);
    clock.Advance(c.heldMs);
    guard.Run([&] { controller->OnKeyRelease(c.released); });
    // Nothing more once released.
    clock.Advance(1000);
    EXPECT_EQ(TakeSent(), c.sent);
    EXPECT_EQ(clock.RunningTimers(), 0);
    EXPECT_TRUE(errors.boxes.empty());
}

// 1.1 s held: the press and five steps at 200, 400, 600, 800 and 1000 ms.
INSTANTIATE_TEST_SUITE_P(
    Keys, HeldWindKeys,
    ::testing::Values(HeldCase{"SlashHeldInHd24",
                               0,
                               '/',
                               1100,
                               '/',
                               {Locate(0, 30, 25, 0), Locate(0, 30, 20, 0), Locate(0, 30, 15, 0),
                                Locate(0, 30, 10, 0), Locate(0, 30, 5, 0), Locate(0, 30, 0, 0)}},
                      HeldCase{"MinusHeldInHd24",
                               0,
                               '-',
                               1100,
                               '-',
                               {Locate(0, 30, 35, 0), Locate(0, 30, 40, 0), Locate(0, 30, 45, 0),
                                Locate(0, 30, 50, 0), Locate(0, 30, 55, 0), Locate(0, 31, 0, 0)}},
                      HeldCase{"SlashTappedInHd24", 0, '/', 0, '/', {Locate(0, 30, 25, 0)}},
                      HeldCase{"HeldUntilTheWindowLosesTheKeyboard",
                               0,
                               '/',
                               450,
                               '\0',
                               {Locate(0, 30, 25, 0), Locate(0, 30, 20, 0), Locate(0, 30, 15, 0)}},
                      HeldCase{"SlashHeldIn24TrackHd", 1, '/', 1100, '/', {Mmc(0x05)}},
                      HeldCase{"MinusHeldInAdat", 2, '-', 1100, '-', {Mmc(0x04)}}),
    [](const auto& info) { return std::string(info.param.name); });

// The release of another key leaves a held wind running.
TEST_F(HeldWindKeys, GoOnWhileAnotherKeyComesUp) {
    StartWithOutput();
    controller->model.SetPosition({0, 30, 30, 0});
    TakeSent();
    char key = '/';
    guard.Run([&] { controller->OnKeyPress(key); });
    guard.Run([&] { controller->OnKeyRelease('+'); });
    clock.Advance(200);
    guard.Run([&] { controller->OnKeyRelease('/'); });
    EXPECT_EQ(TakeSent(), (std::vector<Bytes>{Locate(0, 30, 25, 0), Locate(0, 30, 20, 0)}));
}

}  // namespace
