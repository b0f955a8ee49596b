#pragma once

// The anim module: animation clips and controllers, the animator, tweens and easing curves,
// and UI figure animations.
//
// This header declares the module's types, for headers that only name them.

namespace Engine {

class AnimationClip;
class Animator;
class AnimatorController;
class AnimatorService;
class Figure;
struct FigureAnimation;
class FigureAnimationState;
class Tween;
class TweenService;

}  // namespace Engine
