#pragma once

namespace Game {

// What the player is told when the progress cannot be kept: the save could not be read (it is
// kept, and nothing is saved until the next start), or a save failed because the storage is
// full, because it is read-only, or for another reason.
enum class StorageNotice { NotLoaded, StorageFull, ReadOnly, SaveFailed };

// The notice for a save that failed with the errno value.
StorageNotice NoticeForSaveError(int error);

}  // namespace Game
