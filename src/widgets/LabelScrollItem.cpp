/*
 * Writes the index the list hands over into a Text, and keeps it in shownIndex_ even when there is
 * no Text to write to.
 */
#include "widgets/LabelScrollItem.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/SceneFieldCodec.h"
#include "engine/scene/TypeRegistry.h"
#include "engine/ui/Text.h"

namespace TOOLS {

ENGINE_DEFINE_COMPONENT(LabelScrollItem)

void LabelScrollItem::Reflect(Engine::TypeBuilder<LabelScrollItem>& t) {
    t.Field("format", &LabelScrollItem::format).Field("first", &LabelScrollItem::first);
}

void LabelScrollItem::RefreshItem(int index) {
    shownIndex_ = index;
    const Engine::Handle<Engine::Text> text =
        gameObject().GetComponentInChildren<Engine::Text>(true);
    if (!text) {
        return;
    }
    std::string shown = format;
    const std::size_t at = shown.find("{0}");
    const std::string number = std::to_string(index + first);
    // Only the first {0} is replaced. A format without one gets the number at its end: "Row " with
    // first 1 shows "Row 1" for index 0.
    if (at == std::string::npos) {
        shown += number;
    } else {
        shown.replace(at, 3, number);
    }
    text->SetText(shown);
}

}  // namespace TOOLS
