/*
 * Runs the daily sign-in popup from opening to closing. Start looks up the day item that is due
 * and keeps it for later. SignIn passes the press on to that item and schedules CloseSignIn, which
 * hands the form back to the UIManager.
 */
#include "screens/DailySignInForm.h"

#include "engine/scene/SceneFieldCodec.h"
#include "engine/ui/Button.h"
#include "framework/forms/UIManager.h"
#include "progress/GameManager.h"
#include "screens/SignInDayItem.h"

namespace Game {

ENGINE_DEFINE_COMPONENT(DailySignInForm)

void DailySignInForm::Reflect(Engine::TypeBuilder<DailySignInForm>& t) {
    t.Field("button", &DailySignInForm::button)
        .Operation("SignIn", &DailySignInForm::SignIn)
        .Operation("CloseSignIn", &DailySignInForm::CloseSignIn);
}

void DailySignInForm::Start() {
    ResetInsetAndSize();
    // SignInProgress counts the days already done, so a progress of 3 looks for the item with
    // dayIndex 4.
    const int today = GameManager::GetInstance()->GD().SignInProgress + 1;
    for (const Engine::Handle<SignInDayItem>& item :
         gameObject().GetComponentsInChildren<SignInDayItem>()) {
        // With no active match the handle stays empty, and SignIn then only closes the form.
        if (item->isActiveAndEnabled() && item->dayIndex == today) {
            todaySignInItem = item;
            break;
        }
    }
}

void DailySignInForm::SignIn() {
    // The button stops reacting at once; the guard also holds for a call from elsewhere, so a
    // day is never granted twice.
    if (button) {
        button->interactable = false;
    }
    if (signedIn) {
        return;
    }
    signedIn = true;
    if (todaySignInItem) {
        todaySignInItem->SignIn();
    }
    Invoke("CloseSignIn", kCloseDelay);
}

void DailySignInForm::CloseSignIn() {
    TOOLS::UIManager::GetInstance()->CloseForm(Engine::Handle<TOOLS::BaseUIForm>(this));
}

}  // namespace Game
