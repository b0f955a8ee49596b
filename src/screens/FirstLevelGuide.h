#pragma once

#include <memory>

#include "engine/anim/fwd.h"
#include "engine/core/Handle.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"

namespace Game {

class Battle;
class Shape;

// The guide of a new player's first level: a hand takes the first piece of the tray, the piece
// lifts above the finger at the board's size as a dragged piece does, and the hand carries it
// onto its place, over and over, under one line of text. It goes at the first touch and shows
// only on level 1 while no level has been won. The hand and the line are the object's children;
// the carried piece is a see-through copy of the real one, which stays where it is.
class FirstLevelGuide : public Engine::Component {
    ENGINE_COMPONENT(FirstLevelGuide, Engine::Component, "Game.FirstLevelGuide")

public:
    static constexpr const char* kGhostName = "_GuideGhost";
    // Over the board, its hints and the tray; under the screen's canvas and its hand.
    static constexpr int kGhostSortingOrder = 6;
    static constexpr float kGhostAlpha = 0.8f;

    Engine::Handle<Battle> battle;
    // The hand's picture; its pivot is the fingertip.
    Engine::Handle<Engine::Image> hand;
    // Seconds of one round of the hand's way.
    float loopTime = 3.0f;

    // Whether the guide is for this player and level: level 1, no level won yet.
    static bool Wanted();
    // Shown now.
    bool Showing() const;

    static void Reflect(Engine::TypeBuilder<FirstLevelGuide>& t);

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Hide();
    // The hand and the copy at point t (0..1) of a round.
    void Show(float t);
    void MakeGhost();

    Engine::Handle<Shape> piece_;
    Engine::Handle<Engine::GameObject> ghost_;
    std::shared_ptr<Engine::Tween> round_;
};

}  // namespace Game
