#pragma once

#include <memory>
#include <vector>

#include "engine/input/HapticOutput.h"

namespace Testing {

// A vibrating device that vibrates nothing and keeps every call, for tests to read after the
// run has taken the device: attach it with Attach, read the calls through the shared list.
class RecordingHaptics : public Engine::HapticOutput {
public:
    struct Call {
        float strength = 0.0f;
        int milliseconds = 0;
        bool operator==(const Call&) const = default;
    };
    using Calls = std::vector<Call>;

    // A fresh device on the current run; the list it fills.
    static std::shared_ptr<Calls> Attach();

    explicit RecordingHaptics(std::shared_ptr<Calls> calls) : calls_(std::move(calls)) {}
    void Vibrate(float strength, int milliseconds) override {
        calls_->push_back({strength, milliseconds});
    }

private:
    std::shared_ptr<Calls> calls_;
};

}  // namespace Testing
