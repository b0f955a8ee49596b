/*
 * Shows and hides the purchase popup from what the store presents each tick, and passes button
 * taps back to the store. The popup is built at the first confirmation and then reused, with its
 * texts set again only when the product or price changes. Connect must come before that first
 * confirmation, because the buttons copy the store pointer while being built.
 */
#include "services/HouseStoreView.h"

#include "engine/assets/Resources.h"
#include "engine/assets/Template.h"
#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/LocalizedText.h"
#include "services/HouseStore.h"

namespace Services {
namespace {

// Gives an empty handle when the root, the child or its component is not there. Callers test for
// that, so a template lacking one part still shows the rest.
template <class T>
Engine::Handle<T> ChildComponent(const Engine::Handle<Engine::GameObject>& root, const char* path) {
    const Engine::Handle<Engine::Transform> found = root ? root->transform().Find(path) : nullptr;
    return found ? found->gameObject().GetComponent<T>() : Engine::Handle<T>();
}

}  // namespace

// On failure popup_ stays empty and Present tries again at its next call with a confirmation,
// which may be every frame; missingReported_ keeps the error to one line.
void HouseStoreView::Build() {
    const std::shared_ptr<Engine::Template> source =
        Engine::Resources::Load<Engine::Template>(kTemplate);
    if (!source) {
        if (!missingReported_) {
            Engine::Log::Error(std::string("House store: the template ") + kTemplate +
                               " is missing from the built-in resources; purchases cannot be "
                               "confirmed");
            missingReported_ = true;
        }
        return;
    }
    popup_ = Engine::GameObject::Instantiate(source);
    if (!popup_) {
        return;
    }
    Engine::GameObject::DontDestroyOnLoad(popup_);
    // Hidden until Present has set the texts; its last step turns the popup on.
    popup_->SetActive(false);
    auto wire = [this](const char* path, void (HouseStore::*tap)()) {
        if (const auto button = ChildComponent<Engine::Button>(popup_, path)) {
            // The store may be gone by the time of a tap, which then does nothing. Locking it
            // keeps it alive for the length of the call.
            button->onClick.AddListener([weak = store_, tap] {
                if (const std::shared_ptr<HouseStore> store = weak.lock()) {
                    ((*store).*tap)();
                }
            });
        }
    };
    wire("Panel/ConfirmBtn", &HouseStore::TapConfirm);
    wire("Panel/CancelBtn", &HouseStore::TapCancel);
}

void HouseStoreView::Present(const std::optional<StoreConfirmation>& confirmation) {
    if (confirmation && !popup_) {
        Build();
    }
    if (!popup_) {
        return;
    }
    // The store presents every frame, so unchanged texts are left alone. They also stay while the
    // popup is hidden, and asking for the same product again reuses them.
    if (confirmation &&
        (confirmation->productId != shownProduct_ || confirmation->price != shownPrice_)) {
        shownProduct_ = confirmation->productId;
        shownPrice_ = confirmation->price;
        if (const auto name = ChildComponent<Engine::LocalizedText>(popup_, "Panel/Product")) {
            name->SetKey("store.product." + shownProduct_);
        }
        if (const auto buy =
                ChildComponent<Engine::LocalizedText>(popup_, "Panel/ConfirmBtn/Label")) {
            buy->SetKey(shownPrice_.empty() ? "store.buy" : "store.buy.price");
            buy->SetArguments({shownPrice_});
        }
    }
    if (popup_->activeSelf() != confirmation.has_value()) {
        popup_->SetActive(confirmation.has_value());
    }
}

}  // namespace Services
