#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Output.h"

namespace ContentBuilder {

// Builds Resources/, StreamingAssets/ and Web/ (the browser page's own files) from the content
// folder, as content/bundles.json lists them. Each bundle, the manifest and each resource entry is
// one unit; a unit whose recipe and input files are unchanged since the last run is not built
// again.
class Builder {
public:
    struct Options {
        std::filesystem::path content;
        std::filesystem::path out;
        std::filesystem::path stamps;   // where the record of the last run is kept
        std::filesystem::path depfile;  // Make-style list of every file read, for the build tool
        std::string depfileTarget;
    };
    struct Summary {
        int units = 0;
        int rebuilt = 0;
    };

    explicit Builder(Options options);
    // Throws RecipeError for problems of the content, std::runtime_error for the file system.
    Summary Run();

private:
    // One entry of a bundle or of Resources/: the files it reads, and how it makes its files.
    struct Planned {
        std::vector<std::filesystem::path> inputs;
        std::function<OutputFiles()> produce;
    };
    struct Unit {
        std::string id;
        std::string recipe;  // what, besides its inputs, decides the unit's output
        std::vector<std::filesystem::path> inputs;
        // Builds the unit and returns the files it wrote.
        std::function<std::vector<std::filesystem::path>()> build;
    };

    std::string Expand(const std::string& path) const;
    std::filesystem::path Source(const std::string& path) const;
    nlohmann::json ReadJson(const std::filesystem::path& file) const;
    Planned Plan(const nlohmann::json& entry, const std::string& where) const;
    // The text files of a font entry's "subset" list, whose characters the font keeps; none
    // when the entry keeps the whole font.
    std::vector<std::filesystem::path> SubsetTexts(const nlohmann::json& entry,
                                                   const std::string& where) const;
    // The existing file or folder an entry names under key.
    std::filesystem::path EntrySource(const nlohmann::json& entry, const char* key,
                                      const std::string& where) const;
    // A file, or every file of a folder ending in suffix, copied as it is (checked to be a
    // font with font, and cut to the characters of texts when there are any).
    Planned PlanCopies(const std::filesystem::path& from, bool font, const std::string& suffix,
                       const std::vector<std::filesystem::path>& texts, const std::string& into,
                       const std::string& where) const;
    Planned PlanLevels(const std::filesystem::path& folder, const std::string& into,
                       const std::string& where) const;
    Unit BundleUnit(const nlohmann::json& bundle, std::set<std::string>& names);
    void CheckDependencies(const nlohmann::ordered_json& manifest,
                           const std::set<std::string>& names) const;
    void CheckAbConfig(const nlohmann::json& recipe, const std::set<std::string>& bundles);
    Unit ManifestUnit(const nlohmann::ordered_json& manifest);
    // An entry of the list "resources" or "web", written below that folder of the output.
    Unit FolderUnit(const nlohmann::json& entry, std::size_t index, const std::string& list,
                    const std::string& folder);
    // Every unit of the recipe: the bundles, the manifest, the resource entries.
    std::vector<Unit> Units(const nlohmann::json& recipe);
    nlohmann::json ReadStamps() const;
    // The unit's record says its key and that its files are all there.
    static bool Current(const nlohmann::json& last, const std::string& key);
    // Removes what the last run wrote and this one did not.
    void RemoveStale(const nlohmann::json& stamps, const nlohmann::json& next) const;
    std::string Key(const Unit& unit);
    void WriteFile(const std::filesystem::path& path, const std::string& bytes) const;
    void WriteDepfile() const;

    Options options_;
    std::string recipeFile_;
    std::set<std::filesystem::path> read_;
};

}  // namespace ContentBuilder
