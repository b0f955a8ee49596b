#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/FileSystem.h"

namespace Testing {

// The machine's file system with faults of a test's choosing: any call can fail with any errno
// value, writes can be cut short, and the program can "stop" at a call (that call and every
// later one fail with EIO and change nothing, as if the process had ended there; what is on
// the disk is what such a crash leaves). It records every call in order, so a test can check
// which steps ran and in which order. Safe to use from several threads.
class FaultyFileSystem final : public Engine::FileSystem {
public:
    enum class Op {
        Open,
        Read,
        ReadAt,
        Write,
        Sync,
        Close,
        Truncate,
        Stat,
        LinkStat,
        Rename,
        Remove,
        MakeFolder
    };

    struct Call {
        Op op;
        // The path, or for a call on a descriptor the path it was opened with; for Rename
        // "from>to".
        std::string path;
    };

    // The names in Trace() are relative to the root ("." for the root itself).
    explicit FaultyFileSystem(std::string root = "");

    static std::shared_ptr<FaultyFileSystem> Make(std::string root = "") {
        return std::make_shared<FaultyFileSystem>(std::move(root));
    }

    // The calls of op on a path ending in suffix fail with the error: after `after` of them
    // have gone through, `times` of them (-1: every one from there on).
    void Fail(Op op, std::string suffix, int error, int times = 1, int after = 0);
    // Writes to a path ending in suffix take at most maxBytes each, `times` of them (-1: all).
    void CutWrites(std::string suffix, std::size_t maxBytes, int times = 1);
    // The first call of op on a path ending in suffix and every call after it fail with EIO
    // and do nothing.
    void StopAt(Op op, std::string suffix);
    bool stopped() const;
    // Takes every rule away and lets calls through again.
    void Heal();

    std::vector<Call> calls() const;
    void ClearCalls();
    // The recorded calls of the given kinds, each as "sync gd.json.tmp", "rename a>b".
    std::vector<std::string> Trace(const std::vector<Op>& ops) const;
    // How many calls of op were made on a path ending in suffix.
    int Count(Op op, const std::string& suffix) const;

    static const char* Name(Op op);

    int Open(const std::string& path, Mode mode, int& fd) override;
    int Read(int fd, char* buffer, std::size_t size, std::size_t& done) override;
    int ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset,
               std::size_t& done) override;
    int Write(int fd, const char* data, std::size_t size, std::size_t& done) override;
    int Sync(int fd) override;
    int Close(int fd) override;
    int Truncate(int fd, std::uint64_t size) override;
    int Stat(int fd, Status& status) override;
    int LinkStat(const std::string& path, Status& status) override;
    int Rename(const std::string& from, const std::string& to) override;
    int Remove(const std::string& path) override;
    int MakeFolder(const std::string& path) override;

private:
    struct Rule {
        Op op;
        std::string suffix;
        int error;
        int times;
        int after;
    };
    struct Cut {
        std::string suffix;
        std::size_t maxBytes;
        int times;
    };

    // Records the call; the errno value it is to fail with, or 0 to pass it on.
    int Enter(Op op, const std::string& path);
    std::string PathOf(int fd) const;
    std::string Relative(const std::string& path) const;

    const std::shared_ptr<Engine::FileSystem> real_ = Engine::FileSystem::System();
    const std::string root_;
    mutable std::mutex mutex_;
    std::vector<Rule> rules_;
    std::vector<Cut> cuts_;
    std::vector<std::pair<Op, std::string>> stops_;
    bool stopped_ = false;
    std::vector<Call> calls_;
    std::map<int, std::string> open_;
};

}  // namespace Testing
