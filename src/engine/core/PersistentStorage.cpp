/*
 * Holds one commit handler in a function-local static, so it exists before its first use; Commit
 * runs it directly, on the caller's thread.
 */
#include "engine/core/PersistentStorage.h"

#include <utility>

namespace Engine {

namespace {
std::function<void()>& Handler() {
    static std::function<void()> handler;
    return handler;
}
}  // namespace

void PersistentStorage::Commit() {
    if (const std::function<void()>& handler = Handler()) {
        handler();
    }
}

void PersistentStorage::SetCommitHandler(std::function<void()> handler) {
    Handler() = std::move(handler);
}

}  // namespace Engine
