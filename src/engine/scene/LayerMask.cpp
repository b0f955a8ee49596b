/*
 * Looks layers up by name in the project settings and folds several names into one mask: layers 0
 * and 3 give 9.
 */
#include "engine/scene/LayerMask.h"

#include "engine/core/ProjectSettings.h"

namespace Engine {

int LayerMask::NameToLayer(const std::string& name) {
    return ProjectSettings::LayerIndex(name);
}

const std::string& LayerMask::LayerToName(int layer) {
    return ProjectSettings::LayerName(layer);
}

int LayerMask::GetMask(std::initializer_list<std::string> names) {
    int mask = 0;
    for (const std::string& name : names) {
        const int layer = NameToLayer(name);
        // An unknown name gives -1, and a negative shift is undefined.
        if (layer >= 0) {
            mask |= 1 << layer;
        }
    }
    return mask;
}

}  // namespace Engine
