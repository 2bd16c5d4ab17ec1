// SPDX-License-Identifier: GPL-3.0-or-later
// kestrune_wire_probe [--mtc | --flood]: the recorder's end of the MIDI cable
// for the benchmark script, on the JACK server JACK_DEFAULT_SERVER names. A
// client "kestrune-probe" with the ports "in" and "out". It prints
//   period <frames> <sample rate>     once, when it has joined the server
//   recv <ns> <hex bytes>             for each message reaching "in", <ns> read
//                                     from CLOCK_MONOTONIC in the JACK cycle
//                                     that delivered it
//   xruns <count>                     whenever the server has told of more
//                                     xruns since the probe joined
// With --mtc it sends forward MTC quarter frames at 30 frames per second (120
// pieces a second) on "out", timed by the server's frame counter, of a time
// code that advances from 01:00:00:00 as it plays. --flood sends the same
// quarter frames and, between them, 880 more messages a second: full frames
// of the time code the quarter frames have reached, alternating with the
// echoes of PLAY and of a record mode WRITE, 1,000 messages a second in all.
// Lines on stdin steer it:
//   mtc off | mtc on    stop or resume the quarter frames; once stopped it
//                       prints "mtc-off <ns>", the time the last one was due
//   play | stop         send the recorder's echo of PLAY or of STOP once
// It ends when stdin closes.
#include <jack/jack.h>
#include <jack/midiport.h>
#include <jack/ringbuffer.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

namespace {

using Byte = std::uint8_t;

struct Record {
    std::int64_t ns;     // when the cycle that delivered it ran
    std::uint32_t size;  // bytes of the message, at most 16 kept
    std::uint8_t bytes[16];
};

struct Probe {
    jack_client_t* client = nullptr;
    jack_port_t* in = nullptr;
    jack_port_t* out = nullptr;
    jack_ringbuffer_t* records = nullptr;
    bool mtc = false;
    bool flood = false;
    jack_nframes_t rate = 48000;
    std::uint64_t framesDone = 0;
    std::uint64_t nextPiece = 0;
    std::uint32_t piece = 0;
    std::uint64_t nextOther = 0;
    std::uint32_t other = 0;
    std::atomic<unsigned> xruns{0};
    // Steered from stdin; the cycle takes them.
    std::atomic<bool> mtcPaused{false};
    std::atomic<Byte> echo{0};
    // CLOCK_MONOTONIC when the last quarter frame before a pause was due.
    std::atomic<std::int64_t> lastPieceNs{0};
    std::atomic<bool> pausedSeen{false};
};

// The messages a flood sends between the quarter frames, a second's worth.
constexpr std::uint32_t OthersPerSecond = 880;

std::int64_t NowNs() {
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Piece n of the quarter frames from 01:00:00:00 at 30 frames per second:
// each run of eight carries the time code of its first frame, and the time
// code moves on two frames with each run.
std::uint8_t Piece(std::uint32_t n) {
    const std::uint32_t frames = 30 * 3600 + 2 * (n / 8);
    const std::uint32_t f = frames % 30;
    const std::uint32_t s = frames / 30 % 60;
    const std::uint32_t m = frames / 1800 % 60;
    const std::uint32_t h = frames / 108000 % 24;
    const std::uint32_t nibbles[8] = {
        f & 0xF, f >> 4,          // frame
        s & 0xF, s >> 4,          // second
        m & 0xF, m >> 4,          // minute
        h & 0xF, (h >> 4) | 0x6,  // hour; rate code 3 (30 fps) in bits 1-2
    };
    const std::uint32_t kind = n % 8;
    return static_cast<std::uint8_t>(kind << 4 | nibbles[kind]);
}

// Message n of the flood's others, in message: every second one a full
// frame of the time code that quarter frame piece has reached, then the
// echo of PLAY and of WRITE record mode off in turn. Returns its length.
std::size_t Other(std::uint32_t n, std::uint32_t piece, std::uint8_t (&message)[10]) {
    if (n % 2 == 0) {
        const std::uint32_t frames = 30 * 3600 + 2 * (piece / 8);
        const std::uint8_t full[10] = {0xF0,
                                       0x7F,
                                       0x7F,
                                       0x01,
                                       0x01,
                                       static_cast<std::uint8_t>(0x60 | (frames / 108000 % 24)),
                                       static_cast<std::uint8_t>(frames / 1800 % 60),
                                       static_cast<std::uint8_t>(frames / 30 % 60),
                                       static_cast<std::uint8_t>(frames % 30),
                                       0xF7};
        std::memcpy(message, full, sizeof full);
        return sizeof full;
    }
    if (n % 4 == 1) {
        const std::uint8_t play[6] = {0xF0, 0x7F, 0x7F, 0x06, 0x02, 0xF7};
        std::memcpy(message, play, sizeof play);
        return sizeof play;
    }
    const std::uint8_t write[10] = {0xF0, 0x7F, 0x7F, 0x06, 0x40, 0x03, 0x4C, 0x01, 0x00, 0xF7};
    std::memcpy(message, write, sizeof write);
    return sizeof write;
}

// Called by the server on a thread of its own, not in the cycle.
int CountXrun(void* arg) {
    ++static_cast<Probe*>(arg)->xruns;
    return 0;
}

int Process(jack_nframes_t frames, void* arg) {
    auto& p = *static_cast<Probe*>(arg);
    const std::int64_t ns = NowNs();
    void* in = jack_port_get_buffer(p.in, frames);
    const jack_nframes_t count = jack_midi_get_event_count(in);
    for (jack_nframes_t i = 0; i < count; ++i) {
        jack_midi_event_t event;
        if (jack_midi_event_get(&event, in, i) != 0) {
            continue;
        }
        Record r{ns, static_cast<std::uint32_t>(event.size), {}};
        std::memcpy(r.bytes, event.buffer, event.size < 16 ? event.size : 16);
        if (jack_ringbuffer_write_space(p.records) >= sizeof r) {
            jack_ringbuffer_write(p.records, reinterpret_cast<const char*>(&r), sizeof r);
        }
    }
    void* out = jack_port_get_buffer(p.out, frames);
    jack_midi_clear_buffer(out);
    const std::uint64_t spacing = p.rate / 120;
    const std::uint64_t end = p.framesDone + frames;
    if (const Byte command = p.echo.exchange(0); command != 0) {
        const Byte echo[6] = {0xF0, 0x7F, 0x7F, 0x06, command, 0xF7};
        jack_midi_event_write(out, 0, echo, sizeof echo);
    }
    // While paused the schedule moves along with the cycles, so that the
    // pieces resume at the pace of 30 fps rather than in a burst.
    if (p.mtcPaused.load() && p.mtc) {
        if (!p.pausedSeen.exchange(true)) {
            const std::int64_t due = ns + (static_cast<std::int64_t>(p.nextPiece - spacing) -
                                           static_cast<std::int64_t>(p.framesDone)) *
                                              1000000000 / p.rate;
            p.lastPieceNs.store(due);
        }
        p.nextPiece = std::max(p.nextPiece, end);
    } else {
        p.pausedSeen.store(false);
    }
    // Events in a buffer go in the order of their frames: of the two
    // schedules, the earlier goes first.
    while (true) {
        const bool piece = p.mtc && !p.mtcPaused.load() && p.nextPiece < end;
        const bool other = p.flood && p.nextOther < end;
        if (!piece && !other) {
            break;
        }
        if (piece && (!other || p.nextPiece <= p.nextOther)) {
            const auto at = static_cast<jack_nframes_t>(
                p.nextPiece > p.framesDone ? p.nextPiece - p.framesDone : 0);
            const std::uint8_t message[2] = {0xF1, Piece(p.piece++)};
            jack_midi_event_write(out, at, message, sizeof message);
            p.nextPiece += spacing;
        } else {
            const auto at = static_cast<jack_nframes_t>(
                p.nextOther > p.framesDone ? p.nextOther - p.framesDone : 0);
            std::uint8_t message[10];
            const std::size_t size = Other(p.other, p.piece, message);
            jack_midi_event_write(out, at, message, size);
            ++p.other;
            p.nextOther = static_cast<std::uint64_t>(p.other) * p.rate / OthersPerSecond;
        }
    }
    p.framesDone = end;
    return 0;
}

// One line from stdin.
void Obey(Probe& p, const std::string& line) {
    if (line == "mtc off") {
        p.mtcPaused.store(true);
    } else if (line == "mtc on") {
        p.mtcPaused.store(false);
    } else if (line == "play") {
        p.echo.store(0x02);
    } else if (line == "stop") {
        p.echo.store(0x01);
    }
}

}  // namespace

int main(int argc, char** argv) {
    Probe p;
    p.flood = argc > 1 && std::strcmp(argv[1], "--flood") == 0;
    p.mtc = p.flood || (argc > 1 && std::strcmp(argv[1], "--mtc") == 0);
    jack_status_t status{};
    p.client = jack_client_open("kestrune-probe",
                                static_cast<jack_options_t>(JackNoStartServer | JackUseExactName),
                                &status);
    if (p.client == nullptr) {
        std::fprintf(stderr, "kestrune_wire_probe: no JACK server\n");
        return 1;
    }
    p.rate = jack_get_sample_rate(p.client);
    p.records = jack_ringbuffer_create(1 << 20);
    p.in = jack_port_register(p.client, "in", JACK_DEFAULT_MIDI_TYPE, JackPortIsInput, 0);
    p.out = jack_port_register(p.client, "out", JACK_DEFAULT_MIDI_TYPE, JackPortIsOutput, 0);
    if (p.in == nullptr || p.out == nullptr || jack_set_process_callback(p.client, Process, &p) ||
        jack_set_xrun_callback(p.client, CountXrun, &p) || jack_activate(p.client)) {
        std::fprintf(stderr, "kestrune_wire_probe: cannot set up the ports\n");
        return 1;
    }
    std::printf("period %u %u\n", jack_get_buffer_size(p.client), p.rate);
    std::fflush(stdout);
    unsigned xrunsTold = 0;
    bool pauseTold = false;
    std::string line;
    for (;;) {
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (::poll(&input, 1, 1) > 0) {
            char buffer[256];
            const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
            if (got <= 0) {
                break;
            }
            line.append(buffer, static_cast<std::size_t>(got));
            for (std::size_t end = line.find('\n'); end != std::string::npos;
                 end = line.find('\n')) {
                Obey(p, line.substr(0, end));
                line.erase(0, end + 1);
            }
        }
        if (p.pausedSeen.load() != pauseTold) {
            pauseTold = !pauseTold;
            if (pauseTold) {
                std::printf("mtc-off %lld\n", static_cast<long long>(p.lastPieceNs.load()));
            }
        }
        Record r;
        while (jack_ringbuffer_read_space(p.records) >= sizeof r) {
            jack_ringbuffer_read(p.records, reinterpret_cast<char*>(&r), sizeof r);
            std::printf("recv %lld", static_cast<long long>(r.ns));
            for (std::uint32_t i = 0; i < r.size && i < 16; ++i) {
                std::printf(" %02X", r.bytes[i]);
            }
            std::printf("\n");
        }
        if (const unsigned xruns = p.xruns.load(); xruns != xrunsTold) {
            std::printf("xruns %u\n", xruns);
            xrunsTold = xruns;
        }
        std::fflush(stdout);
    }
    jack_client_close(p.client);
    jack_ringbuffer_free(p.records);
    return 0;
}
