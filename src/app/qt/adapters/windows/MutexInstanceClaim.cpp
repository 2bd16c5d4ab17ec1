// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/qt/adapters/windows/MutexInstanceClaim.h"

#include <array>
#include <string>

#include "app/InstanceKey.h"
#include "app/qt/adapters/SystemInstanceClaim.h"

namespace {

// Lets one process at a time hold the claim for a key, and lets a later start pass a raise or
// close request to the holder. Take decides by whether the named mutex already exists, and only a
// holder goes on to create the two request events, so Listen does nothing without a Take that made
// them. AskHolder opens an event by its name and needs no handle of its own. StopListening wakes
// the waiting thread through a third, unnamed event and joins it, which has to happen before the
// request events are closed.
void CloseIfOpen(HANDLE& handle) {
    if (handle != nullptr) {
        CloseHandle(handle);
        handle = nullptr;
    }
}

std::wstring Wide(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

}  // namespace

// Mutexes and events share one namespace, so the three names must differ: a key k1 gives Local\k1,
// Local\k1-raise and Local\k1-close.
MutexInstanceClaim::MutexInstanceClaim(const std::string& key)
    : mutexName_(L"Local\\" + Wide(key)),
      raiseName_(L"Local\\" + Wide(key) + L"-raise"),
      closeName_(L"Local\\" + Wide(key) + L"-close") {}

MutexInstanceClaim::~MutexInstanceClaim() {
    StopListening();
    CloseIfOpen(raise_);
    CloseIfOpen(close_);
    CloseIfOpen(mutex_);
}

bool MutexInstanceClaim::Take() {
    mutex_ = CreateMutexW(nullptr, FALSE, mutexName_.c_str());
    if (mutex_ == nullptr) {
        trouble_ = "the named mutex cannot be made (error " + std::to_string(GetLastError()) + ")";
        return true;
    }
    // An existing mutex still yields a valid handle, so only the last error tells the two cases
    // apart, and no other call may come between. The handle is closed at once because an open one
    // would keep the name alive after the holder ends.
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseIfOpen(mutex_);
        return false;
    }
    raise_ = CreateEventW(nullptr, FALSE, FALSE, raiseName_.c_str());
    close_ = CreateEventW(nullptr, FALSE, FALSE, closeName_.c_str());
    return true;
}

bool MutexInstanceClaim::AskHolder(InstanceRequest request) {
    const std::wstring& name = request == InstanceRequest::Raise ? raiseName_ : closeName_;
    HANDLE event = OpenEventW(EVENT_MODIFY_STATE, FALSE, name.c_str());
    if (event == nullptr) {
        return false;
    }
    // This comes before SetEvent, since the holder may wake and act as soon as the event is set.
    if (request == InstanceRequest::Raise) {
        // The start the operator just made may hand the foreground on.
        AllowSetForegroundWindow(ASFW_ANY);
    }
    const bool reached = SetEvent(event) != 0;
    CloseHandle(event);
    return reached;
}

void MutexInstanceClaim::Listen(std::function<void(InstanceRequest)> asked) {
    if (raise_ == nullptr || close_ == nullptr || server_.joinable()) {
        return;
    }
    // Manual reset: once set it stays set, so the thread sees it even if it was busy in asked at
    // that moment.
    stop_ = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (stop_ == nullptr) {
        return;
    }
    server_ = std::thread([this, asked = std::move(asked)] {
        // When several handles are signalled the lowest index is reported, so stop_ stands first
        // and wins over pending requests. A failed wait ends the thread too.
        const std::array<HANDLE, 3> watched{stop_, raise_, close_};
        while (true) {
            const DWORD woken = WaitForMultipleObjects(static_cast<DWORD>(watched.size()),
                                                       watched.data(), FALSE, INFINITE);
            if (woken == WAIT_OBJECT_0 + 1) {
                asked(InstanceRequest::Raise);
            } else if (woken == WAIT_OBJECT_0 + 2) {
                asked(InstanceRequest::Close);
            } else {
                return;
            }
        }
    });
}

void MutexInstanceClaim::StopListening() {
    if (!server_.joinable()) {
        return;
    }
    SetEvent(stop_);
    server_.join();
    CloseIfOpen(stop_);
}

std::unique_ptr<InstanceClaim> MakeInstanceClaim(const std::filesystem::path& settingsFile) {
    return std::make_unique<MutexInstanceClaim>(InstanceKey(settingsFile));
}
