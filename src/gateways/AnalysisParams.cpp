/*
 * Fills analytics parameters from the arguments of each call, starting from an emptied dictionary
 * so that no entry of an earlier event is left in the next. One State holds the shared dictionary,
 * the version and the last level and place. Its lock covers only the two kept values, not the
 * shared dictionary, so the builders that fill that one must stay on one thread.
 */
#include "gateways/AnalysisParams.h"

#include "engine/core/Application.h"

namespace Game {

AnalysisParams::State::State() : param_version_pair("ver", Engine::Application::version()) {}

AnalysisParams::State& AnalysisParams::state() {
    // Built on the first call from whichever thread comes first; C++ makes other threads wait
    // until the construction is done.
    static State s;
    return s;
}

const Services::AnalyticsParameters& AnalysisParams::RecordVersion() {
    State& s = state();
    s.analysisParams.Clear();
    s.analysisParams.Set(s.param_version_pair.Key(), s.param_version_pair.Value());
    return s.analysisParams;
}

const Services::AnalyticsParameters& AnalysisParams::RecordLevel(int lv) {
    State& s = state();
    {
        std::lock_guard lock(s.keptLock);
        s.param_level_pair.SetValue(lv);
    }
    s.analysisParams.Clear();
    s.analysisParams.Set(s.param_version_pair.Key(), s.param_version_pair.Value());
    s.analysisParams.Set(s.param_level_pair.Key(), lv);
    return s.analysisParams;
}

const Services::AnalyticsParameters& AnalysisParams::RecordAd(const std::string& place, int lv) {
    // The result is the shared dictionary, so the next Record call that uses it overwrites these
    // entries.
    return RecordAdInto(state().analysisParams, place, lv);
}

const Services::AnalyticsParameters& AnalysisParams::RecordAdInto(
    Services::AnalyticsParameters& dict, const std::string& place, int lv) {
    State& s = state();
    {
        std::lock_guard lock(s.keptLock);
        s.param_ad_place_pair.SetValue(place);
        s.param_level_pair.SetValue(lv);
    }
    // The entries come from the arguments, not from the kept pairs, which another thread may
    // have set again meanwhile.
    dict.Clear();
    // The version pair is const once State is built, so it is read without the lock.
    dict.Set(s.param_version_pair.Key(), s.param_version_pair.Value());
    dict.Set(s.param_ad_place_pair.Key(), place);
    dict.Set(s.param_level_pair.Key(), lv);
    return dict;
}

const Services::AnalyticsParameters& AnalysisParams::RecordDaily(const std::string& date,
                                                                 int streak) {
    State& s = state();
    s.analysisParams.Clear();
    s.analysisParams.Set(s.param_version_pair.Key(), s.param_version_pair.Value());
    s.analysisParams.Set("date", date);
    // A streak of 3 adds "streak" = 3; 0, the default, or a negative number leaves the entry out,
    // and only the version and the date remain.
    if (streak > 0) {
        s.analysisParams.Set("streak", streak);
    }
    return s.analysisParams;
}

Services::AnalyticsValue AnalysisParams::KeptLevel() {
    State& s = state();
    std::lock_guard lock(s.keptLock);
    // The value is copied for the caller while the lock is still held, so a RecordAdInto on
    // another thread can't change it halfway through.
    return s.param_level_pair.Value();
}

Services::AnalyticsValue AnalysisParams::KeptPlace() {
    State& s = state();
    std::lock_guard lock(s.keptLock);
    return s.param_ad_place_pair.Value();
}

}  // namespace Game
