#pragma once

#include <memory>

namespace Services {

class AdSdk;

// The advertising SDK of this run: the executable installs the house adverts, a test installs
// its scripted SDK. Safe to read from any thread; whoever installs it uninstalls it (installs
// none) before the run ends.
class AdMediation {
public:
    AdMediation() = delete;

    static void Install(std::shared_ptr<AdSdk> sdk);
    // The installed SDK, or none.
    static std::shared_ptr<AdSdk> Sdk();
};

}  // namespace Services
