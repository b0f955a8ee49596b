/*
 * Calls StaticType() on five widget component classes in turn and discards the results, so the
 * calls matter only for their side effect.
 */
#include "widgets/WidgetsTypes.h"

#include "widgets/CustomScrollItem.h"
#include "widgets/CustomScrollView.h"
#include "widgets/LabelScrollItem.h"
#include "widgets/PageDots.h"
#include "widgets/SimpleFingerGestures.h"

namespace TOOLS {

void RegisterWidgetsTypes() {
    CustomScrollItem::StaticType();
    LabelScrollItem::StaticType();
    CustomScrollView::StaticType();
    SimpleFingerGestures::StaticType();
    PageDots::StaticType();
}

}  // namespace TOOLS
