/*
 * Leaves a level for the level select, raising the board's static pause flag before the scene load
 * so that it is already set when loading begins.
 */
#include "screens/PauseForm.h"

#include "board/Battle.h"
#include "engine/scene/SceneFieldCodec.h"
#include "framework/forms/UIManager.h"
#include "screens/SceneNames.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(PauseForm)

void PauseForm::Reflect(Engine::TypeBuilder<PauseForm>& t) {
    t.Operation("ToMainScene", &PauseForm::ToMainScene);
}

void PauseForm::ToMainScene() {
    Battle::pauseUpdate() = true;
    TOOLS::UIManager::GetInstance()->LoadScene(SceneNames::kMainScene);
}

}  // namespace Game
