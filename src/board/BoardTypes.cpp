/*
 * Calls StaticType on five component classes for its effect alone, which puts the types within the
 * registry's reach.
 */
#include "board/BoardTypes.h"

#include "board/Battle.h"
#include "board/Border.h"
#include "board/Shape.h"
#include "board/SpriteMaker.h"
#include "board/Triangle.h"

namespace Game {

void RegisterBoardTypes() {
    SpriteMaker::StaticType();
    Triangle::StaticType();
    Border::StaticType();
    Shape::StaticType();
    Battle::StaticType();
}

}  // namespace Game
