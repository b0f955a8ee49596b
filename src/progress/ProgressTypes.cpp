/*
 * Asking for GameManager's static type is what puts it in the registry.
 */
#include "progress/ProgressTypes.h"

#include "progress/GameManager.h"

namespace Game {

void RegisterProgressTypes() {
    GameManager::StaticType();
}

}  // namespace Game
