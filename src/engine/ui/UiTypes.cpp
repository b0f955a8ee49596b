/*
 * Registers the UI toolkit's component types and the font asset format in one call.
 * RegisterUiTypes calls StaticType on one component class after another, then gives AssetFormats
 * the font file extensions together with a decoder callback.
 */
#include "engine/ui/UiTypes.h"

#include "engine/assets/AssetFormats.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LandscapeLayout.h"
#include "engine/ui/LocalizedText.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace Engine {

void RegisterUiTypes() {
    RectTransform::StaticType();
    Canvas::StaticType();
    CanvasScaler::StaticType();
    Image::StaticType();
    Text::StaticType();
    Button::StaticType();
    RectMask2D::StaticType();
    ScrollRect::StaticType();
    VerticalLayoutGroup::StaticType();
    HorizontalLayoutGroup::StaticType();
    GridLayoutGroup::StaticType();
    LocalizedText::StaticType();
    SafeArea::StaticType();
    LandscapeLayout::StaticType();
    AspectRatioFitter::StaticType();
    // One registration covers three extensions, so .ttf, .ttc and .otf files share a decoder.
    AssetFormats::Register("font", {".ttf", ".ttc", ".otf"},
                           [](const AssetSource& s, std::string& e) {
                               // The explicit cast makes the lambda return a pointer to the Asset
                               // base, and e is handed on so that an error text Decode writes
                               // reaches the caller.
                               return std::shared_ptr<Asset>(Font::Decode(s.name, s.bytes, e));
                           });
}

}  // namespace Engine
