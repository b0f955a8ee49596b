/*
 * Runs a program in a forked child whose output streams go to two files in a temporary folder,
 * waits for it, and reads the files back before the folder is removed. Files, unlike pipes, cannot
 * fill up and block the child while the parent waits.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>

#include "support/Files.h"
#include "support/TempDir.h"

namespace Testing {

ProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments) {
    TempDir dir;
    const std::string outPath = dir.str() + "/out";
    const std::string errPath = dir.str() + "/err";
    ProcessResult result;
    const pid_t pid = fork();
    if (pid == 0) {
        const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(out, 1);
        dup2(err, 2);
        std::vector<char*> argv;
        argv.push_back(const_cast<char*>(program.c_str()));
        for (const std::string& a : arguments) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        // execv finds the end of the arguments by this null pointer.
        argv.push_back(nullptr);
        execv(program.c_str(), argv.data());
        // Reached only when execv fails; _exit skips the exit handlers and stream flushing copied
        // from the parent.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A program ended by a signal gives 128 plus its number, as in a shell: signal 9 gives 137.
    result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.out = Files::Read(outPath);
    result.err = Files::Read(errPath);
    return result;
}

std::string FacetsExecutable() {
    return std::string(FACETS_BUILD_DIR) + "/facets";
}

std::string LevelsToolExecutable() {
    return std::string(FACETS_BUILD_DIR) + "/facets-levels";
}

}  // namespace Testing
