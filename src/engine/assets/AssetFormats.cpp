/*
 * Keeps one process-wide table that maps an asset kind to its file extensions and its decoder.
 * Classify goes from a file name to a kind, and Decode from a kind and raw bytes to an asset. The
 * table's mutex guards each lookup and registration, so they may come from different threads.
 */
#include "engine/assets/AssetFormats.h"

#include <algorithm>
#include <cctype>
#include <mutex>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/Template.h"
#include "engine/assets/TextAsset.h"

namespace Engine {
namespace {

struct Format {
    std::string kind;
    std::vector<std::string> extensions;
    AssetFormats::Decoder decoder;
};

struct Table {
    std::mutex mutex;
    std::vector<Format> formats;

    Table() {
        formats.push_back({"text", {".txt", ".json"}, [](const AssetSource& s, std::string&) {
                               auto t = std::make_shared<TextAsset>(s.bytes);
                               t->SetName(s.name);
                               return std::shared_ptr<Asset>(t);
                           }});
        formats.push_back({"template", {".prefab.json"}, [](const AssetSource& s, std::string& e) {
                               return std::shared_ptr<Asset>(Template::Parse(s.name, s.bytes, e));
                           }});
        // No extension: a bundle's manifest is found by its entry name, not by its kind.
        formats.push_back({"manifest", {}, [](const AssetSource& s, std::string& e) {
                               return std::shared_ptr<Asset>(
                                   AssetBundleManifest::Parse(s.bytes, e));
                           }});
    }
};

// Built on the first call, which the language makes thread-safe, so the built-in kinds are there
// before any Register or lookup.
Table& Formats() {
    static Table table;
    return table;
}

// Ignores case. The size test must come first, since std::equal reads as many characters of s as
// the suffix has.
bool EndsWith(const std::string& s, const std::string& suffix) {
    return s.size() >= suffix.size() &&
           std::equal(suffix.rbegin(), suffix.rend(), s.rbegin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

}  // namespace

void AssetFormats::Register(const std::string& kind, const std::vector<std::string>& extensions,
                            Decoder decoder) {
    Table& t = Formats();
    std::lock_guard lock(t.mutex);
    // Dropping the old entry first keeps one entry per kind, so a later registration replaces a
    // built-in one.
    std::erase_if(t.formats, [&](const Format& f) { return f.kind == kind; });
    t.formats.push_back({kind, extensions, std::move(decoder)});
}

std::optional<AssetFormats::Match> AssetFormats::Classify(const std::string& fileName) {
    // Without a slash, npos + 1 wraps to 0 and the whole name is kept.
    const std::string base = fileName.substr(fileName.find_last_of('/') + 1);
    Table& t = Formats();
    std::lock_guard lock(t.mutex);
    std::optional<Match> best;
    for (const Format& f : t.formats) {
        for (const std::string& ext : f.extensions) {
            // "ui/door.prefab.json" ends in both ".json" and ".prefab.json"; the longer one wins,
            // giving kind "template" and name "door". On equal lengths the kind registered earlier
            // stays.
            if (EndsWith(base, ext) && (!best || ext.size() > best->extension.size())) {
                best = Match{f.kind, base.substr(0, base.size() - ext.size()), ext};
            }
        }
    }
    return best;
}

std::vector<std::string> AssetFormats::ExtensionsOf(const std::string& kind) {
    Table& t = Formats();
    std::lock_guard lock(t.mutex);
    for (const Format& f : t.formats) {
        if (f.kind == kind) {
            return f.extensions;
        }
    }
    return {};
}

std::shared_ptr<Asset> AssetFormats::Decode(const std::string& kind, const AssetSource& source,
                                            std::string& error) {
    // Copied out under the lock and called after it is released, so a slow decoder holds up no
    // other lookup and may use this table itself without deadlocking.
    Decoder decoder;
    {
        Table& t = Formats();
        std::lock_guard lock(t.mutex);
        for (const Format& f : t.formats) {
            if (f.kind == kind) {
                decoder = f.decoder;
            }
        }
    }
    if (!decoder) {
        error = "no decoder for assets of kind " + kind;
        return nullptr;
    }
    std::shared_ptr<Asset> asset = decoder(source, error);
    // A name set by the decoder is kept, as the manifest's is; the source's name only fills an
    // empty one.
    if (asset && asset->name().empty()) {
        asset->SetName(source.name);
    }
    return asset;
}

}  // namespace Engine
