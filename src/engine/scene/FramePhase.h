#pragma once

namespace Engine {

// The points of a frame at which engine systems outside the object lifecycle run, in frame
// order: input poll → scene load → Start → Update → timed calls → routines → Tweens → Animators
// → Render → end-of-frame routines → destroys.
enum class FramePhase { Input, Tweens, Animators, Render };

}  // namespace Engine
