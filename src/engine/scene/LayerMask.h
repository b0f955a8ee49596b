#pragma once

#include <initializer_list>
#include <string>

namespace Engine {

// Layer numbers and masks by the project's layer names.
class LayerMask {
public:
    // The layer of that name, or -1.
    static int NameToLayer(const std::string& name);
    static const std::string& LayerToName(int layer);
    // The mask with the bits of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string> names);
    static bool Contains(int mask, int layer) {
        return layer >= 0 && layer < 32 && (mask & (1 << layer)) != 0;
    }
};

}  // namespace Engine
