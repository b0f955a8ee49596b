#pragma once

#include <string>

#include "widgets/CustomScrollItem.h"

namespace TOOLS {

// A list item that shows its data index in the Text on its object or below it, through a
// format with {0}
// ("Item {0}" by default), counting from first (0 by default).
class LabelScrollItem : public CustomScrollItem {
    ENGINE_COMPONENT(LabelScrollItem, CustomScrollItem, "TOOLS.LabelScrollItem")

public:
    std::string format = "Item {0}";
    int first = 0;

    void RefreshItem(int index) override;
    int shownIndex() const { return shownIndex_; }

    static void Reflect(Engine::TypeBuilder<LabelScrollItem>& t);

private:
    int shownIndex_ = -1;
};

}  // namespace TOOLS
