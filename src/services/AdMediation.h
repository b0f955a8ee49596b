#pragma once

#include <memory>
#include <mutex>

#include "engine/scene/Runtime.h"

namespace Services {

class AdSdk;

// The advertising SDK of a run: the executable installs the house adverts, a test its scripted
// SDK. The slot belongs to the run (a runtime service): it is made by the first install and let
// go with the run, so the next run starts without one and nobody uninstalls by hand.
class AdMediation : public Engine::RuntimeService {
public:
    explicit AdMediation(Engine::Runtime&) {}
    ~AdMediation() override;

    // Installs into the slot of the run that is running (main thread). Installing with no run
    // running is a fault of the caller: std::logic_error.
    static void Install(std::shared_ptr<AdSdk> sdk);
    // The running run's SDK; none outside a run or when none is installed. Any thread.
    static std::shared_ptr<AdSdk> Sdk();

private:
    std::shared_ptr<AdSdk> Swap(std::shared_ptr<AdSdk> sdk);

    std::mutex mutex_;
    std::shared_ptr<AdSdk> sdk_;
};

}  // namespace Services
