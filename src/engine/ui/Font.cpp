/*
 * Builds a Font from raw bytes after checking the length and four-byte tag.
 */
#include "engine/ui/Font.h"

namespace Engine {

std::shared_ptr<Font> Font::Decode(const std::string& name, std::string data, std::string& error) {
    // The explicit length keeps the zero bytes, which would otherwise end the string at once.
    static const std::string kTrueType("\x00\x01\x00\x00", 4);
    const std::string magic = data.substr(0, 4);
    if (data.size() < 12 ||
        (magic != kTrueType && magic != "true" && magic != "OTTO" && magic != "ttcf")) {
        error = "not a TrueType or OpenType font";
        return nullptr;
    }
    std::shared_ptr<Font> font(new Font());
    font->data_ = std::move(data);
    font->SetName(name);
    return font;
}

}  // namespace Engine
