/*
 * Cuts a font down to the characters that a set of JSON texts uses. TextFiles turns files and
 * folders into a sorted list, CharactersOf parses each file and collects the code points of its
 * strings, and Subset hands that set to HarfBuzz and returns the bytes of the new font. HarfBuzz
 * objects are held in unique pointers, so they are released when an error is thrown as well.
 */
#include "FontSubset.h"

#include <hb-subset.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>

#include <nlohmann/json.hpp>

#include "RecipeError.h"

namespace ContentBuilder {
namespace fs = std::filesystem;

namespace {

// Bytes of the UTF-8 sequence that starts with lead; 0 for a byte that starts none.
int SequenceLength(unsigned char lead) {
    if (lead < 0x80) {
        return 1;
    }
    if ((lead & 0xe0) == 0xc0) {
        return 2;
    }
    if ((lead & 0xf0) == 0xe0) {
        return 3;
    }
    if ((lead & 0xf8) == 0xf0) {
        return 4;
    }
    return 0;
}

// The code points of a text the JSON parser has read (and so checked to be UTF-8).
void AddCharacters(const std::string& text, std::set<char32_t>& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const int length = SequenceLength(lead);
        // A byte that starts no sequence, or one whose sequence would run past the end, is skipped
        // alone, so the reads below stay inside the text.
        if (length == 0 || i + static_cast<std::size_t>(length) > text.size()) {
            ++i;
            continue;
        }
        // The mask keeps the payload bits of the lead byte. For C3 A9 the length is 2 and the mask
        // 0x1f, giving 3; the next byte adds 0x29, so c is 3 * 64 + 41 = 0xe9.
        char32_t c = length == 1 ? lead : lead & (0x7f >> length);
        for (int k = 1; k < length; ++k) {
            c = (c << 6) |
                (static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]) & 0x3f);
        }
        out.insert(c);
        i += static_cast<std::size_t>(length);
    }
}

// Walks the whole value. Object keys count as text too; numbers, booleans and null add nothing.
void AddStrings(const nlohmann::json& j, std::set<char32_t>& out) {
    if (j.is_string()) {
        AddCharacters(j.get<std::string>(), out);
    } else if (j.is_object()) {
        for (const auto& [key, value] : j.items()) {
            AddCharacters(key, out);
            AddStrings(value, out);
        }
    } else if (j.is_array()) {
        for (const nlohmann::json& item : j) {
            AddStrings(item, out);
        }
    }
}

template <class T, void (*Destroy)(T*)>
struct Deleter {
    void operator()(T* p) const { Destroy(p); }
};
using Blob = std::unique_ptr<hb_blob_t, Deleter<hb_blob_t, hb_blob_destroy>>;
using Face = std::unique_ptr<hb_face_t, Deleter<hb_face_t, hb_face_destroy>>;
using Input =
    std::unique_ptr<hb_subset_input_t, Deleter<hb_subset_input_t, hb_subset_input_destroy>>;

}  // namespace

std::vector<fs::path> FontSubset::TextFiles(const std::vector<fs::path>& paths) {
    std::vector<fs::path> files;
    for (const fs::path& path : paths) {
        if (fs::is_directory(path)) {
            for (const auto& item : fs::recursive_directory_iterator(path)) {
                if (item.is_regular_file() && item.path().extension() == ".json") {
                    files.push_back(item.path());
                }
            }
        } else {
            // A path named directly is taken whatever its extension; only folders are filtered for
            // ".json".
            files.push_back(path);
        }
    }
    std::sort(files.begin(), files.end());
    // unique only drops neighbours, so it needs the sort above. A file named both directly and
    // through its folder, with the same path, is then read once.
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

std::set<char32_t> FontSubset::CharactersOf(const std::vector<fs::path>& texts) {
    std::set<char32_t> characters;
    // Printable ASCII and the upper half of Latin-1 are kept whatever the texts hold, so text made
    // at run time, such as numbers, still has its characters.
    for (char32_t c = 0x20; c < 0x7f; ++c) {
        characters.insert(c);
    }
    for (char32_t c = 0xa0; c <= 0xff; ++c) {
        characters.insert(c);
    }
    for (const fs::path& file : TextFiles(texts)) {
        std::ifstream in(file, std::ios::binary);
        if (!in) {
            throw RecipeError(file.string(), "cannot be read");
        }
        std::ostringstream text;
        text << in.rdbuf();
        const nlohmann::json j = nlohmann::json::parse(text.str(), nullptr, false);
        if (j.is_discarded()) {
            throw RecipeError(file.string(), "not valid JSON");
        }
        AddStrings(j, characters);
    }
    return characters;
}

std::string FontSubset::Subset(const std::string& font, const std::set<char32_t>& characters,
                               const std::string& where) {
    // Read-only mode makes the blob point into font without copying it, so font must outlive both
    // blob and face.
    const Blob blob(hb_blob_create_or_fail(font.data(), static_cast<unsigned>(font.size()),
                                           HB_MEMORY_MODE_READONLY, nullptr, nullptr));
    // Index 0 takes the first face, which for a font collection leaves the others out.
    const Face face(blob ? hb_face_create(blob.get(), 0) : nullptr);
    // HarfBuzz gives an empty face, not null, for data it cannot read, so the glyph count is what
    // shows the failure.
    if (!face || hb_face_get_glyph_count(face.get()) == 0) {
        throw RecipeError(where, "HarfBuzz cannot read the font");
    }
    const Input input(hb_subset_input_create_or_fail());
    if (!input) {
        throw RecipeError(where, "no memory to cut the font");
    }
    // The set belongs to input and is released with it, so it gets no owner of its own.
    hb_set_t* unicodes = hb_subset_input_unicode_set(input.get());
    for (const char32_t c : characters) {
        hb_set_add(unicodes, c);
    }
    const Face subset(hb_subset_or_fail(face.get(), input.get()));
    const Blob bytes(subset ? hb_face_reference_blob(subset.get()) : nullptr);
    unsigned length = 0;
    const char* data = bytes ? hb_blob_get_data(bytes.get(), &length) : nullptr;
    if (!data || length == 0) {
        throw RecipeError(where, "HarfBuzz could not cut the font");
    }
    // Copies the data, which belongs to bytes and is gone once this method returns.
    return std::string(data, length);
}

}  // namespace ContentBuilder
