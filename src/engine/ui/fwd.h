#pragma once

// The ui module: the UI toolkit. Canvases and scalers, layout rectangles, the safe area and
// aspect fitting, graphics, images, texts and fonts, buttons and pointer events, scroll views,
// layout groups, masks, localized texts, and reports of the layout.
//
// This header declares the module's types, for headers that only name them.

namespace Engine {

class AspectRatioFitter;
class Button;
class Canvas;
class CanvasScaler;
class EventSystem;
class Font;
class Graphic;
class GridLayoutGroup;
class HorizontalLayoutGroup;
class Image;
class LandscapeLayout;
struct LanguageFont;
class LayoutGroup;
class LayoutReport;
class Localization;
class LocalizationService;
class LocalizedText;
struct PointerEventData;
class PointerHandler;
class RectMask2D;
struct RectOffset;
class RectTransform;
class SafeArea;
class ScrollRect;
class Text;
class TextRasterizer;
class UIDrawBatch;
class UIService;
class VerticalLayoutGroup;

}  // namespace Engine
