// The MIDI side breaking under the open window: the whole JACK server dies,
// or the recorder's ports vanish, and both come back.
#include <gtest/gtest.h>

#include "JackWindowFixture.h"

namespace {

constexpr int Adat = 2;

class JackFaults : public JackWindowFixture {
  protected:
    void SetUp() override {
        JackWindowFixture::SetUp();
        StartOnPeer(Adat);
    }

    // Clicks PLAY with nowhere for it to go: the send is swallowed.
    void ClickPlayIntoTheVoid() {
        PostClick(form().ui.transport.play);
        ASSERT_TRUE(AnswersAClick());
        EXPECT_TRUE(errors.boxes.empty());
    }

    void PickThePeerAgain() {
        ASSERT_TRUE(PickDevice(form().ui.ports.output, peer->InputName()));
        ASSERT_TRUE(PickDevice(form().ui.ports.input, peer->OutputName()));
        ASSERT_TRUE(form().output.IsOpen());
        ASSERT_TRUE(form().input.IsOpen());
    }
};

TEST_F(JackFaults, ServerKilledUnderOpenPortsAndStartedAgain) {
    jack->Kill();
    peer.reset();
    ClickPlayIntoTheVoid();

    jack->Start();
    peer = std::make_unique<JackPeer>();
    PickThePeerAgain();
    EXPECT_TRUE(PortsCarry());
    EXPECT_TRUE(AnswersAClick());
    ExpectNothingLost(Adat);
}

TEST_F(JackFaults, PeerPortsVanishAndComeBack) {
    peer.reset();
    ClickPlayIntoTheVoid();

    peer = std::make_unique<JackPeer>();
    PickThePeerAgain();
    EXPECT_TRUE(PortsCarry());
    EXPECT_TRUE(AnswersAClick());
    ExpectNothingLost(Adat);
}

}  // namespace
