#pragma once

#include <memory>

#include "engine/core/Handle.h"
#include "engine/scene/fwd.h"
#include "services/AdPresenter.h"

namespace Services {

class HouseAdSdk;

// Draws the house adverts with the UI toolkit: the full-screen card from the built-in template
// "ads/HouseAdCard" and the banner strip from "ads/HouseAdBanner", each an overlay canvas above
// everything, kept across scene loads. The card's "Countdown" text shows the seconds left, its
// "Close" button appears once they have run out; buttons answer the SDK (close, card, banner,
// banner close). While a card is up the game gets no touches.
class HouseAdView : public AdPresenter {
public:
    static constexpr const char* kCardTemplate = "ads/HouseAdCard";
    static constexpr const char* kBannerTemplate = "ads/HouseAdBanner";

    // The SDK that the view's buttons answer; it is held weakly, as the SDK holds the view.
    void Connect(std::weak_ptr<HouseAdSdk> sdk) { sdk_ = std::move(sdk); }
    void Present(const AdOverlay& overlay) override;

    const Engine::Handle<Engine::GameObject>& card() const { return card_; }
    const Engine::Handle<Engine::GameObject>& banner() const { return banner_; }

private:
    Engine::Handle<Engine::GameObject> Build(const char* templatePath);
    void Wire(const Engine::Handle<Engine::GameObject>& root, const char* child,
              void (HouseAdSdk::*tap)());
    void ShowCard(const AdOverlay& overlay);

    std::weak_ptr<HouseAdSdk> sdk_;
    Engine::Handle<Engine::GameObject> card_;
    Engine::Handle<Engine::GameObject> banner_;
    bool missingReported_ = false;
};

}  // namespace Services
