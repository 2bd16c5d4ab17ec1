// SPDX-License-Identifier: GPL-3.0-or-later
// kestrune_ring_floor INPUT: the least a JACK client that follows time code
// in a window does on JACK's thread, for bench/run's xrun figures. It joins
// the JACK server JACK_DEFAULT_SERVER names as "kestrune-floor", connects
// the full port name INPUT to its "MidiIn", and in each cycle only copies
// the received messages into a preallocated ring. The window's thread
// drains the ring every 5 ms and shows the count of MTC quarter frames on
// a caption, repainted every fourth one (30 times a second at 30 fps).
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <cstdint>
#include <cstdio>
#include <cstring>

namespace {

// One message in the ring: its length, then at most 15 of its bytes.
struct Record {
    std::uint8_t size;
    std::uint8_t bytes[15];
};

struct Floor {
    jack_port_t* in = nullptr;
    jack_ringbuffer_t* ring = nullptr;
};

int Process(jack_nframes_t frames, void* arg) {
    auto& floor = *static_cast<Floor*>(arg);
    void* buffer = jack_port_get_buffer(floor.in, frames);
    const jack_nframes_t count = jack_midi_get_event_count(buffer);
    for (jack_nframes_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, buffer, i) != 0 ||
            jack_ringbuffer_write_space(floor.ring) < sizeof(Record)) {
            continue;
        }
        Record record{};
        record.size = static_cast<std::uint8_t>(
            event.size < sizeof record.bytes ? event.size : sizeof record.bytes);
        std::memcpy(record.bytes, event.buffer, record.size);
        jack_ringbuffer_write(floor.ring, reinterpret_cast<const char*>(&record), sizeof record);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication qt(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kestrune_ring_floor INPUT\n");
        return 2;
    }
    jack_status_t status{};
    jack_client_t* client = jack_client_open("kestrune-floor", JackNoStartServer, &status);
    if (client == nullptr) {
        std::fprintf(stderr, "kestrune_ring_floor: no JACK server\n");
        return 1;
    }
    Floor floor;
    floor.ring = jack_ringbuffer_create(1 << 16);
    floor.in = jack_port_register(client, "MidiIn", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    if (floor.in == nullptr || jack_set_process_callback(client, Process, &floor) != 0 ||
        jack_activate(client) != 0 ||
        jack_connect(client, argv[1], jack_port_name(floor.in)) != 0) {
        std::fprintf(stderr, "kestrune_ring_floor: cannot open %s\n", argv[1]);
        return 1;
    }
    QLabel window(QStringLiteral("0"));
    window.setWindowTitle(QStringLiteral("Kestrune"));
    window.setFixedSize(485, 298);
    unsigned pieces = 0;
    QTimer drain;
    QObject::connect(&drain, &QTimer::timeout, [&] {
        Record record{};
        while (jack_ringbuffer_read_space(floor.ring) >= sizeof record) {
            jack_ringbuffer_read(floor.ring, reinterpret_cast<char*>(&record), sizeof record);
            if (record.size > 0 && record.bytes[0] == 0xF1 && ++pieces % 4 == 0) {
                window.setNum(static_cast<int>(pieces));
            }
        }
    });
    drain.start(5);
    window.show();
    const int result = QApplication::exec();
    jack_client_close(client);
    jack_ringbuffer_free(floor.ring);
    return result;
}
