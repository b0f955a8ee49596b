/*
 * Shows one calendar day and carries out its sign-in. Awake compares the day with the saved
 * progress once to choose the picture; SignIn later switches the picture itself, since nothing
 * here watches the progress.
 */
#include "screens/SignInDayItem.h"

#include "engine/render/Sprite.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progress/GameManager.h"
#include "screens/CoinsGroup.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(SignInDayItem)

void SignInDayItem::Reflect(Engine::TypeBuilder<SignInDayItem>& t) {
    t.Field("text", &SignInDayItem::text)
        .Field("noSignInSp", &SignInDayItem::noSignInSp)
        .Field("signInedSp", &SignInDayItem::signInedSp)
        .Field("signInNowSp", &SignInDayItem::signInNowSp)
        .Field("dayIndex", &SignInDayItem::dayIndex)
        .Field("coinNum", &SignInDayItem::coinNum);
}

void SignInDayItem::Awake() {
    sr = GetComponent<Engine::Image>();
    // SignInProgress counts the days already signed. With progress 2, days 1 and 2 show as signed,
    // day 3 as today's, and days 4 to 7 as still to come.
    const int progress = GameManager::GetInstance()->GD().SignInProgress;
    if (dayIndex > progress + 1) {
        Show(noSignInSp);
    } else if (dayIndex == progress + 1) {
        Show(signInNowSp);
    } else {
        Show(signInedSp);
    }
    if (text) {
        text->SetText("\u00D7" + std::to_string(coinNum));
    }
}

// There is no check here that this is today's item or that it is unsigned: the caller must make
// sure, or the coins are granted again.
void SignInDayItem::SignIn() {
    Show(signInedSp);
    CoinsGroup::AddCoins(coinNum, false);
    GameManager::GetInstance()->SignInToday();
}

void SignInDayItem::Show(const std::shared_ptr<Engine::Sprite>& sprite) {
    // Without an Image on the object the item still works, only with no picture change.
    if (sr) {
        sr->SetSprite(sprite);
    }
}

}  // namespace Game
