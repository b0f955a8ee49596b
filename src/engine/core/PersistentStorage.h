#pragma once

#include <functional>

namespace Engine {

// The store behind the persistent data folder. On a disk a file is kept once it is flushed; in a
// browser the folder lives in the page's memory and is copied into the browser's own storage,
// so whoever completes a change there (a save file replaced, a damaged one moved aside) commits
// it, and the page then copies the folder. Without a handler (on a disk) a commit does nothing.
class PersistentStorage {
public:
    static void Commit();
    // The page's copy; an empty function removes it.
    static void SetCommitHandler(std::function<void()> handler);
};

}  // namespace Engine
