/*
 * Turns the JSON recipe into zip bundles and loose files, doing again only the work whose inputs
 * changed. Run first has Units check the recipe and plan its units; planning finds the input files
 * but leaves their making to stored functions, so most mistakes in the recipe surface before
 * anything is written. Each unit then gets a hash from Key, which is compared with the stamps of
 * the last run, and its build function is called only when they disagree. Key also collects the
 * input paths in read_, so the depfile has to be written after the loop over the units. The stamps
 * also tell RemoveStale which earlier files have lost their unit.
 */
#include "Builder.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Art.h"
#include "FontSubset.h"
#include "Levels.h"
#include "RecipeError.h"
#include "Sound.h"
#include "ZipWriter.h"

namespace ContentBuilder {
namespace fs = std::filesystem;

namespace {

// Bumped when the builder's output changes for the same input, so every unit is built again.
constexpr const char* kBuilderVersion = "contentbuilder 1";
// Reserved file name below StreamingAssets/: ManifestUnit writes the dependency list there, so
// BundleUnit refuses a recipe bundle of this name, which would overwrite it.
constexpr const char* kManifestBundle = "Linux";

// Binary mode keeps line endings and zero bytes as they are; the result is hashed, copied and
// parsed, and a translated byte would change all three. An empty file gives an empty string, not
// an error.
std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot read " + file.string());
    }
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// 64-bit FNV-1a that continues from an earlier hash, so calls can be chained.
std::uint64_t Fnv1a(std::uint64_t hash, const std::string& bytes) {
    for (unsigned char c : bytes) {
        hash = (hash ^ c) * 0x100000001b3ull;
    }
    // One extra step with 0xff marks the end of the string. Without it "ab" then "c" would feed
    // the same bytes as "a" then "bc", and moving a character from one part to the next would
    // leave the key unchanged.
    return (hash ^ 0xff) * 0x100000001b3ull;
}

// The name is appended to an output folder, so separators and ".." would lead out of it. The test
// is on the text: "a..b" is refused too.
bool PlainName(const std::string& name) {
    return !name.empty() && name.find_first_of("/\\") == std::string::npos &&
           name.find("..") == std::string::npos;
}

// A folder prefix inside a bundle or Resources/: relative, forward slashes, no "..".
std::string Into(const nlohmann::json& entry, const std::string& where) {
    // No "into" means the root of the bundle or folder, the same as an empty string.
    if (!entry.contains("into")) {
        return "";
    }
    if (!entry["into"].is_string()) {
        throw RecipeError(where, "\"into\" must be a folder name");
    }
    std::string into = entry["into"].get<std::string>();
    if (into.find("..") != std::string::npos || into.find('\\') != std::string::npos ||
        (!into.empty() && into.front() == '/')) {
        throw RecipeError(where, "\"into\" must be a relative folder without \"..\": " + into);
    }
    // The closing slash lets callers simply join the prefix and a file name: "icons" becomes
    // "icons/", and with "a.png" gives "icons/a.png". An empty prefix must stay empty, or paths
    // would begin with a slash.
    if (!into.empty() && into.back() != '/') {
        into += '/';
    }
    return into;
}

// A font cut down to the characters of the texts: one face, so a TrueType file.
OutputFile SubsetFont(const std::string& path, const std::string& font,
                      const std::vector<fs::path>& texts, const std::string& where) {
    // The extension follows the new content: "fonts/A.otf" is stored as "fonts/A.ttf".
    // generic_string keeps forward slashes, which BundleUnit relies on to find the file name.
    const std::string ttf = fs::path(path).replace_extension(".ttf").generic_string();
    return {ttf, FontSubset::Subset(font, FontSubset::CharactersOf(texts), where)};
}

// Takes the list by value, so the caller's temporary can be changed in place and handed back.
OutputFiles Prefixed(OutputFiles files, const std::string& into) {
    for (OutputFile& f : files) {
        f.path = into + f.path;
    }
    return files;
}

}  // namespace

Builder::Builder(Options options) : options_(std::move(options)) {
    // Reads options_, not the parameter, which has been moved from by now.
    recipeFile_ = (options_.content / "bundles.json").string();
}

// Replaces every {build} with the output folder and every {content} with the content folder. With
// the output in /o, "{build}/gen/a.json" becomes "/o/gen/a.json".
std::string Builder::Expand(const std::string& path) const {
    std::string out = path;
    const std::pair<const char*, std::string> vars[] = {{"{build}", options_.out.string()},
                                                        {"{content}", options_.content.string()}};
    for (const auto& [name, value] : vars) {
        for (std::size_t at = out.find(name); at != std::string::npos; at = out.find(name)) {
            out.replace(at, std::string(name).size(), value);
        }
    }
    return out;
}

// Expands first and tests afterwards, so a placeholder standing for an absolute folder is taken as
// it is, while a plain "fonts/a.ttf" is looked up below the content folder.
fs::path Builder::Source(const std::string& path) const {
    const fs::path p(Expand(path));
    return p.is_absolute() ? p : options_.content / p;
}

nlohmann::json Builder::ReadJson(const fs::path& file) const {
    if (!fs::is_regular_file(file)) {
        throw RecipeError(file.string(), "no such file");
    }
    // The last argument turns off the parser's exceptions: bad text gives a discarded value, which
    // becomes an error that names the file.
    nlohmann::json j = nlohmann::json::parse(ReadBytes(file), nullptr, false);
    if (j.is_discarded()) {
        throw RecipeError(file.string(), "not valid JSON");
    }
    return j;
}

// The caller must have checked that entry contains key: operator[] on a const object may not be
// used with a missing one.
fs::path Builder::EntrySource(const nlohmann::json& entry, const char* key,
                              const std::string& where) const {
    if (!entry[key].is_string()) {
        throw RecipeError(recipeFile_, where + ": \"" + key + "\" must be a path");
    }
    const fs::path p = Source(entry[key].get<std::string>());
    // Checked while planning, so a wrong path in the last entry stops the run before the first
    // unit is built.
    if (!fs::exists(p)) {
        throw RecipeError(recipeFile_, where + ": " + p.string() + " does not exist");
    }
    return p;
}

Builder::Planned Builder::PlanCopies(const fs::path& from, bool font, const std::string& suffix,
                                     const std::vector<fs::path>& texts, const std::string& into,
                                     const std::string& where) const {
    std::vector<std::pair<fs::path, std::string>> files;  // source, path in the output
    if (fs::is_directory(from)) {
        for (const auto& item : fs::recursive_directory_iterator(from)) {
            // The path below the folder is kept: for the folder "a", the file a/b/c.png goes to
            // "b/c.png" after the prefix. An empty suffix matches every file.
            const std::string relative = fs::relative(item.path(), from).generic_string();
            if (item.is_regular_file() && relative.ends_with(suffix)) {
                files.emplace_back(item.path(), into + relative);
            }
        }
        // Directory iteration has no fixed order. Key hashes the inputs in sequence, so without
        // sorting an unchanged folder could get another key and be built again.
        std::sort(files.begin(), files.end(),
                  [](const auto& a, const auto& b) { return a.second < b.second; });
    } else {
        // A single file is taken whatever its name; suffix only filters folders.
        files.emplace_back(from, into + from.filename().string());
    }
    Planned plan;
    for (const auto& f : files) {
        plan.inputs.push_back(f.first);
    }
    // The texts decide which characters a subset font holds, so editing one has to change the key
    // although the font itself is the same.
    plan.inputs.insert(plan.inputs.end(), texts.begin(), texts.end());
    // The lists are captured by value because this runs long after PlanCopies has returned. The
    // captured this ties the function to the Builder's lifetime.
    plan.produce = [files, font, texts, where, this] {
        OutputFiles out;
        for (const auto& [file, path] : files) {
            std::string bytes = ReadBytes(file);
            const std::string magic = bytes.substr(0, 4);
            // The length 4 is needed because the literal starts with a zero byte; without it the
            // string would be empty. A file shorter than four bytes matches none of the tags and
            // is refused.
            if (font && magic != std::string("\x00\x01\x00\x00", 4) && magic != "true" &&
                magic != "OTTO" && magic != "ttcf") {
                throw RecipeError(recipeFile_,
                                  where + ": " + file.string() + " is no TrueType font");
            }
            // Plan passes texts for font entries only, so plain copies never get here.
            if (!texts.empty()) {
                out.push_back(SubsetFont(path, bytes, texts, recipeFile_ + " (" + where + ")"));
                continue;
            }
            out.push_back({path, std::move(bytes)});
        }
        return out;
    };
    return plan;
}

Builder::Planned Builder::PlanLevels(const fs::path& folder, const std::string& into,
                                     const std::string& where) const {
    std::vector<fs::path> files = Levels::Find(folder);
    // An empty folder is an error here, as the unit would otherwise succeed and produce no levels.
    if (files.empty()) {
        throw RecipeError(recipeFile_, where + ": no level_N.json files in " + folder.string());
    }
    Planned plan;
    plan.inputs = files;
    plan.produce = [files, into] {
        OutputFiles out;
        for (const fs::path& file : files) {
            const std::string text = ReadBytes(file);
            Levels::Check(text, file.string());
            // The text goes out unchanged after the check, and only the file name follows the
            // prefix, not the folder it was found in.
            out.push_back({into + file.filename().string(), text});
        }
        return out;
    };
    return plan;
}

// The first matching key decides the kind: "font" wins over "copy", either wins over "art" and
// "sounds", and "levels" comes last. The inputs are settled here; produce does the work later, if
// at all.
Builder::Planned Builder::Plan(const nlohmann::json& entry, const std::string& where) const {
    if (!entry.is_object()) {
        throw RecipeError(recipeFile_, where + ": an entry is an object, got " + entry.dump());
    }
    const std::string into = Into(entry, recipeFile_ + " (" + where + ")");
    if (entry.contains("copy") || entry.contains("font")) {
        const bool font = entry.contains("font");
        const fs::path from = EntrySource(entry, font ? "font" : "copy", where);
        const std::vector<fs::path> texts =
            font ? SubsetTexts(entry, where) : std::vector<fs::path>();
        return PlanCopies(from, font, entry.value("suffix", ""), texts, into, where);
    }
    if (entry.contains("art") || entry.contains("sounds")) {
        const bool art = entry.contains("art");
        const fs::path recipe = EntrySource(entry, art ? "art" : "sounds", where);
        Planned plan;
        // The recipe file is the only input, so the key of the unit changes with its bytes, not
        // with anything that the drawing or synthesis code does.
        plan.inputs.push_back(recipe);
        plan.produce = [this, recipe, art, into] {
            // Parsed inside produce: an unchanged recipe is hashed but not parsed again, and a
            // syntax error in it shows when the unit is built, not while planning.
            const nlohmann::json j = ReadJson(recipe);
            return Prefixed(
                art ? Art::Draw(j, recipe.string()) : Sound::Synthesise(j, recipe.string()), into);
        };
        return plan;
    }
    if (entry.contains("levels")) {
        return PlanLevels(EntrySource(entry, "levels", where), into, where);
    }
    throw RecipeError(recipeFile_, where +
                                       ": an entry needs \"copy\", \"font\", \"art\", "
                                       "\"sounds\" or \"levels\": " +
                                       entry.dump());
}

std::vector<fs::path> Builder::SubsetTexts(const nlohmann::json& entry,
                                           const std::string& where) const {
    if (!entry.contains("subset")) {
        return {};
    }
    const nlohmann::json& list = entry["subset"];
    if (!list.is_array() || list.empty()) {
        throw RecipeError(recipeFile_, where + ": \"subset\" is a list of files and folders");
    }
    std::vector<fs::path> paths;
    for (const nlohmann::json& item : list) {
        // The type is tested first, since get would throw the JSON library's own exception for an
        // item that is no string.
        if (!item.is_string() || !fs::exists(Source(item.get<std::string>()))) {
            throw RecipeError(recipeFile_, where + ": \"subset\" names " + item.dump() +
                                               ", which does not exist");
        }
        paths.push_back(Source(item.get<std::string>()));
    }
    std::vector<fs::path> texts = FontSubset::TextFiles(paths);
    // PlanCopies takes an empty list to mean the whole font, so a subset that finds no texts must
    // stop here instead of silently keeping everything.
    if (texts.empty()) {
        throw RecipeError(recipeFile_, where + ": \"subset\" holds no JSON file");
    }
    return texts;
}

// names grows from call to call and ends up holding every bundle, which the dependency and
// configuration checks then use.
Builder::Unit Builder::BundleUnit(const nlohmann::json& bundle, std::set<std::string>& names) {
    if (!bundle.is_object() || !bundle.contains("name") || !bundle["name"].is_string()) {
        throw RecipeError(recipeFile_, "every bundle needs a \"name\": " + bundle.dump());
    }
    const std::string name = bundle["name"].get<std::string>();
    if (!PlainName(name) || name == kManifestBundle) {
        throw RecipeError(recipeFile_, "bundle \"" + name +
                                           "\": a bundle name is a plain file name, not \"" +
                                           kManifestBundle + "\"");
    }
    // Two bundles of one name would share both the unit id and the output file.
    if (!names.insert(name).second) {
        throw RecipeError(recipeFile_, "bundle \"" + name + "\" is listed twice");
    }
    if (!bundle.contains("entries") || !bundle["entries"].is_array() || bundle["entries"].empty()) {
        throw RecipeError(recipeFile_,
                          "bundle \"" + name + "\" needs a non-empty \"entries\" list");
    }
    std::vector<Planned> plans;
    Unit unit;
    unit.id = "bundle:" + name;
    // The whole bundle object counts, so changing its dependencies or the order of its entries
    // builds it again. The order of keys within an object does not matter, as nlohmann::json sorts
    // them.
    unit.recipe = bundle.dump();
    for (const nlohmann::json& entry : bundle["entries"]) {
        plans.push_back(Plan(entry, "bundle \"" + name + "\""));
        unit.inputs.insert(unit.inputs.end(), plans.back().inputs.begin(),
                           plans.back().inputs.end());
    }
    const fs::path file = options_.out / "StreamingAssets" / name;
    unit.build = [this, plans, file, name] {
        OutputFiles all;
        std::map<std::string, std::string> byFileName;  // file name → path, for duplicates
        for (const Planned& plan : plans) {
            for (OutputFile& f : plan.produce()) {
                // Names must be unique across folders: "a/x.png" and "b/x.png" collide as "x.png".
                // For a path without a slash find_last_of gives npos, and npos + 1 wraps to 0,
                // which keeps the whole path.
                const std::string base = f.path.substr(f.path.find_last_of('/') + 1);
                auto [it, added] = byFileName.emplace(base, f.path);
                if (!added) {
                    throw RecipeError(recipeFile_, "bundle \"" + name + "\" would hold " +
                                                       it->second + " and " + f.path +
                                                       ", two assets of one name");
                }
                // Moved only after the duplicate check, whose message still needs f.path.
                all.push_back(std::move(f));
            }
        }
        // Reached once every entry has produced its files, so an entry that throws leaves the
        // bundle of the last run alone.
        ZipWriter::Write(file.string(), all);
        return std::vector<fs::path>{file};
    };
    return unit;
}

// Runs each time, not only when something changed, because the configuration must agree with the
// current set of bundles.
void Builder::CheckAbConfig(const nlohmann::json& recipe, const std::set<std::string>& bundles) {
    if (!recipe.contains("abConfig")) {
        return;
    }
    if (!recipe["abConfig"].is_string()) {
        throw RecipeError(recipeFile_, "\"abConfig\" must be the path of the configuration");
    }
    const fs::path file = Source(recipe["abConfig"].get<std::string>());
    // Added by hand, as Key records only the inputs of units; the depfile would otherwise miss
    // this file.
    read_.insert(file);
    const nlohmann::json config = ReadJson(file);
    const std::string where = file.string();
    auto names = [&](const char* key) {
        if (!config.contains(key) || !config[key].is_array()) {
            throw RecipeError(where, std::string("needs \"") + key + "\", a list of bundle names");
        }
        std::vector<std::string> out;
        for (const nlohmann::json& n : config[key]) {
            if (!n.is_string() || bundles.count(n.get<std::string>()) == 0) {
                throw RecipeError(where, std::string("\"") + key + "\" names " + n.dump() +
                                             ", which is no bundle of " + recipeFile_);
            }
            out.push_back(n.get<std::string>());
        }
        return out;
    };
    if (!config.is_object() || !config.contains("audioAbName") ||
        !config["audioAbName"].is_string()) {
        throw RecipeError(where, "needs \"audioAbName\", the name of the audio bundle");
    }
    const std::vector<std::string> load = names("abNames");
    // Called for its checks alone; the list is not needed.
    names("cacheAbNames");
    auto listed = [&](const std::string& n) {
        return std::find(load.begin(), load.end(), n) != load.end();
    };
    // With "audioAbName" set to "sound", the list must hold "level", "tris" and "sound". Since
    // names has matched each listed name to a bundle, this also proves that the audio bundle
    // exists.
    for (const std::string& needed :
         {std::string("level"), std::string("tris"), config["audioAbName"].get<std::string>()}) {
        if (!listed(needed)) {
            throw RecipeError(where, "\"abNames\" must list \"" + needed + "\"");
        }
    }
    if (listed("toolsassets")) {
        throw RecipeError(where,
                          "\"abNames\" must not list \"toolsassets\": the asset store "
                          "loads it before the list, so the list would never finish");
    }
    // A set drops repeats: "level", "tris", "level" is a list of 3 but a set of 2.
    std::set<std::string> unique(load.begin(), load.end());
    if (unique.size() != load.size()) {
        throw RecipeError(where, "\"abNames\" lists a bundle twice; the list would never finish");
    }
}

// Must be called for up-to-date units too, since it fills read_ on the way. The starting value is
// the standard FNV-1a offset basis.
std::string Builder::Key(const Unit& unit) {
    std::uint64_t hash = Fnv1a(0xcbf29ce484222325ull, kBuilderVersion);
    hash = Fnv1a(hash, unit.recipe);
    for (const fs::path& input : unit.inputs) {
        read_.insert(input);
        // The path counts as well as the bytes, because output names come from it: renaming a file
        // must build the unit again.
        hash = Fnv1a(hash, input.generic_string());
        hash = Fnv1a(hash, ReadBytes(input));
    }
    std::ostringstream out;
    out << std::hex << hash;
    return out.str();
}

// Writes to a neighbour file and renames it, so a failed write does not leave half a file under
// the final name.
void Builder::WriteFile(const fs::path& path, const std::string& bytes) const {
    fs::create_directories(path.parent_path());
    const fs::path temporary = path.string() + ".partial";
    {
        std::ofstream out(temporary, std::ios::binary);
        out << bytes;
        if (!out) {
            throw std::runtime_error("cannot write " + temporary.string());
        }
    }
    // The block above has ended the stream, so its buffer is flushed and the file closed before
    // the rename. The neighbour lies in the same folder, so nothing has to move between file
    // systems.
    fs::rename(temporary, path);
}

void Builder::WriteDepfile() const {
    if (options_.depfile.empty()) {
        return;
    }
    auto escape = [](const std::string& s) {
        std::string out;
        for (char c : s) {
            if (c == ' ' || c == '#' || c == '\\') {
                out += '\\';
            }
            out += c;
        }
        return out;
    };
    std::string text = escape(options_.depfileTarget) + ":";
    // read_ is a sorted set: a file shared by several units appears once, and the order is the
    // same each time.
    for (const fs::path& p : read_) {
        text += " \\\n  " + escape(p.string());
    }
    WriteFile(options_.depfile, text + "\n");
}

// Needs the names of all bundles, so a bundle may depend on one listed after it.
void Builder::CheckDependencies(const nlohmann::ordered_json& manifest,
                                const std::set<std::string>& names) const {
    for (const auto& [name, dependencies] : manifest["bundles"].items()) {
        if (!dependencies.is_array()) {
            throw RecipeError(recipeFile_, "bundle \"" + name + "\": \"dependencies\" is a list");
        }
        for (const auto& d : dependencies) {
            if (!d.is_string() || names.count(d.get<std::string>()) == 0 || d == name) {
                throw RecipeError(recipeFile_, "bundle \"" + name + "\" depends on " + d.dump() +
                                                   ", which is no other bundle");
            }
        }
    }
}

// Has no input files: its key rests on the manifest text alone. The ordered JSON keeps the bundles
// in recipe order, so reordering them also writes a new manifest.
Builder::Unit Builder::ManifestUnit(const nlohmann::ordered_json& manifest) {
    Unit unit;
    unit.id = std::string("bundle:") + kManifestBundle;
    unit.recipe = manifest.dump();
    unit.build = [this, text = manifest.dump(2)] {
        const fs::path file = options_.out / "StreamingAssets" / kManifestBundle;
        ZipWriter::Write(file.string(), {{"AssetBundleManifest.json", text}});
        return std::vector<fs::path>{file};
    };
    return unit;
}

Builder::Unit Builder::FolderUnit(const nlohmann::json& entry, std::size_t index,
                                  const std::string& list, const std::string& folder) {
    // The index serves error messages only and counts from 1 there: index 0 of "web" is "web entry
    // 1".
    Planned plan = Plan(entry, list + " entry " + std::to_string(index + 1));
    Unit unit;
    // The id is the entry's content, not its position, so inserting an entry leaves the stamps of
    // its neighbours valid. An edited entry is a new unit, and RemoveStale clears the files that
    // only the old one wrote.
    unit.id = list + ":" + entry.dump();
    unit.recipe = entry.dump();
    unit.inputs = plan.inputs;
    unit.build = [this, produce = plan.produce, folder] {
        std::vector<fs::path> written;
        for (const OutputFile& f : produce()) {
            const fs::path path = options_.out / folder / f.path;
            WriteFile(path, f.bytes);
            written.push_back(path);
        }
        return written;
    };
    return unit;
}

std::vector<Builder::Unit> Builder::Units(const nlohmann::json& recipe) {
    if (!recipe.is_object() || !recipe.contains("bundles") || !recipe["bundles"].is_array()) {
        throw RecipeError(recipeFile_, "expected {\"bundles\": [...], \"resources\": [...]}");
    }
    std::vector<Unit> units;
    std::set<std::string> names;
    nlohmann::ordered_json manifest;
    manifest["bundles"] = nlohmann::ordered_json::object();
    for (const nlohmann::json& bundle : recipe["bundles"]) {
        // Must come before the manifest line below, which relies on the checks made here that the
        // bundle is an object with a string name.
        units.push_back(BundleUnit(bundle, names));
        manifest["bundles"][bundle["name"].get<std::string>()] =
            bundle.value("dependencies", nlohmann::json::array());
    }
    CheckDependencies(manifest, names);
    CheckAbConfig(recipe, names);
    units.push_back(ManifestUnit(manifest));

    // Built-in resources, and the files of the browser page (its icons) in Web/.
    for (const auto& [list, folder] :
         {std::pair<std::string, std::string>{"resources", "Resources"},
          std::pair<std::string, std::string>{"web", "Web"}}) {
        // A missing list counts as empty.
        const nlohmann::json entries = recipe.value(list, nlohmann::json::array());
        if (!entries.is_array()) {
            throw RecipeError(recipeFile_, "\"" + list + "\" is a list of entries");
        }
        for (std::size_t i = 0; i < entries.size(); ++i) {
            units.push_back(FolderUnit(entries[i], i, list, folder));
        }
    }
    return units;
}

nlohmann::json Builder::ReadStamps() const {
    if (!fs::is_regular_file(options_.stamps)) {
        return nlohmann::json::object();
    }
    nlohmann::json stamps = nlohmann::json::parse(ReadBytes(options_.stamps), nullptr, false);
    // A missing, broken or non-object record is treated as a first run: every unit is built and
    // nothing counts as stale.
    return stamps.is_object() ? stamps : nlohmann::json::object();
}

// last is null for a unit without a record, which is simply not current. Outputs are tested for
// existence, not content; a unit that wrote no files passes on its key alone.
bool Builder::Current(const nlohmann::json& last, const std::string& key) {
    if (!last.is_object() || last.value("key", "") != key || !last.contains("outputs") ||
        !last["outputs"].is_array()) {
        return false;
    }
    return std::all_of(last["outputs"].begin(), last["outputs"].end(), [](const nlohmann::json& o) {
        return o.is_string() && fs::exists(o.get<std::string>());
    });
}

void Builder::RemoveStale(const nlohmann::json& stamps, const nlohmann::json& next) const {
    // Gathered from all units before anything is removed, so a file that has passed from one unit
    // to another survives.
    std::set<std::string> kept;
    for (const auto& [id, record] : next.items()) {
        for (const auto& o : record["outputs"]) {
            kept.insert(o.get<std::string>());
        }
    }
    for (const auto& [id, record] : stamps.items()) {
        if (record.is_object() && record.contains("outputs") && record["outputs"].is_array()) {
            for (const auto& o : record["outputs"]) {
                // Only files below the output folder, whatever the record says.
                if (o.is_string() && kept.count(o.get<std::string>()) == 0 &&
                    o.get<std::string>().rfind(options_.out.string() + "/", 0) == 0) {
                    fs::remove(o.get<std::string>());
                }
            }
        }
    }
}

Builder::Summary Builder::Run() {
    // The recipe is a dependency of the whole run but no input of a unit. Each unit hashes just
    // its own part, so editing one bundle leaves the others current.
    read_.insert(recipeFile_);
    std::vector<Unit> units = Units(ReadJson(recipeFile_));
    // The record of the last run: per unit its key and the files it wrote.
    const nlohmann::json stamps = ReadStamps();
    nlohmann::json next = nlohmann::json::object();
    Summary summary;
    for (Unit& unit : units) {
        ++summary.units;
        const std::string key = Key(unit);
        // The two branches differ in kind, so the result is a temporary copy, which the const
        // reference keeps alive to the end of the loop body.
        const nlohmann::json& last = stamps.contains(unit.id) ? stamps[unit.id] : nlohmann::json();
        if (Current(last, key)) {
            // The old record must be carried over: RemoveStale deletes recorded files that next
            // does not list, and the next run compares against it.
            next[unit.id] = last;
            continue;
        }
        ++summary.rebuilt;
        nlohmann::json outputs = nlohmann::json::array();
        for (const fs::path& p : unit.build()) {
            outputs.push_back(p.string());
        }
        next[unit.id] = {{"key", key}, {"outputs", outputs}};
    }
    // Files written by units that are gone or that no longer make them.
    RemoveStale(stamps, next);
    if (!options_.stamps.empty()) {
        // Saved only after all builds have succeeded. If one throws, the old stamps stay, and
        // units whose key differs from them are built again next time.
        WriteFile(options_.stamps, next.dump(1));
    }
    WriteDepfile();
    return summary;
}

}  // namespace ContentBuilder
