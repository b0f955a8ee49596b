#pragma once

#include <memory>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector2.h"
#include "engine/render/fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"

namespace TOOLS {

// A row of dots under a pager, one for each page, the page shown standing out: in its own
// colour and larger. With more pages than maxDots the row shows the maxDots pages around the
// one shown, so it fits however many pages there are. The dots are images made under the
// component's object, centred in its rectangle and spacing apart.
class PageDots : public Engine::Component {
    ENGINE_COMPONENT(PageDots, Engine::Component, "TOOLS.PageDots")

public:
    std::shared_ptr<Engine::Sprite> dot;
    float dotSize = 16.0f;
    float currentSize = 24.0f;
    float spacing = 14.0f;
    int maxDots = 9;
    Engine::Color color{1.0f, 1.0f, 1.0f, 0.35f};
    Engine::Color currentColor = Engine::Color::White();

    // Shows the row for page current (0-based) of count pages; no dots for fewer than two.
    void Show(int current, int count);

    // The first page the row shows, and how many, for page current of count.
    static int FirstShown(int current, int count, int maxDots);
    int ShownCount() const { return static_cast<int>(dots_.size()); }
    // The page the row marks as the one shown; -1 for none.
    int MarkedPage() const { return marked_; }
    const std::vector<Engine::Handle<Engine::Image>>& Dots() const { return dots_; }

    static void Reflect(Engine::TypeBuilder<PageDots>& t);

private:
    std::vector<Engine::Handle<Engine::Image>> dots_;
    int first_ = 0;
    int marked_ = -1;
};

}  // namespace TOOLS
