// SPDX-License-Identifier: GPL-3.0-or-later
// kestrune-peer [CLIENT]: a JACK MIDI peer for manual and flood tests. It
// joins the server JACK_DEFAULT_SERVER names as CLIENT (default
// "kestrune-peer") with the ports "in" and "out". Each line read from stdin
// is a message in hexadecimal ("F0 7F 7F 06 02 F7"), sent on "out"; each
// message received on "in" is printed the same way. Ends at the end of stdin.
#include <poll.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <iostream>
#include <sstream>
#include <string>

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
        JackPeer peer(argc > 1 ? argv[1] : "kestrune-peer");
        std::size_t printed = 0;
        std::string line;
        for (bool open = true; open;) {
            pollfd input{STDIN_FILENO, POLLIN, 0};
            if (::poll(&input, 1, 10) > 0) {
                open = static_cast<bool>(std::getline(std::cin, line));
                const bool blank = line.find_first_not_of(" \t\r") == std::string::npos;
                Bytes message;
                if (open && !blank && ParseHex(line, message)) {
                    peer.Send(message);
                } else if (open && !blank) {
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
