#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/render/fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"

namespace Game {

// One day of the seven-day sign-in calendar: its picture tells a day to come, a day signed
// and today apart (by the calendar's progress when the item is made), its label shows the
// day's coins, and signing in on it grants them and records the sign-in.
class SignInDayItem : public Engine::Component {
    ENGINE_COMPONENT(SignInDayItem, Engine::Component, "Game.SignInDayItem")

public:
    Engine::Handle<Engine::Text> text;
    std::shared_ptr<Engine::Sprite> noSignInSp;
    std::shared_ptr<Engine::Sprite> signInedSp;
    std::shared_ptr<Engine::Sprite> signInNowSp;
    // 1 to 7.
    int dayIndex = 1;
    int coinNum = 0;

    void SignIn();

    static void Reflect(Engine::TypeBuilder<SignInDayItem>& t);

protected:
    void Awake() override;

private:
    void Show(const std::shared_ptr<Engine::Sprite>& sprite);

    Engine::Handle<Engine::Image> sr;
};

}  // namespace Game
