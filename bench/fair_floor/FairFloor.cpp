// SPDX-License-Identifier: GPL-3.0-or-later
// kestrune_fair_floor [OUTPUT INPUT]: the least a program of this kind does
// before its first frame, written plainly, for bench/run to measure the
// program against. It joins the JACK server JACK_DEFAULT_SERVER names and
// lists its MIDI ports, then shows a window of the program's size and title
// with 60 captions in the program's fonts. Given the full names of two JACK
// ports, it first opens one RtMidi output connected to OUTPUT and one RtMidi
// input connected to INPUT, and shows the count of MTC quarter frames that
// arrive on a caption, repainted every fourth one (30 times a second at
// 30 fps). It reports its first painted frame as the program does.
#include <jack/jack.h>
#include <rtmidi/RtMidi.h>

#include <QApplication>
#include <QLabel>
#include <QWidget>
#include <atomic>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/qt/process/FirstPaintReport.h"
#include "app/qt/views/ViewLook.h"

namespace {

// The program's captions: most in Arial 11, the four time codes in Verdana
// 29, two in Arial 13 and the status bar in the system's font.
struct Caption {
    const char* name;
    int height;
    int count;
    const char* text;
};

constexpr Caption Captions[] = {
    {"Arial", 11, 53, "REC ARM"},
    {"Verdana", 29, 4, "00:00:00:00"},
    {"Arial", 13, 2, "LOCATE 1"},
    {"", 11, 1, "Ready"},
};

template <class Port>
int IndexOf(Port& port, const std::string& name) {
    for (unsigned int i = 0; i < port.getPortCount(); ++i) {
        if (port.getPortName(i) == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

struct TimeCode {
    QLabel* label = nullptr;
    std::atomic<unsigned> pieces{0};
};

void Received(double /*stamp*/, std::vector<unsigned char>* message, void* data) {
    auto& code = *static_cast<TimeCode*>(data);
    if (message->empty() || (*message)[0] != 0xF1) {
        return;
    }
    const unsigned pieces = ++code.pieces;
    if (pieces % 4 == 0) {
        QMetaObject::invokeMethod(
            code.label, [label = code.label, pieces] { label->setNum(static_cast<int>(pieces)); },
            Qt::QueuedConnection);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    jack_status_t status{};
    jack_client_t* client = jack_client_open("kestrune-floor", JackNoStartServer, &status);
    if (client != nullptr) {
        jack_free(jack_get_ports(client, nullptr, JACK_DEFAULT_MIDI_TYPE, 0));
    }
    QWidget window;
    window.setWindowTitle(QStringLiteral("Kestrune"));
    window.setFixedSize(485, 298);
    TimeCode code;
    int at = 0;
    for (const Caption& caption : Captions) {
        const QFont font = ToQFont(TextFont{caption.name, caption.height, ColorWindowText});
        for (int i = 0; i < caption.count; ++i, ++at) {
            auto* label = new QLabel(QString::fromLatin1(caption.text), &window);
            label->setFont(font);
            label->setGeometry((at % 6) * 80, (at / 6) * 28, 80, caption.height + 4);
            if (code.label == nullptr && caption.height == 29) {
                code.label = label;
            }
        }
    }
    std::unique_ptr<RtMidiOut> output;
    std::unique_ptr<RtMidiIn> input;
    if (argc == 3) {
        output = std::make_unique<RtMidiOut>(RtMidi::UNIX_JACK, "kestrune-floor");
        input = std::make_unique<RtMidiIn>(RtMidi::UNIX_JACK, "kestrune-floor");
        const int out = IndexOf(*output, argv[1]);
        const int in = IndexOf(*input, argv[2]);
        if (out < 0 || in < 0) {
            std::fprintf(stderr, "kestrune_fair_floor: the ports are not there\n");
            return 1;
        }
        output->openPort(static_cast<unsigned>(out), "MidiOut");
        input->setCallback(&Received, &code);
        input->ignoreTypes(false, false, true);
        input->openPort(static_cast<unsigned>(in), "MidiIn");
    }
    ReportFirstPaintIfAsked(window);
    window.show();
    const int result = QApplication::exec();
    input.reset();
    output.reset();
    if (client != nullptr) {
        jack_client_close(client);
    }
    return result;
}
