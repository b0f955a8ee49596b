/*
 * Passes file operations on to a real file system while recording them and failing those a test
 * has chosen. An operation first goes through Enter, which notes the call and returns 0 to go on
 * or the errno value to answer with; a refused call does not reach the real file system, except
 * for Close. Open remembers the path behind each descriptor, so that rules can match later calls
 * on it by the end of that path. A mutex guards the lists and is released before the real call.
 */
#include "support/FaultyFileSystem.h"

#include <algorithm>
#include <cerrno>

namespace Testing {
namespace {

// The length is compared first because the subtraction would wrap around for a text shorter than
// the suffix. An empty suffix matches any text.
bool EndsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

}  // namespace

FaultyFileSystem::FaultyFileSystem(std::string root) : root_(std::move(root)) {}

const char* FaultyFileSystem::Name(Op op) {
    switch (op) {
        case Op::Open:
            return "open";
        case Op::Read:
            return "read";
        case Op::ReadAt:
            return "readat";
        case Op::Write:
            return "write";
        case Op::Sync:
            return "sync";
        case Op::Close:
            return "close";
        case Op::Truncate:
            return "truncate";
        case Op::Stat:
            return "stat";
        case Op::LinkStat:
            return "lstat";
        case Op::Rename:
            return "rename";
        case Op::Remove:
            return "remove";
        case Op::MakeFolder:
            return "mkdir";
    }
    return "?";
}

// The first after matching calls pass, then times calls fail; a negative times does not run out.
// With after 1 and times 1 the first call passes, the second fails and the third passes. Among
// several rules, the earliest added that is ready to fail decides.
void FaultyFileSystem::Fail(Op op, std::string suffix, int error, int times, int after) {
    std::lock_guard lock(mutex_);
    rules_.push_back({op, std::move(suffix), error, times, after});
}

// A cut write still succeeds but takes fewer bytes: with maxBytes 4, a write of 10 passes on 4 and
// the caller has to send the other 6.
void FaultyFileSystem::CutWrites(std::string suffix, std::size_t maxBytes, int times) {
    std::lock_guard lock(mutex_);
    cuts_.push_back({std::move(suffix), maxBytes, times});
}

void FaultyFileSystem::StopAt(Op op, std::string suffix) {
    std::lock_guard lock(mutex_);
    stops_.emplace_back(op, std::move(suffix));
}

bool FaultyFileSystem::stopped() const {
    std::lock_guard lock(mutex_);
    return stopped_;
}

// Forgets the planned faults but keeps the recorded calls and the open descriptors' paths, so
// Trace and later calls on open files go on as before.
void FaultyFileSystem::Heal() {
    std::lock_guard lock(mutex_);
    rules_.clear();
    cuts_.clear();
    stops_.clear();
    stopped_ = false;
}

std::vector<FaultyFileSystem::Call> FaultyFileSystem::calls() const {
    std::lock_guard lock(mutex_);
    return calls_;
}

void FaultyFileSystem::ClearCalls() {
    std::lock_guard lock(mutex_);
    calls_.clear();
}

// With the root \"/t/a\", \"/t/a/x\" becomes \"x\" and \"/t/a\" becomes \".\". The check for the
// slash leaves \"/t/ab/x\" as it is, though it begins with the same letters.
std::string FaultyFileSystem::Relative(const std::string& path) const {
    if (root_.empty()) {
        return path;
    }
    if (path == root_) {
        return ".";
    }
    if (path.size() > root_.size() && path.compare(0, root_.size(), root_) == 0 &&
        path[root_.size()] == '/') {
        return path.substr(root_.size() + 1);
    }
    return path;
}

std::vector<std::string> FaultyFileSystem::Trace(const std::vector<Op>& ops) const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> lines;
    for (const Call& call : calls_) {
        if (std::find(ops.begin(), ops.end(), call.op) == ops.end()) {
            continue;
        }
        std::string name = call.path;
        if (const std::size_t arrow = name.find('>'); arrow != std::string::npos) {
            name = Relative(name.substr(0, arrow)) + ">" + Relative(name.substr(arrow + 1));
        } else {
            name = Relative(name);
        }
        lines.push_back(std::string(Name(call.op)) + " " + name);
    }
    return lines;
}

// Refused calls count too, since Enter records before it decides. A rename is held as \"from>to\",
// so here the suffix is compared with its target.
int FaultyFileSystem::Count(Op op, const std::string& suffix) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count_if(calls_.begin(), calls_.end(), [&](const Call& call) {
        return call.op == op && EndsWith(call.path, suffix);
    }));
}

int FaultyFileSystem::Enter(Op op, const std::string& path) {
    std::lock_guard lock(mutex_);
    calls_.push_back({op, path});
    // A rename matches by either of its paths.
    const auto matches = [&](const std::string& suffix) {
        if (op == Op::Rename) {
            const std::size_t arrow = path.find('>');
            return EndsWith(path.substr(0, arrow), suffix) || EndsWith(path, suffix);
        }
        return EndsWith(path, suffix);
    };
    if (!stopped_) {
        for (const auto& [stopOp, suffix] : stops_) {
            if (stopOp == op && matches(suffix)) {
                stopped_ = true;
            }
        }
    }
    // Tested after the stops, so the call that sets off the stop is refused as well. A stopped
    // call returns before the rules and uses none of them up.
    if (stopped_) {
        return EIO;
    }
    for (Rule& rule : rules_) {
        if (rule.op != op || rule.times == 0 || !matches(rule.suffix)) {
            continue;
        }
        // A rule that is still letting calls pass does not end the search, so a later rule can
        // fail this same call.
        if (rule.after > 0) {
            --rule.after;
            continue;
        }
        if (rule.times > 0) {
            --rule.times;
        }
        return rule.error;
    }
    return 0;
}

// A descriptor that Open did not record gets a name such as \"#7\". The function takes the lock
// itself, so callers ask for the path before they lock.
std::string FaultyFileSystem::PathOf(int fd) const {
    std::lock_guard lock(mutex_);
    const auto it = open_.find(fd);
    return it == open_.end() ? "#" + std::to_string(fd) : it->second;
}

int FaultyFileSystem::Open(const std::string& path, Mode mode, int& fd) {
    fd = -1;
    if (const int error = Enter(Op::Open, path); error != 0) {
        return error;
    }
    const int error = real_->Open(path, mode, fd);
    if (error == 0) {
        std::lock_guard lock(mutex_);
        open_[fd] = path;
    }
    return error;
}

int FaultyFileSystem::Read(int fd, char* buffer, std::size_t size, std::size_t& done) {
    done = 0;
    if (const int error = Enter(Op::Read, PathOf(fd)); error != 0) {
        return error;
    }
    return real_->Read(fd, buffer, size, done);
}

int FaultyFileSystem::ReadAt(int fd, char* buffer, std::size_t size, std::uint64_t offset,
                             std::size_t& done) {
    done = 0;
    if (const int error = Enter(Op::ReadAt, PathOf(fd)); error != 0) {
        return error;
    }
    return real_->ReadAt(fd, buffer, size, offset, done);
}

int FaultyFileSystem::Write(int fd, const char* data, std::size_t size, std::size_t& done) {
    done = 0;
    const std::string path = PathOf(fd);
    if (const int error = Enter(Op::Write, path); error != 0) {
        return error;
    }
    {
        std::lock_guard lock(mutex_);
        for (Cut& cut : cuts_) {
            if (cut.times != 0 && EndsWith(path, cut.suffix)) {
                // The first matching cut with uses left applies alone, as the loop ends after it.
                size = std::min(size, cut.maxBytes);
                if (cut.times > 0) {
                    --cut.times;
                }
                break;
            }
        }
    }
    return real_->Write(fd, data, size, done);
}

int FaultyFileSystem::Sync(int fd) {
    if (const int error = Enter(Op::Sync, PathOf(fd)); error != 0) {
        return error;
    }
    return real_->Sync(fd);
}

int FaultyFileSystem::Close(int fd) {
    const int error = Enter(Op::Close, PathOf(fd));
    {
        // Forgotten before the real close: once that has freed the number, another thread's Open
        // may get it and record its path, which a later erase would remove.
        std::lock_guard lock(mutex_);
        open_.erase(fd);
    }
    // The descriptor goes whatever the rule says, as a real close's does.
    const int real = real_->Close(fd);
    return error != 0 ? error : real;
}

int FaultyFileSystem::Truncate(int fd, std::uint64_t size) {
    if (const int error = Enter(Op::Truncate, PathOf(fd)); error != 0) {
        return error;
    }
    return real_->Truncate(fd, size);
}

// A refused call leaves status as the caller passed it.
int FaultyFileSystem::Stat(int fd, Status& status) {
    if (const int error = Enter(Op::Stat, PathOf(fd)); error != 0) {
        return error;
    }
    return real_->Stat(fd, status);
}

int FaultyFileSystem::LinkStat(const std::string& path, Status& status) {
    if (const int error = Enter(Op::LinkStat, path); error != 0) {
        return error;
    }
    return real_->LinkStat(path, status);
}

int FaultyFileSystem::Rename(const std::string& from, const std::string& to) {
    if (const int error = Enter(Op::Rename, from + ">" + to); error != 0) {
        return error;
    }
    return real_->Rename(from, to);
}

int FaultyFileSystem::Remove(const std::string& path) {
    if (const int error = Enter(Op::Remove, path); error != 0) {
        return error;
    }
    return real_->Remove(path);
}

int FaultyFileSystem::MakeFolder(const std::string& path) {
    if (const int error = Enter(Op::MakeFolder, path); error != 0) {
        return error;
    }
    return real_->MakeFolder(path);
}

}  // namespace Testing
