// SPDX-License-Identifier: GPL-3.0-or-later
#include "midi/adapters/linux/AlsaAnnounceWatch.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <utility>
#include <vector>

namespace {

// Only clients and ports that start, exit or change count; other announcements, such as a new
// subscription between two ports, leave the device lists as they were.
bool Announces(int type) {
    switch (type) {
        case SND_SEQ_EVENT_CLIENT_START:
        case SND_SEQ_EVENT_CLIENT_EXIT:
        case SND_SEQ_EVENT_CLIENT_CHANGE:
        case SND_SEQ_EVENT_PORT_START:
        case SND_SEQ_EVENT_PORT_EXIT:
        case SND_SEQ_EVENT_PORT_CHANGE:
            return true;
        default:
            return false;
    }
}

}  // namespace

AlsaAnnounceWatch::AlsaAnnounceWatch(const std::string& clientName,
                                     std::shared_ptr<ChangeNotice> notice)
    : notice_(std::move(notice)) {
    // Nonblocking, so that DrainAnnounced gets an error once no event is left, instead of sleeping
    // where stop_ cannot wake it.
    if (snd_seq_open(&seq_, "default", SND_SEQ_OPEN_INPUT, SND_SEQ_NONBLOCK) < 0) {
        seq_ = nullptr;
        return;
    }
    snd_seq_set_client_name(seq_, clientName.c_str());
    const int port = snd_seq_create_simple_port(seq_, "announcements",
                                                SND_SEQ_PORT_CAP_WRITE | SND_SEQ_PORT_CAP_NO_EXPORT,
                                                SND_SEQ_PORT_TYPE_APPLICATION);
    stop_ = ::eventfd(0, EFD_CLOEXEC);
    // On failure no thread starts and no notice ever fires; the destructor still closes what was
    // opened.
    if (port < 0 || stop_ < 0 ||
        snd_seq_connect_from(seq_, port, SND_SEQ_CLIENT_SYSTEM, SND_SEQ_PORT_SYSTEM_ANNOUNCE) < 0) {
        return;
    }
    thread_ = std::thread([this] { Run(); });
}

AlsaAnnounceWatch::~AlsaAnnounceWatch() {
    if (thread_.joinable()) {
        const std::uint64_t wake = 1;
        if (::write(stop_, &wake, sizeof wake) == static_cast<ssize_t>(sizeof wake)) {
            thread_.join();
        } else {
            thread_.detach();
            return;
        }
    }
    // Reached only when the thread was joined or never started, so Run no longer polls these
    // descriptors.
    if (stop_ >= 0) {
        ::close(stop_);
    }
    if (seq_ != nullptr) {
        snd_seq_close(seq_);
    }
}

void AlsaAnnounceWatch::Run() {
    const int count = snd_seq_poll_descriptors_count(seq_, POLLIN);
    // Slot 0 is stop_ and the sequencer's descriptors follow: a count of 1 gives two entries, a
    // count of 0 or an error leaves stop_ alone.
    std::vector<pollfd> fds(static_cast<std::size_t>(count > 0 ? count : 0) + 1);
    fds[0] = {stop_, POLLIN, 0};
    snd_seq_poll_descriptors(seq_, fds.data() + 1, static_cast<unsigned int>(fds.size() - 1),
                             POLLIN);
    for (;;) {
        if (::poll(fds.data(), fds.size(), -1) < 0) {
            if (errno == EINTR) {
                continue;
            }
            return;
        }
        // Looked at before the events, so a stop ends the thread even while announcements are
        // waiting.
        if (fds[0].revents != 0) {
            return;
        }
        // One notice covers the whole batch: a client start and two port starts read together fire
        // once.
        if (DrainAnnounced()) {
            notice_->Fire();
        }
    }
}

bool AlsaAnnounceWatch::DrainAnnounced() {
    bool announced = false;
    for (;;) {
        snd_seq_event_t* event = nullptr;
        const int result = snd_seq_event_input(seq_, &event);
        if (result == -ENOSPC) {
            // Events were lost: any of them may have been a change.
            announced = true;
            continue;
        }
        // Usually -EAGAIN, meaning the queue is empty; other errors also end the drain, keeping
        // what was found so far.
        if (result < 0) {
            return announced;
        }
        if (event != nullptr && Announces(event->type)) {
            announced = true;
        }
    }
}
