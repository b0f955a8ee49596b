#include "board/BoardTypes.h"

#include "board/SpriteMaker.h"

namespace Game {

void RegisterBoardTypes() {
    SpriteMaker::StaticType();
}

}  // namespace Game
