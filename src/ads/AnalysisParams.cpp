/*
 * Fills analytics parameter sets with the version and, on request, the ad place and level.
 * RecordVersion, RecordLevel and RecordAd clear and refill one set in a shared static State and
 * return a reference to it, so a result holds only until the next of these calls. RecordAdInto
 * writes to the caller's set instead.
 */
#include "ads/AnalysisParams.h"

#include "engine/core/Application.h"

namespace Game {

// The version is read once, when state() first runs.
AnalysisParams::State::State() : param_version_pair("ver", Engine::Application::version()) {}

AnalysisParams::State& AnalysisParams::state() {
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
    s.param_level_pair.SetValue(lv);
    s.analysisParams.Clear();
    s.analysisParams.Set(s.param_version_pair.Key(), s.param_version_pair.Value());
    s.analysisParams.Set(s.param_level_pair.Key(), s.param_level_pair.Value());
    return s.analysisParams;
}

const Services::AnalyticsParameters& AnalysisParams::RecordAd(const std::string& place, int lv) {
    State& s = state();
    s.param_ad_place_pair.SetValue(place);
    s.param_level_pair.SetValue(lv);
    s.analysisParams.Clear();
    s.analysisParams.Set(s.param_version_pair.Key(), s.param_version_pair.Value());
    s.analysisParams.Set(s.param_ad_place_pair.Key(), s.param_ad_place_pair.Value());
    s.analysisParams.Set(s.param_level_pair.Key(), s.param_level_pair.Value());
    return s.analysisParams;
}

// Takes only the keys and the version from the shared State and writes place and level straight
// into dict, so a set returned earlier by RecordAd keeps its contents.
const Services::AnalyticsParameters& AnalysisParams::RecordAdInto(
    Services::AnalyticsParameters& dict, const std::string& place, int lv) {
    const State& s = state();
    dict.Clear();
    dict.Set(s.param_version_pair.Key(), s.param_version_pair.Value());
    dict.Set(s.param_ad_place_pair.Key(), place);
    dict.Set(s.param_level_pair.Key(), lv);
    return dict;
}

}  // namespace Game
