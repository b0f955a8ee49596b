// Whole-process figures of the executable, each run timed from exec to exit (manual time, one
// run per iteration; repeat with --benchmark_repetitions for medians): the start to the first
// cover frame headless and to the first presented frame in a window, beside the bare SDL2
// program doing the same; and the built-in player through --levels levels (200 unless told)
// and through a tenth of them, with the most memory each run held.
//
// Headless runs use SDL's dummy drivers. Windowed runs need a display (DISPLAY); they open the
// dummy sound device, so the mixer is set up as on a machine with sound.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "ChildRun.h"

namespace {

// A benchmark that cannot measure what it should fails the program too, so its test notices.
bool failed = false;

void Fail(benchmark::State& state, const std::string& why) {
    failed = true;
    state.SkipWithError(why.c_str());
}

namespace fs = std::filesystem;

using Env = std::map<std::string, std::optional<std::string>>;

int levels = 200;

const Env kHeadless = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}};
const Env kWindowed = {{"SDL_VIDEODRIVER", std::nullopt}, {"SDL_AUDIODRIVER", "dummy"}};

class DataFolder {
public:
    DataFolder() {
        std::string pattern = (fs::temp_directory_path() / "facets-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            path_ = pattern;
        }
    }
    ~DataFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    std::string str() const { return path_.string(); }

private:
    fs::path path_;
};

bool HasDisplay() {
    const char* display = std::getenv("DISPLAY");
    return display && *display;
}

// Times the command once per iteration, after one run that is not timed (it warms the file
// cache and, for the game, writes the save file a returning player has).
void Timed(benchmark::State& state, const std::vector<std::string>& argv, const Env& env) {
    const Bench::ChildRun::Result warm = Bench::ChildRun::Run(argv, env);
    if (!warm.ok) {
        Fail(state, warm.problem);
        return;
    }
    double peak = 0.0;
    for (auto _ : state) {
        const Bench::ChildRun::Result run = Bench::ChildRun::Run(argv, env);
        if (!run.ok) {
            Fail(state, run.problem);
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakBytes);
    }
    state.counters["peak_MB"] = peak / 1e6;
}

void BM_BareSdlHeadless(benchmark::State& state) {
    Timed(state, {FACETS_BARE_SDL}, kHeadless);
}
BENCHMARK(BM_BareSdlHeadless)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartHeadless(benchmark::State& state) {
    const DataFolder data;
    Timed(state,
          {FACETS_EXECUTABLE, "--headless", "--data", data.str(), "--quit-on-scene", "CoverScene"},
          kHeadless);
}
BENCHMARK(BM_StartHeadless)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_BareSdlWindowed(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    Timed(state, {FACETS_BARE_SDL}, kWindowed);
}
BENCHMARK(BM_BareSdlWindowed)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_StartWindowed(benchmark::State& state) {
    if (!HasDisplay()) {
        state.SkipWithError("no display");
        return;
    }
    const DataFolder data;
    Timed(state, {FACETS_EXECUTABLE, "--data", data.str(), "--frames", "1"}, kWindowed);
}
BENCHMARK(BM_StartWindowed)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

// The built-in player from a fresh save through the levels, or through a part of them (divisor
// 10: a tenth).
void BM_Autoplay(benchmark::State& state) {
    const int wins = std::max(1, levels / static_cast<int>(state.range(0)));
    double peak = 0.0;
    for (auto _ : state) {
        const DataFolder data;
        const Bench::ChildRun::Result run =
            Bench::ChildRun::Run({FACETS_EXECUTABLE, "--headless", "--data", data.str(),
                                  "--autoplay=" + std::to_string(wins)},
                                 kHeadless);
        if (!run.ok) {
            Fail(state, run.problem);
            return;
        }
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakBytes);
    }
    state.counters["levels"] = wins;
    state.counters["peak_MB"] = peak / 1e6;
}
BENCHMARK(BM_Autoplay)
    ->ArgName("divisor")
    ->Arg(1)
    ->Arg(10)
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Our own option: --levels=N.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--levels=", 9) == 0) {
            levels = std::max(1, std::atoi(argv[i] + 9));
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return failed ? 1 : 0;
}
