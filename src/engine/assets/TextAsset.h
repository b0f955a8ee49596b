#pragma once

#include <string>

#include "engine/assets/Asset.h"

namespace Engine {

// The text of a .txt or .json entry.
class TextAsset : public Asset {
public:
    static constexpr const char* kAssetKind = "text";

    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const char* kind() const override { return kAssetKind; }
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

}  // namespace Engine
