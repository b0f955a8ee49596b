#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/FigureAnimation.h"
#include "engine/anim/FigureAnimationState.h"
#include "engine/render/fwd.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"

namespace Engine {

// An animated UI figure: named frame animations played on tracks, shown through the image (or
// sprite renderer) of its object. It starts with its starting animation, looping when
// startingLoop is set; later animations are set through state().
class Figure : public Component {
    ENGINE_COMPONENT(Figure, Component, "Engine.Figure")

public:
    Figure();

    std::vector<FigureAnimation> animations;
    std::string startingAnimation;
    bool startingLoop = false;
    float timeScale = 1.0f;

    FigureAnimationState& state() { return state_; }
    // The frame on show now, or none.
    std::shared_ptr<Sprite> CurrentFrame() const;

    static void Reflect(TypeBuilder<Figure>& t);

protected:
    void Awake() override;
    void Update() override;

private:
    void Show();

    FigureAnimationState state_;
    std::shared_ptr<Sprite> shown_;
};

}  // namespace Engine
