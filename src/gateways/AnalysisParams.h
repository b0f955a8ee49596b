#pragma once

#include <mutex>
#include <string>

#include "gateways/KVPair.h"
#include "services/AnalyticsParameters.h"
#include "services/AnalyticsValue.h"

namespace Game {

// Builds the parameters of the game's analytics events: always the application version ("ver"),
// and depending on the event the level ("level"), the advert place ("place"), the daily
// puzzle's date ("date") and the streak of days won ("streak").
//
// RecordVersion, RecordLevel, RecordAd and RecordDaily empty and refill one shared dictionary
// and return it, so a result is good only until the next of these calls; they are for the main
// thread. The reward callbacks of rewarded videos run on the SDK's thread and build their
// parameters with RecordAdInto, in a dictionary of their own. Every builder that is given a
// level or a place keeps it as the last value given; a lock guards the kept values, which both
// threads set.
class AnalysisParams {
public:
    AnalysisParams() = delete;

    // "ver".
    static const Services::AnalyticsParameters& RecordVersion();
    // "ver", "level" = lv; the level is kept for later builds.
    static const Services::AnalyticsParameters& RecordLevel(int lv);
    // "ver", "place" = place, "level" = lv; place and level are kept for later builds.
    static const Services::AnalyticsParameters& RecordAd(const std::string& place, int lv);
    // "ver", "date" = the daily puzzle's date ("2026-12-22"), and with a streak of 1 or more
    // "streak" = streak.
    static const Services::AnalyticsParameters& RecordDaily(const std::string& date,
                                                            int streak = 0);
    // The entries of RecordAd, put into the caller's dictionary (emptied first); place and
    // level are kept as RecordAd keeps them, the shared dictionary is not touched. Safe from
    // any thread.
    static const Services::AnalyticsParameters& RecordAdInto(Services::AnalyticsParameters& dict,
                                                             const std::string& place, int lv);
    // The last level and place given to a builder (1 and the empty text before any).
    static Services::AnalyticsValue KeptLevel();
    static Services::AnalyticsValue KeptPlace();

private:
    using Pair = KVPair<std::string, Services::AnalyticsValue>;
    struct State {
        Services::AnalyticsParameters analysisParams;
        // The version is read once, when the utility is first used.
        const Pair param_version_pair;
        std::mutex keptLock;
        Pair param_level_pair{"level", 1};
        Pair param_ad_place_pair{"place", std::string()};

        State();
    };
    static State& state();
};

}  // namespace Game
