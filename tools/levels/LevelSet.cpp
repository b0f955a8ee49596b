/*
 * Gathers level texts from a folder or a zip archive into one list sorted by level number. Read
 * empties the list, picks the source by whether the path is a folder, and sorts only once
 * everything has been read. Both routes use IsLevelEntry to choose entries and AssetNameOf with
 * NumberOf to label them. The first entry that cannot be read ends the run with a reason, and the
 * list may then hold the entries read before it.
 */
#include "levels/LevelSet.h"

#include <zip.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Game {

namespace {

bool IsLevelEntry(const std::string& path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    return (ext == ".json" || ext == ".txt") && LevelSet::NumberOf(LevelSet::AssetNameOf(path)) > 0;
}

// Appends the archive's level entries in archive order; Read sorts them afterwards. A path that
// does not exist also ends up here, hence the wording of the first error.
bool ReadBundle(const std::string& path, std::vector<LevelText>& levels, std::string& error) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        zip_error_t e;
        zip_error_init_with_code(&e, code);
        error = path + ": not a folder or a readable bundle (" + zip_error_strerror(&e) + ")";
        zip_error_fini(&e);
        return false;
    }
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    bool ok = true;
    for (zip_int64_t i = 0; i < count && ok; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        zip_stat_t stat;
        if (!name || !IsLevelEntry(name) ||
            zip_stat_index(archive, static_cast<zip_uint64_t>(i), 0, &stat) != 0) {
            continue;
        }
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!file) {
            error = path + ": cannot open entry " + name;
            ok = false;
            break;
        }
        std::string text(static_cast<std::size_t>(stat.size), '\0');
        const zip_int64_t read = zip_fread(file, text.data(), stat.size);
        zip_fclose(file);
        // A short or failed read (-1) must not pass as a complete level.
        if (read != static_cast<zip_int64_t>(stat.size)) {
            error = path + ": cannot read entry " + name;
            ok = false;
            break;
        }
        const std::string asset = LevelSet::AssetNameOf(name);
        levels.push_back({LevelSet::NumberOf(asset), asset, std::move(text)});
    }
    // Closes the archive without writing to it. The failures above break out of the loop instead
    // of returning, so that they reach this call.
    zip_discard(archive);
    return ok;
}

}  // namespace

// Cuts at the first dot of the file name, so "a.b/level_12.x.json" gives "level_12"; dots in
// folder names do not count.
std::string LevelSet::AssetNameOf(const std::string& path) {
    const std::string file = std::filesystem::path(path).filename().string();
    const std::size_t dot = file.find('.');
    return dot == std::string::npos ? file : file.substr(0, dot);
}

// Accepts one to six digits without a leading zero, so n stays at or below 999999 and cannot
// overflow an int. "level_012" and "level_12b" both give 0.
int LevelSet::NumberOf(const std::string& assetName) {
    const std::string prefix = "level_";
    if (assetName.rfind(prefix, 0) != 0 || assetName.size() == prefix.size() ||
        assetName.size() > prefix.size() + 6 || assetName[prefix.size()] == '0') {
        return 0;
    }
    int n = 0;
    for (std::size_t i = prefix.size(); i < assetName.size(); ++i) {
        if (assetName[i] < '0' || assetName[i] > '9') {
            return 0;
        }
        n = n * 10 + (assetName[i] - '0');
    }
    return n;
}

bool LevelSet::Read(const std::string& path, std::vector<LevelText>& levels, std::string& error) {
    levels.clear();
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
        for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
            if (!entry.is_regular_file() || !IsLevelEntry(entry.path().string())) {
                continue;
            }
            std::ifstream in(entry.path(), std::ios::binary);
            std::ostringstream text;
            text << in.rdbuf();
            // A failed open shows up here. An empty file sets only the fail state of text, so it
            // is kept as an empty level text.
            if (!in) {
                error = entry.path().string() + ": cannot be read";
                return false;
            }
            const std::string asset = AssetNameOf(entry.path().string());
            levels.push_back({NumberOf(asset), asset, text.str()});
        }
        // If the folder cannot be opened, the iterator starts at its end, the loop is skipped and
        // ec holds the reason.
        if (ec) {
            error = path + ": " + ec.message();
            return false;
        }
    } else if (!ReadBundle(path, levels, error)) {
        return false;
    }
    std::sort(levels.begin(), levels.end(),
              [](const LevelText& a, const LevelText& b) { return a.number < b.number; });
    return true;
}

}  // namespace Game
