#pragma once

#include "engine/core/Handle.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"
#include "framework/forms/BaseUIForm.h"

namespace Game {

class SignInDayItem;

// The daily sign-in popup: finds today's day item when it starts, signs in on it from its
// button (once: the button stops reacting) and closes itself a second later.
class DailySignInForm : public TOOLS::BaseUIForm {
    ENGINE_COMPONENT(DailySignInForm, TOOLS::BaseUIForm, "Game.DailySignInForm")

public:
    static constexpr float kCloseDelay = 1.0f;

    Engine::Handle<Engine::Button> button;

    void SignIn();
    void CloseSignIn();

    Engine::Handle<SignInDayItem> TodayItem() const { return todaySignInItem; }

    static void Reflect(Engine::TypeBuilder<DailySignInForm>& t);

protected:
    void Start() override;

private:
    Engine::Handle<SignInDayItem> todaySignInItem;
    bool signedIn = false;
};

}  // namespace Game
