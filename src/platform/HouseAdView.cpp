/*
 * Shows the advert state handed to Present as game objects built from templates. The card and the
 * banner are each built when first needed, wired to the HouseAdSdk's tap methods, and from then on
 * only switched on and off. Taps travel the other way, from a Button's onClick to the SDK.
 */
#include "platform/HouseAdView.h"

#include <cmath>
#include <string>

#include "platform/Button.h"
#include "platform/GameObject.h"
#include "platform/HouseAdSdk.h"
#include "platform/InputService.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Runtime.h"
#include "platform/Template.h"
#include "platform/Text.h"
#include "platform/Transform.h"

namespace Engine {
namespace {

// Returns null for a null root or an unknown path, so callers can chain lookups on a piece that
// was not built.
Handle<GameObject> Child(const Handle<GameObject>& root, const char* path) {
    if (!root) {
        return {};
    }
    const Handle<Transform> found = root->transform().Find(path);
    return found ? Handle<GameObject>(&found->gameObject()) : Handle<GameObject>();
}

void SetActive(const Handle<GameObject>& object, bool active) {
    if (object && object->activeSelf() != active) {
        object->SetActive(active);
    }
}

}  // namespace

Handle<GameObject> HouseAdView::Build(const char* templatePath) {
    const std::shared_ptr<Template> source = Resources::Load<Template>(templatePath);
    if (!source) {
        // Present calls Build again whenever a wanted piece is still missing; the flag keeps that
        // from repeating the error line.
        if (!missingReported_) {
            Log::Error(std::string("House adverts: the template ") + templatePath +
                       " is missing from the built-in resources; adverts are not drawn");
            missingReported_ = true;
        }
        return {};
    }
    Handle<GameObject> root = GameObject::Instantiate(source);
    if (root) {
        // The root survives scene changes, as the view keeps its handle and does not rebuild it.
        // It starts inactive so that nothing shows before Present has filled it in.
        GameObject::DontDestroyOnLoad(root);
        root->SetActive(false);
    }
    return root;
}

void HouseAdView::Wire(const Handle<GameObject>& root, const char* child,
                       void (HouseAdSdk::*tap)()) {
    const Handle<GameObject> object = Child(root, child);
    const Handle<Button> button = object ? object->GetComponent<Button>() : nullptr;
    if (!button) {
        return;
    }
    // The listener holds the SDK weakly: it neither keeps the SDK alive nor calls into one that is
    // gone, and a late tap does nothing.
    button->onClick.AddListener([weak = sdk_, tap] {
        if (const std::shared_ptr<HouseAdSdk> sdk = weak.lock()) {
            ((*sdk).*tap)();
        }
    });
}

void HouseAdView::ShowCard(const AdOverlay& overlay) {
    // Precondition: overlay.card has a value, which Present checks before the call.
    const AdCard& card = *overlay.card;
    const Handle<GameObject> countdown = Child(card_, "Countdown");
    if (const Handle<Text> text = countdown ? countdown->GetComponent<Text>() : nullptr) {
        // Rounded up so that the count reaches zero only when the time is over: 2.1 shows 3, 0.4
        // shows 1, and 0 clears the text.
        const int seconds = static_cast<int>(std::ceil(card.secondsLeft));
        text->SetText(seconds > 0 ? std::to_string(seconds) : "");
    }
    SetActive(Child(card_, "Close"), card.closeVisible);
    SetActive(Child(card_, "Card/Rewarded"), card.kind == AdCardKind::RewardedVideo);
}

void HouseAdView::Present(const AdOverlay& overlay) {
    Runtime& runtime = Runtime::Current();
    // Set on every call, even when no template could be built, so the block is also lifted once
    // the overlay stops covering the game.
    runtime.Service<InputService>().SetGameTouchesBlocked(overlay.covering());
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
    if (overlay.card && card_) {
        // Filled in before it is activated below, so the card does not appear with the previous
        // advert's content.
        ShowCard(overlay);
    }
    SetActive(card_, overlay.card.has_value());
    SetActive(banner_, overlay.banner.has_value());
}

}  // namespace Engine
