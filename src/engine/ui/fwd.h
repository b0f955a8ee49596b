#pragma once

// The ui module: the UI toolkit. Canvases and scalers, layout rectangles, graphics, images,
// texts and fonts, buttons and pointer events, scroll views, layout groups, masks, and
// localized texts.
//
// This header declares the module's types, for headers that only name them.

namespace Engine {

class Button;
class Canvas;
class CanvasScaler;
class EventSystem;
class Font;
class Graphic;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class Image;
struct LanguageFont;
class LayoutGroup;
class Localization;
class LocalizationService;
class LocalizedText;
struct PointerEventData;
class PointerHandler;
class RectMask2D;
struct RectOffset;
class RectTransform;
class ScrollRect;
class Text;
class TextRasterizer;
class UIDrawBatch;
class UIService;
class VerticalLayoutGroup;

}  // namespace Engine
