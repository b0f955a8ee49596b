/*
 * Starts a program with posix_spawn, waits for it and reports its wall time and peak memory. The
 * environment and argument strings are built first, then the pointer arrays that borrow them, and
 * the clock starts just before the spawn so that this preparation isn't timed.
 */
#include "ChildRun.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>

extern char** environ;

namespace Bench {

ChildRun::Result ChildRun::Run(const std::vector<std::string>& argv,
                               const std::map<std::string, std::optional<std::string>>& env) {
    Result result;
    std::vector<std::string> environment;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        // A variable named in env is left out here whether it is to be set or removed, so a new
        // value never stands beside the inherited one.
        if (env.count(entry.substr(0, entry.find('='))) == 0) {
            environment.push_back(entry);
        }
    }
    for (const auto& [name, value] : env) {
        if (value) {
            environment.push_back(name + "=" + *value);
        }
    }
    std::vector<char*> args;
    for (const std::string& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    // Pointers are taken only once environment is complete, as growing it could move its strings.
    std::vector<char*> envp;
    for (const std::string& e : environment) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    // A measuring tool: the wall clock is what it measures.
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, args[0], &files, nullptr, args.data(), envp.data());
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        result.problem = "cannot start " + argv[0] + ": " + std::strerror(spawned);
        return result;
    }
    int status = 0;
    rusage usage{};
    // A signal can interrupt the wait, which is then repeated; the usage covers this child alone.
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno != EINTR) {
            result.problem = std::string("wait4: ") + std::strerror(errno);
            return result;
        }
    }
    result.seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Linux gives ru_maxrss in units of 1024 bytes.
    result.peakBytes = static_cast<double>(usage.ru_maxrss) * 1024.0;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        result.problem = argv[0] + " failed (status " + std::to_string(status) + ")";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace Bench
