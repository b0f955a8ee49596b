#pragma once

// The render module: sprites, textures and render textures, cameras, renderers and sorting
// groups, the draw list and the render service, and the interfaces that a drawing back end
// implements (canvas, target, screen).
//
// This header declares the module's types, for headers that only name them.

namespace Engine {

class AnimationTarget;
class BuiltinSprites;
class Camera;
class DrawContext;
class DrawList;
struct PixelArea;
struct DrawVertex;
class RecordedFrame;
class RenderBackend;
class RenderCanvas;
class RenderService;
class RenderTarget;
class RenderTexture;
class Renderer;
class RetainedLayer;
class ScreenOutput;
class SortingGroup;
class Sprite;
class SpriteRenderer;
class Texture2D;

}  // namespace Engine
