#include "widgets/PageDots.h"

#include <algorithm>
#include <string>

#include "engine/render/Sprite.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(PageDots)

namespace {

// A page count beyond this is a designer's or a record's slip; the row never grows past it.
constexpr int kMostDots = 64;

}  // namespace

void PageDots::Reflect(Engine::TypeBuilder<PageDots>& t) {
    t.Field("dot", &PageDots::dot)
        .Field("dotSize", &PageDots::dotSize)
        .Field("currentSize", &PageDots::currentSize)
        .Field("spacing", &PageDots::spacing)
        .Field("maxDots", &PageDots::maxDots)
        .Field("color", &PageDots::color)
        .Field("currentColor", &PageDots::currentColor)
        .Operation("Show", &PageDots::Show);
}

int PageDots::FirstShown(int current, int count, int maxDots) {
    const int shown = std::clamp(std::min(count, maxDots), 0, kMostDots);
    if (shown <= 0) {
        return 0;
    }
    // The page shown sits in the middle of the row where it can, at an end near the ends.
    return std::clamp(current - shown / 2, 0, std::max(count - shown, 0));
}

void PageDots::Show(int current, int count) {
    const int shown = count < 2 ? 0 : std::clamp(std::min(count, maxDots), 1, kMostDots);
    first_ = FirstShown(current, count, std::max(maxDots, 1));
    while (static_cast<int>(dots_.size()) < shown) {
        const Engine::Handle<Engine::GameObject> go =
            Engine::GameObject::Create("Dot" + std::to_string(dots_.size()));
        go->AddComponent<Engine::RectTransform>();
        go->transform().SetParent(&transform(), false);
        const Engine::Handle<Engine::Image> image = go->AddComponent<Engine::Image>();
        image->SetSprite(dot);
        image->raycastTarget = false;
        dots_.push_back(image);
    }
    while (static_cast<int>(dots_.size()) > shown) {
        if (dots_.back()) {
            Engine::GameObject::Destroy(Engine::MakeHandle(&dots_.back()->gameObject()));
        }
        dots_.pop_back();
    }
    marked_ = current >= first_ && current < first_ + shown ? current : -1;
    // The row's width with the page shown at its larger size, centred on the object.
    const float width = static_cast<float>(shown - 1) * (dotSize + spacing) +
                        (marked_ >= 0 ? currentSize : dotSize);
    float x = -width * 0.5f;
    for (int i = 0; i < shown; ++i) {
        const Engine::Handle<Engine::Image>& image = dots_[static_cast<std::size_t>(i)];
        if (!image) {
            continue;
        }
        const bool mark = first_ + i == marked_;
        const float size = mark ? currentSize : dotSize;
        const Engine::Handle<Engine::RectTransform> rt =
            image->GetComponent<Engine::RectTransform>();
        rt->SetSizeDelta({size, size});
        rt->SetAnchoredPosition({x + size * 0.5f, 0.0f});
        image->SetColor(mark ? currentColor : color);
        x += size + spacing;
    }
}

}  // namespace TOOLS
