#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Bench {

// One run of another program, timed from its exec to its exit, with the most memory it held.
class ChildRun {
public:
    struct Result {
        bool ok = false;         // started, and exited with code 0
        std::string problem;     // why not
        double seconds = 0.0;    // wall time from the spawn to the exit
        double peakBytes = 0.0;  // the largest resident set it had
    };

    // Runs argv[0] with the arguments and the caller's environment, where env sets a variable
    // (a value) or removes it (none). Its output goes nowhere.
    static Result Run(const std::vector<std::string>& argv,
                      const std::map<std::string, std::optional<std::string>>& env = {});
};

}  // namespace Bench
