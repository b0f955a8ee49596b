#pragma once

#include <memory>
#include <string>

#include "engine/assets/Asset.h"

namespace Engine {

// A TrueType or OpenType font file (or a collection of them), kept as it came; text drawing
// opens it at the sizes it needs.
class Font : public Asset {
public:
    static constexpr const char* kAssetKind = "font";

    // Null (with the reason in error) when the bytes do not start like a font file.
    static std::shared_ptr<Font> Decode(const std::string& name, std::string data,
                                        std::string& error);

    const char* kind() const override { return kAssetKind; }
    const std::string& data() const { return data_; }
    bool isCollection() const { return data_.compare(0, 4, "ttcf") == 0; }

private:
    Font() = default;
    std::string data_;
};

}  // namespace Engine
