/*
 * Cuts a qualified class name after its last '.' or ':', so "Game::Shop" gives "Shop".
 */
#include "framework/assets/CustomAssetUtility.h"

namespace TOOLS {

std::string CustomAssetUtility::ClassNameWithoutNamespace(const std::string& qualifiedName) {
    const std::size_t dot = qualifiedName.find_last_of(".:");
    return dot == std::string::npos ? qualifiedName : qualifiedName.substr(dot + 1);
}

}  // namespace TOOLS
