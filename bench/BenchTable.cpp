// Prints the table of the game's performance figures, each with its budget and whether it holds,
// from the JSON files of the benchmark programs (medians where they were repeated), the size of
// the built package and the build steps of a first ./play.
//
//   facets_bench_table --results DIR --package BUILD_DIR [--play-steps N --all-steps M]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// One benchmark's measurement, with its time already turned into seconds so it compares directly
// with the budgets in main. The counters are keyed by the name the benchmark gave them, and one
// may be absent, so main checks for each before reading it.
struct Figure {
    double seconds = 0.0;  // real time of one iteration
    std::map<std::string, double> counters;
};

// Any unit other than these three, seconds included, passes through unchanged. For example, 250
// with "us" gives 0.00025.
double ToSeconds(double value, const std::string& unit) {
    if (unit == "ns") {
        return value * 1e-9;
    }
    if (unit == "us") {
        return value * 1e-6;
    }
    if (unit == "ms") {
        return value * 1e-3;
    }
    return value;
}

// The name without what the benchmark library adds for fixed iterations and manual time.
std::string PlainName(std::string name) {
    // The time suffix has to go first, because it follows the iteration count.
    // "BM_Autoplay/divisor:10/iterations:1/manual_time" loses "/manual_time" here and
    // "/iterations:1" below, leaving "BM_Autoplay/divisor:10", the key main looks up. The size
    // test keeps a name from being erased completely.
    for (const std::string suffix : {"/manual_time", "/real_time"}) {
        if (name.size() > suffix.size() && name.ends_with(suffix)) {
            name.erase(name.size() - suffix.size());
        }
    }
    if (const std::size_t at = name.find("/iterations:"); at != std::string::npos) {
        // The search starts one past the part's own slash, so it finds the next part if there is
        // one. Only the iteration part is cut and arguments after it stay.
        const std::size_t end = name.find('/', at + 1);
        name.erase(at, end == std::string::npos ? std::string::npos : end - at);
    }
    return name;
}

// Benchmark name -> its median (or its only run), from every .json file of the folder.
std::map<std::string, Figure> ReadResults(const fs::path& folder) {
    std::map<std::string, Figure> plain;
    std::map<std::string, Figure> medians;
    // The order of files in a folder is unspecified, so a benchmark should appear in one file
    // only: among plain runs the first one read wins, among medians the last.
    for (const auto& item : fs::directory_iterator(folder)) {
        if (item.path().extension() != ".json") {
            continue;
        }
        std::ifstream in(item.path());
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The spread of a counter that is 0 in every repetition is written as NaN, which is no
        // JSON: it reads as no number.
        for (const char* token : {"-NaN", "NaN", "-Infinity", "Infinity"}) {
            // The signed spellings come first in the list, since replacing "NaN" inside "-NaN"
            // would leave "-null", which does not parse. The search goes on from the replacement,
            // which contains none of the tokens, so the loop ends.
            for (std::size_t at = text.find(token); at != std::string::npos;
                 at = text.find(token, at)) {
                text.replace(at, std::char_traits<char>::length(token), "null");
            }
        }
        // With exceptions turned off, a malformed file gives a discarded value that is not an
        // object. It is reported and skipped below, and the other files still count.
        const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (!j.is_object() || !j.contains("benchmarks")) {
            std::fprintf(stderr, "%s: no benchmark results\n", item.path().c_str());
            continue;
        }
        for (const nlohmann::json& b : j["benchmarks"]) {
            // A benchmark that stopped with an error leaves no figure, so its row reads as not
            // measured instead of showing a meaningless time.
            if (b.value("error_occurred", false)) {
                continue;
            }
            // The library adds the aggregate to "name", as in "_median", while "run_name" is the
            // same for the repetitions and their aggregates. Preferring it gives both the same
            // key.
            const std::string name = PlainName(b.value("run_name", b.value("name", "")));
            Figure f;
            f.seconds = ToSeconds(b.value("real_time", 0.0), b.value("time_unit", "ns"));
            // The library writes counters beside its own fields in the same object, so they are
            // recognised by leaving its numeric fields out. A counter that was NaN is null by now
            // and is dropped here.
            for (const auto& [key, value] : b.items()) {
                if (value.is_number() && key != "real_time" && key != "cpu_time" &&
                    key != "iterations" && key != "repetitions" && key != "repetition_index" &&
                    key != "threads" && key != "family_index" &&
                    key != "per_family_instance_index") {
                    f.counters[key] = value.get<double>();
                }
            }
            // Single runs have no aggregate name. Other aggregates, such as the mean or the
            // deviation, match neither branch and are ignored.
            const std::string aggregate = b.value("aggregate_name", "");
            if (aggregate == "median") {
                medians[name] = f;
            } else if (aggregate.empty() && plain.count(name) == 0) {
                plain[name] = f;
            }
        }
    }
    // Medians are laid over the single runs only after every file has been read, so a median wins
    // wherever it was found.
    for (auto& [name, f] : medians) {
        plain[name] = f;
    }
    return plain;
}

// Bytes of a file, or of all regular files below a folder at any depth. A path that is neither
// gives 0.
std::uintmax_t SizeOf(const fs::path& path) {
    if (fs::is_regular_file(path)) {
        return fs::file_size(path);
    }
    std::uintmax_t total = 0;
    if (fs::is_directory(path)) {
        for (const auto& item : fs::recursive_directory_iterator(path)) {
            if (item.is_regular_file()) {
                total += item.file_size();
            }
        }
    }
    return total;
}

// One line of the printed table. The cells are finished Markdown text, so numbers are formatted
// and judged before a row is made.
struct Row {
    std::string figure;
    std::string budget;
    std::string measured;
    std::string holds;  // "yes", "no" or "—" (not measured)
};

std::string Verdict(bool ok) {
    return ok ? "yes" : "**no**";
}

std::string Ms(double seconds) {
    return seconds < 0.001 ? fmt::format("{:.3f} ms", seconds * 1e3)
                           : fmt::format("{:.1f} ms", seconds * 1e3);
}

}  // namespace

int main(int argc, char** argv) {
    std::optional<fs::path> results;
    std::optional<fs::path> package;
    std::optional<long> playSteps;
    std::optional<long> allSteps;
    // Options are read in pairs of key and value. A last key without a value is not read, so a
    // bare "--results" ends at the usage message.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--results") {
            results = argv[i + 1];
        } else if (key == "--package") {
            package = argv[i + 1];
        } else if (key == "--play-steps") {
            playSteps = std::stol(argv[i + 1]);
        } else if (key == "--all-steps") {
            allSteps = std::stol(argv[i + 1]);
        } else {
            std::fprintf(stderr, "unknown option %s\n", argv[i]);
            return 2;
        }
    }
    if (!results || !package) {
        std::fprintf(stderr,
                     "usage: %s --results DIR --package BUILD_DIR [--play-steps N --all-steps M]\n",
                     argv[0]);
        return 2;
    }
    const std::map<std::string, Figure> r = ReadResults(*results);
    // The pointer refers into r, which is const and lives to the end of main. Null means that no
    // result has that name.
    auto find = [&r](const std::string& name) -> const Figure* {
        const auto it = r.find(name);
        return it == r.end() ? nullptr : &it->second;
    };
    std::vector<Row> rows;
    const std::string notMeasured = "not measured";

    // A start is judged against the bare SDL2 program on the same machine, so both figures are
    // needed. With 80 ms against 40 ms the ratio is 2.0 and holds; 120 ms gives exactly 3.0 and
    // does not.
    auto start = [&](const char* what, const char* game, const char* bare) {
        const Figure* g = find(game);
        const Figure* b = find(bare);
        if (!g || !b) {
            rows.push_back({what, "< 3 × bare SDL2", notMeasured + " (no display?)", "—"});
            return;
        }
        const double ratio = g->seconds / b->seconds;
        rows.push_back({what, fmt::format("< 3 × bare SDL2 ({})", Ms(b->seconds)),
                        fmt::format("{} = {:.1f} ×", Ms(g->seconds), ratio), Verdict(ratio < 3.0)});
    };
    start("start, headless: exec → first cover frame", "BM_StartHeadless", "BM_BareSdlHeadless");
    start("start, windowed: exec → first presented frame", "BM_StartWindowed",
          "BM_BareSdlWindowed");

    // Budgets are given in seconds, like the figures, and a time equal to its budget fails.
    auto timed = [&](const std::string& what, const char* name, double budget) {
        const Figure* f = find(name);
        if (!f) {
            rows.push_back({what, "< " + Ms(budget), notMeasured, "—"});
            return;
        }
        rows.push_back({what, "< " + Ms(budget), Ms(f->seconds), Verdict(f->seconds < budget)});
    };
    timed("battle frame logic while dragging, largest level, whole game",
          "BM_BattleFrameWhileDragging", 0.05e-3);
    timed("drawn battle frame, software renderer, 720×1280", "BM_DrawnBattleFrame", 2e-3);
    timed("drawn battle frame, software renderer, 1080×2400", "BM_DrawnBattleFrame/1080/2400",
          4e-3);
    if (const Figure* f = find("BM_DrawnBattleFrameUnchanged")) {
        // The counter is the average number of drawn frames per iteration, so 0.25 prints as 25 %.
        // Without the counter every frame is taken as drawn, and the row fails instead of passing
        // unmeasured.
        const double drawn = f->counters.count("drawn") ? f->counters.at("drawn") : 1.0;
        rows.push_back({"battle frame in which nothing changed", "not drawn again",
                        fmt::format("drawn in {:.0f} % of frames, {}", drawn * 100, Ms(f->seconds)),
                        Verdict(drawn == 0.0)});
    } else {
        rows.push_back(
            {"battle frame in which nothing changed", "not drawn again", notMeasured, "—"});
    }

    const Figure* all = find("BM_Autoplay/divisor:1");
    const Figure* tenth = find("BM_Autoplay/divisor:10");
    if (all) {
        const double levels = all->counters.count("levels") ? all->counters.at("levels") : 0;
        const double peak = all->counters.count("peak_MB") ? all->counters.at("peak_MB") : 0;
        rows.push_back({fmt::format("--autoplay={:.0f}: wall time", levels), "< 5 s",
                        fmt::format("{:.2f} s", all->seconds), Verdict(all->seconds < 5.0)});
        rows.push_back({fmt::format("--autoplay={:.0f}: peak memory", levels), "< 40 MB",
                        fmt::format("{:.1f} MB", peak), Verdict(peak < 40.0)});
        // The slope between the two runs leaves out the memory the game needs anyway. With 30 MB
        // after 200 levels and 28.2 MB after 20, it is 1,800,000 bytes over 180 levels, or 10.0 KB
        // each. Requiring more levels in the full run keeps the divisor above zero.
        if (tenth && tenth->counters.count("levels") && tenth->counters.count("peak_MB") &&
            levels > tenth->counters.at("levels")) {
            const double growth = (peak - tenth->counters.at("peak_MB")) * 1e6 /
                                  (levels - tenth->counters.at("levels"));
            rows.push_back({"memory growth per level (peak over all levels against a tenth)",
                            "flat: < 16 KB a level", fmt::format("{:.1f} KB", growth / 1e3),
                            Verdict(growth < 16e3)});
        }
    } else {
        rows.push_back({"--autoplay: wall time, peak memory", "< 5 s, < 40 MB", notMeasured, "—"});
    }

    timed("largest level build", "BM_BuildLargestLevel", 2e-3);
    if (const Figure* f = find("BM_VerifyAllLevels")) {
        const double levels = f->counters.count("levels") ? f->counters.at("levels") : 0;
        rows.push_back({fmt::format("verifying all {:.0f} levels", levels), "< 0.2 s",
                        fmt::format("{:.3f} s", f->seconds), Verdict(f->seconds < 0.2)});
    } else {
        rows.push_back({"verifying all levels", "< 0.2 s", notMeasured, "—"});
    }

    // Levels are made as they are played: the slowest of them counts, for it is a frame.
    const auto made = [&](const std::string& what, const char* name) {
        const Figure* f = find(name);
        // A median alone is not enough here: without the slowest time there is nothing to judge.
        if (!f || !f->counters.count("worst_ms")) {
            rows.push_back({what, "< 30 ms", notMeasured, "—"});
            return;
        }
        // The counter is in milliseconds and becomes seconds, as Ms and the budget expect.
        const double worst = f->counters.at("worst_ms") * 1e-3;
        // A level that could not be made fails the row however fast the others were.
        const bool failed = f->counters.count("failed") && f->counters.at("failed") > 0;
        rows.push_back({what, "< 30 ms, the slowest",
                        fmt::format("{} slowest, {} median{}", Ms(worst), Ms(f->seconds),
                                    failed ? ", and some failed" : ""),
                        Verdict(worst < 30e-3 && !failed)});
    };
    made("a level after 200 at the board limits, made (100 levels)", "BM_MakeLevelAtTheLimits");
    made("the day's puzzle, made (the days of a year)", "BM_MakeDailyPuzzle");
    made("the plans of levels 201 to 9999, made once a run", "BM_PlanEndlessLevels");

    const std::uintmax_t binary = SizeOf(*package / "facets");
    const std::uintmax_t content =
        SizeOf(*package / "Resources") + SizeOf(*package / "StreamingAssets");
    // Megabytes are decimal here, matching the limit of 6,000,000 bytes: 2,500,000 and 3,000,000
    // bytes print as "5.50 MB (2.50 + 3.00)".
    rows.push_back({"binary + content", "< 6 MB",
                    fmt::format("{:.2f} MB ({:.2f} + {:.2f})", (binary + content) / 1e6,
                                binary / 1e6, content / 1e6),
                    Verdict(binary + content < 6'000'000)});
    // The row appears only when both counts were passed. Equal counts fail, as the first play
    // would then have built the whole tree.
    if (playSteps && allSteps) {
        rows.push_back({"first ./play: build steps", "only what it plays",
                        fmt::format("{} of the tree's {}", *playSteps, *allSteps),
                        Verdict(*playSteps < *allSteps)});
    }

    // The table goes to standard output and complaints about files to standard error, so the
    // output can be redirected as clean Markdown.
    std::printf("| figure | budget | measured | holds |\n|---|---|---|---|\n");
    for (const Row& row : rows) {
        std::printf("| %s | %s | %s | %s |\n", row.figure.c_str(), row.budget.c_str(),
                    row.measured.c_str(), row.holds.c_str());
    }
    // A missed budget shows only in the table; the exit code stays 0.
    return 0;
}
