/*
 * Turns the overlay state that the SDK hands to Present into two UI objects, a card and a banner
 * strip, and sends button taps back to the SDK. An object is built from its template the first
 * time the overlay needs it, wired once, then kept and only switched on or off. Sdk_ must be
 * connected before that first build, because the wiring copies it.
 */
#include "services/HouseAdView.h"

#include <cmath>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/input/InputService.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Runtime.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "services/HouseAdSdk.h"

namespace Services {
namespace {

Engine::Handle<Engine::GameObject> Child(const Engine::Handle<Engine::GameObject>& root,
                                         const char* path) {
    // A null root, left by a failed build, gives a null result, so callers can pass card_ or
    // banner_ unchecked.
    if (!root) {
        return {};
    }
    const Engine::Handle<Engine::Transform> found = root->transform().Find(path);
    return found ? Engine::Handle<Engine::GameObject>(&found->gameObject())
                 : Engine::Handle<Engine::GameObject>();
}

void SetActive(const Engine::Handle<Engine::GameObject>& object, bool active) {
    // Present runs again and again with mostly unchanged state; the comparison skips calls that
    // would change nothing.
    if (object && object->activeSelf() != active) {
        object->SetActive(active);
    }
}

}  // namespace

Engine::Handle<Engine::GameObject> HouseAdView::Build(const char* templatePath) {
    const std::shared_ptr<Engine::Template> source =
        Engine::Resources::Load<Engine::Template>(templatePath);
    // The handle stays null after this return, so Present tries the build again on its next call;
    // the flag keeps that from repeating the log line.
    if (!source) {
        if (!missingReported_) {
            Engine::Log::Error(std::string("House adverts: the template ") + templatePath +
                               " is missing from the built-in resources; adverts are not drawn");
            missingReported_ = true;
        }
        return {};
    }
    Engine::Handle<Engine::GameObject> root = Engine::GameObject::Instantiate(source);
    if (root) {
        Engine::GameObject::DontDestroyOnLoad(root);
        // Starts hidden, so that Present can wire and fill the object before it switches it on.
        root->SetActive(false);
    }
    return root;
}

void HouseAdView::Wire(const Engine::Handle<Engine::GameObject>& root, const char* child,
                       void (HouseAdSdk::*tap)()) {
    const Engine::Handle<Engine::GameObject> object = Child(root, child);
    const Engine::Handle<Engine::Button> button =
        object ? object->GetComponent<Engine::Button>() : nullptr;
    if (!button) {
        return;
    }
    // The listener holds its own weak copy of sdk_, taken now: a later Connect does not reach
    // buttons already wired. Locking it keeps the SDK alive during the tap, and a tap after the
    // SDK is gone does nothing.
    button->onClick.AddListener([weak = sdk_, tap] {
        if (const std::shared_ptr<HouseAdSdk> sdk = weak.lock()) {
            ((*sdk).*tap)();
        }
    });
}

void HouseAdView::ShowCard(const AdOverlay& overlay) {
    const AdCard& card = *overlay.card;
    const Engine::Handle<Engine::GameObject> countdown = Child(card_, "Countdown");
    if (const Engine::Handle<Engine::Text> text =
            countdown ? countdown->GetComponent<Engine::Text>() : nullptr) {
        // Rounded up, so 4.2 seconds left reads "5" and "1" stays until the time has run out; at
        // zero the text is emptied.
        const int seconds = static_cast<int>(std::ceil(card.secondsLeft));
        text->SetText(seconds > 0 ? std::to_string(seconds) : "");
    }
    SetActive(Child(card_, "Close"), card.closeVisible);
    SetActive(Child(card_, "Card/Rewarded"), card.kind == AdCardKind::RewardedVideo);
}

void HouseAdView::Present(const AdOverlay& overlay) {
    Engine::Runtime& runtime = Engine::Runtime::Current();
    // Set on every call, whether or not a template could be built, so the block also ends with the
    // first overlay that no longer covers.
    runtime.Service<Engine::InputService>().SetGameTouchesBlocked(overlay.covering());
    if (overlay.card && !card_) {
        card_ = Build(kCardTemplate);
        Wire(card_, "Close", &HouseAdSdk::TapClose);
        Wire(card_, "Card", &HouseAdSdk::TapCard);
    }
    if (overlay.banner && !banner_) {
        banner_ = Build(kBannerTemplate);
        Wire(banner_, "Strip", &HouseAdSdk::TapBanner);
        Wire(banner_, "Strip/Close", &HouseAdSdk::TapBannerClose);
    }
    // The text and the close button are brought up to date before the card is switched on below,
    // so a new card does not show the previous one's state.
    if (overlay.card && card_) {
        ShowCard(overlay);
    }
    SetActive(card_, overlay.card.has_value());
    SetActive(banner_, overlay.banner.has_value());
}

}  // namespace Services
