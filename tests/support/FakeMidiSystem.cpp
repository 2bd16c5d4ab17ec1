// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/FakeMidiSystem.h"

#include <algorithm>

namespace {

// Linked until the system replaces its device.
class LinkedTo {
  public:
    LinkedTo(FakeMidiSystem& system, const std::string& device) {
        // The system's list holds the flag weakly, so the entry of a closed connection expires
        // instead of keeping the flag alive. The flag's initializer runs before this body, so it
        // is already true here.
        system.links.push_back({device, linked_});
    }
    bool Linked() const { return *linked_; }

  private:
    std::shared_ptr<bool> linked_ = std::make_shared<bool>(true);
};

class Output : public MidiOutConnection {
  public:
    Output(FakeMidiSystem& system, std::string name)
        : system_(system), name_(std::move(name)), link_(system, name_) {
        ++system_.openOutputs;
    }
    ~Output() override { --system_.openOutputs; }
    bool Send(const std::uint8_t* bytes, std::size_t count) override {
        // A refused send is not recorded, so sent holds only what an output took.
        if (system_.refuseSends) {
            return false;
        }
        system_.sent.push_back({name_, Bytes(bytes, bytes + count)});
        return true;
    }
    bool Linked() const override { return link_.Linked(); }

  private:
    FakeMidiSystem& system_;
    std::string name_;
    LinkedTo link_;
};

class Input : public MidiInConnection {
  public:
    Input(FakeMidiSystem& system, const std::string& name) : system_(system), link_(system, name) {}
    ~Input() override {
        // There is one slot for the open input, and closing clears it, so Inject then delivers to
        // nobody. Close one input before opening the next, or this empties the new one's slot.
        system_.openInput = nullptr;
        system_.openInputName.clear();
    }
    bool Linked() const override { return link_.Linked(); }

  private:
    FakeMidiSystem& system_;
    LinkedTo link_;
};

bool Listed(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

std::vector<Bytes> FakeMidiSystem::SentBytes() const {
    std::vector<Bytes> out;
    for (const auto& s : sent) {
        out.push_back(s.bytes);
    }
    return out;
}

std::unique_ptr<MidiOutConnection> FakeMidiSystem::OpenOutput(int device) {
    // The device is an index into outputs as it stands now: with two names, 0 and 1 open, while -1
    // and 2 give nullptr. Failed opens are not counted.
    if (device < 0 || device >= static_cast<int>(outputs.size())) {
        return nullptr;
    }
    const std::string& name = outputs[static_cast<std::size_t>(device)];
    if (Listed(unopenable, name)) {
        return nullptr;
    }
    ++outputOpens;
    return std::make_unique<Output>(*this, name);
}

std::unique_ptr<MidiInConnection> FakeMidiSystem::OpenInput(int device, MidiInputSink& sink) {
    if (device < 0 || device >= static_cast<int>(inputs.size())) {
        return nullptr;
    }
    const std::string& name = inputs[static_cast<std::size_t>(device)];
    if (Listed(unopenable, name)) {
        return nullptr;
    }
    ++inputOpens;
    // Only the address is kept, so the sink must live until the input is closed.
    openInput = &sink;
    openInputName = name;
    return std::make_unique<Input>(*this, name);
}

void FakeMidiSystem::Inject(const Bytes& bytes) {
    // The sink runs on the thread that calls Inject, before Inject returns.
    if (openInput != nullptr) {
        openInput->Received(bytes.data(), bytes.size());
    }
}

void FakeMidiSystem::Replace(const std::string& name) {
    for (const Link& link : links) {
        // Closed connections give no flag and are passed over. Inputs and outputs of that name
        // both lose their link, while one opened later starts with a new flag and is linked.
        if (const std::shared_ptr<bool> linked = link.linked.lock();
            linked && link.device == name) {
            *linked = false;
        }
    }
}
