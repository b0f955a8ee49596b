/*
 * Picks one of two logos by language at start, shows a button after a delay, and loads the main
 * scene when asked.
 */
#include "screens/CoverForm.h"

#include "engine/scene/SceneFieldCodec.h"
#include "framework/forms/UIManager.h"
#include "screens/PreloadForm.h"
#include "screens/SceneNames.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(CoverForm)

void CoverForm::Reflect(Engine::TypeBuilder<CoverForm>& t) {
    t.Field("btn", &CoverForm::btn)
        .Field("btnShowTime", &CoverForm::btnShowTime)
        .Field("engLogo", &CoverForm::engLogo)
        .Field("chsLogo", &CoverForm::chsLogo)
        .Operation("ShowBtn", &CoverForm::ShowBtn)
        .Operation("ToMainScene", &CoverForm::ToMainScene);
}

void CoverForm::Start() {
    const bool chinese = PreloadForm::IsSimplifiedChinese();
    // Both logos are set explicitly, so the result does not depend on which one the scene had
    // active.
    if (engLogo) {
        engLogo->SetActive(!chinese);
    }
    if (chsLogo) {
        chsLogo->SetActive(chinese);
    }
    // The text matches the operation name registered in Reflect, so a rename of ShowBtn has to
    // cover both.
    Invoke("ShowBtn", btnShowTime);
}

void CoverForm::ShowBtn() {
    if (btn) {
        btn->SetActive(true);
    }
}

void CoverForm::ToMainScene() {
    TOOLS::UIManager::GetInstance()->LoadScene(SceneNames::kMainScene);
}

}  // namespace Game
