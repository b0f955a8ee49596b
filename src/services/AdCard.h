#pragma once

#include <string>

namespace Services {

enum class AdCardKind { Interstitial, RewardedVideo };

// A full-screen house advert as it stands this frame: drawn over everything, with a countdown,
// and a close button once the countdown has run out.
struct AdCard {
    AdCardKind kind = AdCardKind::Interstitial;
    std::string placementId;
    std::string showId;
    double countdown = 0.0;    // seconds the countdown runs in all
    double secondsLeft = 0.0;  // 0 once it has run out
    bool closeVisible = false;
    bool rewardEarned = false;  // rewarded videos: the reward has been granted

    bool operator==(const AdCard&) const = default;
};

}  // namespace Services
