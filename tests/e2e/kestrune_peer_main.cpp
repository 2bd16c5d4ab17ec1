// SPDX-License-Identifier: GPL-3.0-or-later
// kestrune-peer [CLIENT] [--stay]: a JACK MIDI peer for manual, flood and
// fault tests. It joins the server JACK_DEFAULT_SERVER names as CLIENT
// (default "kestrune-peer") with the ports "in" and "out". Each line read
// from stdin is a message in hexadecimal ("F0 7F 7F 06 02 F7"), sent on
// "out"; each message received on "in" is printed the same way. Ends at the
// end of stdin, or with --stay at SIGTERM or SIGINT; either way it closes its
// client first. SIGUSR1 registers the ports again at once under the same
// names (JackPeer::RegisterPortsAgain); SIGUSR2 renames them
// (JackPeer::RenamePorts).
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

#include "JackPeer.h"

namespace {

bool ParseHex(const std::string& line, Bytes& message) {
    std::istringstream in(line);
    message.clear();
    std::string token;
    while (in >> token) {
        std::size_t used = 0;
        unsigned long value = 0;
        try {
            value = std::stoul(token, &used, 16);
        } catch (const std::exception&) {
            return false;
        }
        if (used != token.size() || value > 0xFF) {
            return false;
        }
        message.push_back(static_cast<std::uint8_t>(value));
    }
    return !message.empty();
}

volatile std::sig_atomic_t ending = 0;
volatile std::sig_atomic_t registerAgain = 0;
volatile std::sig_atomic_t rename = 0;

void Note(int signal) {
    if (signal == SIGUSR1) {
        registerAgain = 1;
    } else if (signal == SIGUSR2) {
        rename = 1;
    } else {
        ending = 1;
    }
}

void CatchSignals() {
    struct sigaction action {};
    action.sa_handler = Note;
    for (const int signal : {SIGTERM, SIGINT, SIGUSR1, SIGUSR2}) {
        sigaction(signal, &action, nullptr);
    }
}

// Does what a signal asked for since the last call.
void Answer(JackPeer& peer) {
    if (registerAgain != 0) {
        registerAgain = 0;
        peer.RegisterPortsAgain();
        std::cerr << "ports registered again\n";
    }
    if (rename != 0) {
        rename = 0;
        peer.RenamePorts();
        std::cerr << "ports renamed\n";
    }
}

void Print(const Bytes& message) {
    for (std::size_t i = 0; i < message.size(); ++i) {
        std::printf(i == 0 ? "%02X" : " %02X", message[i]);
    }
    std::printf("\n");
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    try {
        const bool stay = argc > 2 && std::strcmp(argv[2], "--stay") == 0;
        CatchSignals();
        JackPeer peer(argc > 1 ? argv[1] : "kestrune-peer");
        std::size_t printed = 0;
        std::string line;
        for (bool open = true; open && ending == 0;) {
            Answer(peer);
            pollfd input{STDIN_FILENO, POLLIN, 0};
            if (!std::cin) {
                open = stay;
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            } else if (::poll(&input, 1, 10) > 0) {
                const bool read = static_cast<bool>(std::getline(std::cin, line));
                open = read || stay;
                const bool blank = line.find_first_not_of(" \t\r") == std::string::npos;
                Bytes message;
                if (read && !blank && ParseHex(line, message)) {
                    peer.Send(message);
                } else if (read && !blank) {
                    std::cerr << "not a message in hexadecimal: " << line << "\n";
                }
            }
            const auto received = peer.Received();
            for (; printed < received.size(); ++printed) {
                Print(received[printed]);
            }
        }
        return 0;
    } catch (const std::exception& e) {
        std::cerr << "kestrune-peer: " << e.what() << "\n";
        return 1;
    }
}
