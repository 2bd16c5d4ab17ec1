// The MIDI side breaking under the open window: the whole JACK server dies,
// or the recorder's ports vanish, and both come back.
#include <gtest/gtest.h>

#include <memory>

#include "EventLoop.h"
#include "FaultFixture.h"
#include "PrivateJackServer.h"

namespace {

const Bytes FullFrame = {0xF0, 0x7F, 0x7F, 0x01, 0x01, 0x61, 0x02, 0x03, 0x04, 0xF7};
constexpr int Adat = 2;

class JackFaults : public FaultFixture {
  protected:
    void SetUp() override {
        FaultFixture::SetUp();
        jack = std::make_unique<PrivateJackServer>(folder);
        peer = std::make_unique<JackPeer>();
        WriteSettings(peer->InputName(), peer->OutputName(), Adat);
        StartWindow();
        ASSERT_TRUE(form().MidiOut.IsOpen());
        ASSERT_TRUE(form().MidiInput1.IsOpen());
        ASSERT_TRUE(PortsCarry());
    }

    void TearDown() override {
        FaultFixture::TearDown();
        peer.reset();
        jack.reset();
    }

    // A click on PLAY reaches the peer, and a full frame from the peer
    // reaches the time labels.
    ::testing::AssertionResult PortsCarry() {
        if (!peer->AwaitInputLink() || !peer->AwaitOutputLink()) {
            return ::testing::AssertionFailure() << "the program's ports are not linked";
        }
        const std::size_t before = peer->Received().size();
        PostClick(form().PLAY);
        if (!RunUntil([&] {
                const auto got = peer->Received();
                return got.size() > before && got.back() == DeferredPlay;
            })) {
            return ::testing::AssertionFailure() << "PLAY did not reach the peer";
        }
        form().HOUR.SetCaption("--");
        peer->Send(FullFrame);
        if (!RunUntil([&] { return form().HOUR.Caption() == "01"; })) {
            return ::testing::AssertionFailure() << "the peer's full frame was not shown";
        }
        return ::testing::AssertionSuccess();
    }

    // Clicks PLAY with nowhere for it to go: the send is swallowed.
    void ClickPlayIntoTheVoid() {
        PostClick(form().PLAY);
        ASSERT_TRUE(AnswersAClick());
        EXPECT_TRUE(errors.boxes.empty());
    }

    void PickThePeerAgain() {
        ASSERT_TRUE(PickDevice(form().MidiOutCombo1, peer->InputName()));
        ASSERT_TRUE(PickDevice(form().MidiInCombo1, peer->OutputName()));
        ASSERT_TRUE(form().MidiOut.IsOpen());
        ASSERT_TRUE(form().MidiInput1.IsOpen());
    }

    void ExpectNothingLost() {
        EXPECT_TRUE(errors.boxes.empty());
        const std::string out = peer->InputName();
        const std::string in = peer->OutputName();
        CloseWindow();
        EXPECT_TRUE(SavedSettingsAre(out, in, Adat));
    }

    std::unique_ptr<PrivateJackServer> jack;
    std::unique_ptr<JackPeer> peer;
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
    ExpectNothingLost();
}

TEST_F(JackFaults, PeerPortsVanishAndComeBack) {
    peer.reset();
    ClickPlayIntoTheVoid();

    peer = std::make_unique<JackPeer>();
    PickThePeerAgain();
    EXPECT_TRUE(PortsCarry());
    EXPECT_TRUE(AnswersAClick());
    ExpectNothingLost();
}

}  // namespace
