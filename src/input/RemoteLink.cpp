// The infrared remote link: REMOTE connects to the event server on this
// computer and lights while connected; each complete event line that passes
// the repeat filter is handed to the keyboard interpreter as its key.
#include "app/Unit1.h"
#include "input/Remote.h"

void TForm1::RemoteButtonClick(Uncopyable* /*sender*/) {
    if (RSock.State() == SocketState::Connected) {
        RSock.Close();
        return;
    }
    RSock.SetProto("tcp");
    RSock.SetPort("8765");
    RSock.SetAddr("localhost");
    try {
        RSock.Connect();
    } catch (...) {
        // The press has toggled the lamp; it shows whether the link is in use.
        RemoteButton.SetDown(RSock.State() != SocketState::Closed);
        throw;
    }
    while (RSock.State() == SocketState::Connecting && !platform.pump.Terminated()) {
        platform.pump.ProcessMessagesWaiting();
    }
}

void TForm1::RSockSessionConnected(Uncopyable* /*sender*/, std::uint16_t error) {
    RemoteButton.SetDown(error == 0);
}

void TForm1::RSockSessionClosed(Uncopyable* /*sender*/, std::uint16_t /*error*/) {
    RemoteLines.Reset();
    RemoteButton.SetDown(false);
}

void TForm1::RSockDataAvailable(Uncopyable* /*sender*/, std::uint16_t /*error*/) {
    for (const std::string& line : RemoteLines.Feed(RSock.ReceiveStr())) {
        std::optional<std::uint16_t> count;
        char key = ParseRemoteLine(line, count);
        if (count && PassesRepeatFilter(key, *count)) {
            FormKeyPress(this, key);
        }
    }
}
