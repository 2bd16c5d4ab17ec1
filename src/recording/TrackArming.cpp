// Track arming and the machine configuration. The arming state lives only in
// the Down states of the 24 track buttons; every send carries all of them.
#include <array>
#include <cstddef>
#include <string>

#include "app/Unit1.h"
#include "midi/Commands.h"

namespace {

constexpr int ConfigHd24 = 0;
constexpr int ConfigTrackHd = 1;
constexpr int ConfigAdat = 2;

constexpr std::size_t TrackCount = 24;
constexpr std::size_t TracksPerMachine = 8;

// The slot of a track button, or TrackCount when its machine or track number
// lies outside the 24 slots.
std::size_t SlotOf(const TrackButton& button) {
    const int slot = button.Machine * static_cast<int>(TracksPerMachine) + button.GroupIndex - 1;
    if (slot < 0 || slot >= static_cast<int>(TrackCount)) {
        return TrackCount;
    }
    return static_cast<std::size_t>(slot);
}

}  // namespace

void TForm1::SendTrackArming() {
    std::array<bool, TrackCount> armed{};
    for (const TrackButton* button : TrackButtons()) {
        const std::size_t slot = SlotOf(*button);
        if (slot < TrackCount) {
            armed[slot] = button->Down();
        }
    }
    std::string tracks;
    for (bool on : armed) {
        tracks += on ? '1' : '0';
    }

    switch (CONFIG.ItemIndex()) {
        case ConfigHd24:
        case ConfigTrackHd:
            MmcWriteTrackRecordReady(0, tracks);
            break;
        case ConfigAdat:
            for (std::size_t machine = 0; machine < TrackCount / TracksPerMachine; ++machine) {
                MmcWriteTrackRecordReady(
                    static_cast<Byte>(machine),
                    std::string_view(tracks).substr(machine * TracksPerMachine, TracksPerMachine));
            }
            break;
        default:
            break;
    }
}

void TForm1::a1Click(Uncopyable* /*sender*/) {
    SendTrackArming();
}

void TForm1::ARMALLClick(Uncopyable* /*sender*/) {
    for (TrackButton* button : TrackButtons()) {
        button->SetDown(true);
    }
    SendTrackArming();
    armall.SetDown(false);
}

void TForm1::SAFEALLClick(Uncopyable* /*sender*/) {
    for (TrackButton* button : TrackButtons()) {
        button->SetDown(false);
    }
    SendTrackArming();
    SAFE.SetDown(false);
}

void TForm1::ToggleTrack(TrackButton& button) {
    button.SetDown(!button.Down());
    SendTrackArming();
}

void TForm1::CONFIGClick(Uncopyable* /*sender*/) {
    const int config = CONFIG.ItemIndex();
    const auto tracks = TrackButtons();
    if (config == ConfigHd24 || config == ConfigTrackHd) {
        M1.SetCaption(" HD 1-8 ");
        M2.SetCaption(" HD 9-16 ");
        M3.SetCaption(" HD 17-24 ");
        for (std::size_t slot = TracksPerMachine; slot < TrackCount; ++slot) {
            tracks[slot]->SetCaption(std::to_string(slot + 1));
        }
    } else if (config == ConfigAdat) {
        M1.SetCaption(" ADAT 1 ");
        M2.SetCaption(" ADAT 2 ");
        M3.SetCaption(" ADAT 3 ");
        for (std::size_t slot = TracksPerMachine; slot < TrackCount; ++slot) {
            tracks[slot]->SetCaption(std::to_string(slot % TracksPerMachine + 1));
        }
    }
    StatusBar.SetSimpleText(config == ConfigHd24 ? "Caution: Don't use RW/FF on a tape machine"
                                                 : "");
}
