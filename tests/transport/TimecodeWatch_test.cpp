// SPDX-License-Identifier: GPL-3.0-or-later
// The time code group's caption and spoken name follow the rate of the time
// code that comes, and say "no time code" with the time dimmed once it has
// stopped while a lamp says the recorder moves, until the next frame.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/MmcBytes.h"
#include "support/WindowFixture.h"

namespace {

// Feeds raw MIDI bytes through DecodeInput into the window and moves the fake clock by hand, so
// seconds of silence pass at once. The tests then read the group's caption, its accessible texts
// and the colours of the time labels. They cover the rate found in different messages, silence
// while PLAY is lit, and the timer that may run only while a lamp reports movement.
constexpr Rgb Dimmed = 0x808080;

class TheTimecodeWatch : public WindowFixture {
  protected:
    void SetUp() override { Start(); }

    void Receive(const Bytes& message) { controller->received.Apply(DecodeInput(message)); }
    // Quarter frames every 10 ms for this long, piece 7 at 25 fps.
    void RollFor(int ms) {
        for (int t = 0; t < ms; t += 10) {
            // Eight pieces take 80 ms: t = 30 gives 0x30, piece 3 with an empty nibble, and t = 70
            // gives 0x72, whose nibble 2 holds the rate bits for 25 fps.
            Receive({0xF1, static_cast<Byte>(t % 80 == 70 ? 0x72 : (t % 80) / 10 << 4)});
            // The clock moves after each message, so the last piece is already 10 ms old when the
            // loop ends.
            clock.Advance(10);
        }
    }

    std::string Caption() const { return controller->controls.timecode.group.Caption(); }
    std::string Spoken() const { return controller->controls.timecode.group.AccessibleName; }
    std::string Described() const {
        return controller->controls.timecode.group.AccessibleDescription;
    }
    // Tells whether all seven labels are in the asked state; a mix of dimmed and normal labels
    // gives false for either argument.
    bool AllDimmed(bool dimmed) const {
        const WindowControls::Timecode& tc = controller->controls.timecode;
        for (const Label* label : {&tc.hours, &tc.hoursColon, &tc.minutes, &tc.minutesColon,
                                   &tc.seconds, &tc.secondsDot, &tc.frames}) {
            if ((label->Font.Color == Dimmed) != dimmed) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(TheTimecodeWatch, ShowsTheRateOfTheLastPieceAndOfTheFullFrame) {
    EXPECT_EQ(Caption(), "TIME CODE");
    EXPECT_EQ(Described(), "");
    struct Case {
        Bytes message;
        const char* caption;
        const char* described;
    };
    // The cases share one window, so their order matters: 0x64 is piece 6, which carries no rate,
    // and must leave the 25 fps of the case before it. In a full frame the rate sits above the
    // hour bits: 0x21 is 25 fps and hour 1.
    for (const Case& c :
         {Case{{0xF1, 0x70}, "TIME CODE 24 FPS", "24 frames per second"},
          Case{{0xF1, 0x73}, "TIME CODE 25 FPS", "25 frames per second"},
          Case{{0xF1, 0x64}, "TIME CODE 25 FPS", "25 frames per second"},
          Case{{0xF1, 0x74}, "TIME CODE 29.97 DF", "29.97 frames per second drop-frame"},
          Case{{0xF1, 0x76}, "TIME CODE 30 FPS", "30 frames per second"},
          Case{{0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x21, 0x02, 0x03, 0x04, 0xF7},
               "TIME CODE 25 FPS",
               "25 frames per second"},
          Case{{0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x41, 0x02, 0x03, 0x04, 0xF7},
               "TIME CODE 29.97 DF",
               "29.97 frames per second drop-frame"},
          Case{{0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x01, 0x02, 0x03, 0x04, 0xF7},
               "TIME CODE 24 FPS",
               "24 frames per second"}}) {
        Receive(c.message);
        EXPECT_EQ(Caption(), c.caption);
        EXPECT_EQ(Described(), c.described);
        EXPECT_EQ(Spoken(), "Time code");
    }
    // The position keeps its own rules: the rate bits are no hours.
    EXPECT_EQ(controller->controls.timecode.hours.Caption(), "01");
}

TEST_F(TheTimecodeWatch, SaysNoTimeCodeWhenItStopsWhileThePlayLampIsLitAndComesBack) {
    // Lights PLAY; without a lit lamp the silence below would not be reported.
    Receive(Mmc(0x02));
    RollFor(3000);
    EXPECT_EQ(Caption(), "TIME CODE 25 FPS");
    EXPECT_TRUE(AllDimmed(false));

    // With the 10 ms left by RollFor this makes 910 ms of silence, and the next advance makes
    // 2,010.
    clock.Advance(900);
    EXPECT_EQ(Caption(), "TIME CODE 25 FPS") << "too soon after the last frame";
    clock.Advance(1100);
    EXPECT_EQ(Caption(), "NO TIME CODE");
    EXPECT_EQ(Spoken(), "No time code, last position");
    EXPECT_EQ(Described(), "25 frames per second");
    EXPECT_TRUE(AllDimmed(true));
    EXPECT_TRUE(controller->controls.transport.play.Down()) << "the lamps are the recorder's";

    // Piece 0 carries no rate, so the 25 fps shown again is the rate remembered from before the
    // silence.
    Receive({0xF1, 0x00});
    EXPECT_EQ(Caption(), "TIME CODE 25 FPS");
    EXPECT_EQ(Spoken(), "Time code");
    EXPECT_TRUE(AllDimmed(false));
}

TEST_F(TheTimecodeWatch, WaitsOnlyWhileALampSaysTheRecorderMoves) {
    // Timers that the window runs anyway are counted first, and the later checks compare with this
    // number instead of zero.
    const int idle = clock.RunningTimers();
    Receive({0xF1, 0x72});
    clock.Advance(5000);
    EXPECT_EQ(Caption(), "TIME CODE 25 FPS") << "no lamp lit";
    EXPECT_EQ(clock.RunningTimers(), idle);

    // No time code comes inside the loop, so each command has to start the wait by itself.
    for (const Byte moving : {0x04, 0x05, 0x06, 0x07}) {
        Receive(Mmc(moving));
        clock.Advance(2000);
        EXPECT_EQ(Caption(), "NO TIME CODE") << std::hex << int{moving};
        // The recorder stops: the lamps go out, and so does the silence.
        Receive(Mmc(0x09));
        EXPECT_EQ(Caption(), "TIME CODE 25 FPS") << std::hex << int{moving};
        EXPECT_TRUE(AllDimmed(false));
        EXPECT_EQ(clock.RunningTimers(), idle);
    }
}

}  // namespace
