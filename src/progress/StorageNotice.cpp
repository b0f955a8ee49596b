/*
 * Sorts the errno value of a failed save into three notices, with SaveFailed for every value not
 * listed.
 */
#include "progress/StorageNotice.h"

#include <cerrno>

namespace Game {

StorageNotice NoticeForSaveError(int error) {
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return StorageNotice::StorageFull;
        case EROFS:
        case EACCES:
        case EPERM:
            return StorageNotice::ReadOnly;
        default:
            return StorageNotice::SaveFailed;
    }
}

}  // namespace Game
