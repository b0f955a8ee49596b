/*
 * Opens zip archives with libzip, from a file or from memory, and turns their entries into shared
 * assets on demand. Both ways in end in Open, which builds the entry table once; LoadAsset then
 * searches that table, reads the entry through ReadEntry and has AssetFormats decode it. The table
 * does not change afterwards, so an entry's position serves as its key in the path, loaded and
 * broken records. The methods that use an opened bundle's archive lock the mutex, while ReadEntry
 * and Decode expect their caller to hold it. A null archive pointer marks the bundle as unloaded.
 */
#include "engine/assets/AssetBundle.h"

#include <zip.h>

#include <fmt/format.h>
#include <algorithm>
#include <cctype>
#include <filesystem>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetBundleCreateRequest.h"
#include "engine/assets/AssetBundleManifest.h"
#include "engine/assets/AssetFormats.h"
#include "engine/assets/AssetLoadWorker.h"
#include "engine/assets/AssetSource.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace Engine {

// Owns the libzip handle together with the memory it reads from. The buffer source neither copies
// nor takes over the bytes, so they must outlive the handle; the destructor body runs before the
// members are destroyed, which gives that order.
struct AssetBundle::Archive {
    zip_t* zip = nullptr;
    std::string bytes;  // the archive itself, for bundles opened from memory

    ~Archive() {
        if (zip) {
            zip_discard(zip);
        }
    }
};

namespace {

std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

std::string ZipErrorText(zip_error_t& error) {
    // Copied before zip_error_fini, since the text belongs to the error object.
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// An entry path that, extracted, would land outside its folder. Entries are never extracted,
// but a bundle that holds one was not made by the content builder and is not trusted.
bool UnsafeEntryPath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string::npos ||
        path.find(':') != std::string::npos) {
        return true;
    }
    std::size_t start = 0;
    // Compares whole segments: "a/../b" is caught at its second one, while "a..b/c" passes. The
    // last segment has no slash after it, so it ends at the path's size.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.compare(start, end - start, "..") == 0) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

std::string MiB(std::uint64_t bytes) {
    return fmt::format("{:.1f} MiB", static_cast<double>(bytes) / (1024.0 * 1024.0));
}

}  // namespace

AssetBundle::AssetBundle(std::string name, std::unique_ptr<Archive> archive)
    : name_(std::move(name)), archive_(std::move(archive)) {}

// Defaulted here, where Archive is a complete type, because unique_ptr needs that to delete it.
AssetBundle::~AssetBundle() = default;

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        return nullptr;
    }
    if (!std::filesystem::is_regular_file(path, ec)) {
        Log::Error("Asset bundle " + path + " cannot be opened: not a file");
        return nullptr;
    }
    // When the size cannot be read, file_size returns the largest value rather than 0, so the file
    // still goes on to libzip.
    if (std::filesystem::file_size(path, ec) == 0) {
        Log::Error("Asset bundle " + path + " cannot be opened: the file is empty");
        return nullptr;
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, &error);
    if (!source) {
        Log::Error("Asset bundle " + path + " cannot be opened: " + ZipErrorText(error));
        return nullptr;
    }
    zip_t* zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!zip) {
        // Only a successful open takes over the source; after a failure it still has to be freed
        // here.
        zip_source_free(source);
        Log::Error("Asset bundle " + path +
                   " is not a readable zip archive: " + ZipErrorText(error));
        return nullptr;
    }
    zip_error_fini(&error);
    auto archive = std::make_unique<Archive>();
    archive->zip = zip;
    return Open(std::move(archive), std::filesystem::path(path).filename().string());
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromMemory(std::string bytes,
                                                         const std::string& label) {
    if (bytes.empty()) {
        Log::Error("Asset bundle " + label + " cannot be opened: it is empty");
        return nullptr;
    }
    auto archive = std::make_unique<Archive>();
    // Moved into its final place before its address is taken. The Archive stays at one heap
    // address while its owner changes, so the pointer given to libzip remains valid.
    archive->bytes = std::move(bytes);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source =
        zip_source_buffer_create(archive->bytes.data(), archive->bytes.size(), 0, &error);
    if (!source) {
        Log::Error("Asset bundle " + label + " cannot be opened: " + ZipErrorText(error));
        return nullptr;
    }
    archive->zip = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive->zip) {
        zip_source_free(source);
        Log::Error("Asset bundle " + label +
                   " is not a readable zip archive: " + ZipErrorText(error));
        return nullptr;
    }
    zip_error_fini(&error);
    return Open(std::move(archive), std::filesystem::path(label).filename().string());
}

std::shared_ptr<AssetBundle> AssetBundle::Open(std::unique_ptr<Archive> archive,
                                               const std::string& name) {
    std::shared_ptr<AssetBundle> bundle(new AssetBundle(name, std::move(archive)));
    // Runs without the lock, as nobody else holds the bundle yet.
    bundle->IndexEntries();
    return bundle;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path) {
    auto request = std::make_shared<AssetBundleCreateRequest>();
    AssetLoadWorker::Current().Enqueue([request, path] {
        std::shared_ptr<AssetBundle> bundle;
        // An exception becomes an empty result, so that the request still completes and a routine
        // waiting for it can go on.
        try {
            bundle = LoadFromFile(path);
        } catch (const std::exception& e) {
            Log::Error("Asset bundle " + path + " cannot be opened: " + e.what());
        }
        request->Finish(std::move(bundle));
    });
    return request;
}

// Two dots are refused anywhere in the name, so "a..b" fails too. A zero byte is refused because a
// C string would end there and name another file.
std::optional<std::string> AssetBundle::StreamingAssetsFile(const std::string& bundleName) {
    if (bundleName.empty() || bundleName == "." || bundleName == ".." ||
        bundleName.find_first_of("/\\") != std::string::npos ||
        bundleName.find("..") != std::string::npos || bundleName.find('\0') != std::string::npos) {
        Log::Error("Asset bundle name \"" + bundleName +
                   "\" is refused: a bundle name is a plain file name in the streaming-assets "
                   "folder, without path separators or \"..\"");
        return std::nullopt;
    }
    return Application::streamingAssetsPath() + "/" + bundleName;
}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromStreamingAssets(const std::string& bundleName) {
    const std::optional<std::string> file = StreamingAssetsFile(bundleName);
    return file ? LoadFromFile(*file) : nullptr;
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromStreamingAssetsAsync(
    const std::string& bundleName) {
    const std::optional<std::string> file = StreamingAssetsFile(bundleName);
    if (!file) {
        // Already finished, so callers can treat a refused name like a file that could not be
        // opened.
        auto refused = std::make_shared<AssetBundleCreateRequest>();
        refused->Finish(nullptr);
        return refused;
    }
    return LoadFromFileAsync(*file);
}

// Fills entries_ and byPath_ in archive order. Files of no known kind and the second of two
// same-named assets are kept but not listed: LoadAsset passes over them, while a companion lookup
// by path can still find them.
void AssetBundle::IndexEntries() {
    zip_t* zip = archive_->zip;
    const zip_int64_t count = zip_get_num_entries(zip, 0);
    // Assets already seen, by kind and lower-case name, to report a second one of the same.
    std::map<std::pair<std::string, std::string>, std::size_t> seen;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(zip, static_cast<zip_uint64_t>(i), 0, &st) != 0 || !st.name ||
            !(st.valid & ZIP_STAT_SIZE)) {
            Log::Error(fmt::format("Asset bundle {}: entry {} cannot be read: {}", name_, i,
                                   zip_strerror(zip)));
            continue;
        }
        Entry entry;
        entry.index = static_cast<std::uint64_t>(i);
        entry.path = st.name;
        entry.size = st.size;
        if (!entry.path.empty() && entry.path.back() == '/') {
            continue;  // a folder
        }
        if (UnsafeEntryPath(entry.path)) {
            Log::Error("Asset bundle " + name_ + ": entry \"" + entry.path +
                       "\" has a path that leaves the archive's folder; it is left out");
            continue;
        }
        // Without a slash find_last_of gives npos, and npos + 1 wraps to 0, so the whole path is
        // taken.
        const std::string base = entry.path.substr(entry.path.find_last_of('/') + 1);
        if (base == kManifestEntry) {
            entry.kind = AssetBundleManifest::kAssetKind;
            entry.name = "AssetBundleManifest";
        } else if (const auto match = AssetFormats::Classify(entry.path)) {
            entry.kind = match->kind;
            entry.name = match->assetName;
        }
        entry.lowName = Lower(entry.name);
        entry.listed = !entry.kind.empty() && !entry.name.empty();
        if (entry.listed) {
            // entries_.size() is the position this entry is about to get. The kind is part of the
            // key, so a text and a sprite may share a name.
            const auto [it, added] =
                seen.emplace(std::make_pair(entry.kind, entry.lowName), entries_.size());
            if (!added) {
                Log::Error("Asset bundle " + name_ + " holds two " + entry.kind +
                           " assets named \"" + entry.name + "\" (" + entries_[it->second].path +
                           " and " + entry.path + "); the first one is used");
                entry.listed = false;
            }
        }
        byPath_.emplace(Lower(entry.path), entries_.size());
        entries_.push_back(std::move(entry));
    }
}

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::lock_guard lock(mutex_);
    std::vector<std::string> names;
    if (!archive_) {
        return names;
    }
    for (const Entry& e : entries_) {
        if (e.listed) {
            names.push_back(Lower(e.path));
        }
    }
    return names;
}

// Looks only at the table, so true does not promise that the entry can be decoded. After Unload
// the answer is false, although the table is still there.
bool AssetBundle::Contains(const std::string& assetName) const {
    std::lock_guard lock(mutex_);
    const std::string low = Lower(assetName);
    return archive_ && std::any_of(entries_.begin(), entries_.end(),
                                   [&](const Entry& e) { return e.listed && e.lowName == low; });
}

bool AssetBundle::unloaded() const {
    std::lock_guard lock(mutex_);
    return !archive_;
}

// Needs the lock held and the archive open. Gives the complete bytes, or none with the reason in
// error; reporting it is left to the caller.
std::optional<std::string> AssetBundle::ReadEntry(const Entry& entry, std::string& error) {
    // Checked before the buffer is allocated, since its size comes from the archive's own
    // directory.
    if (entry.size > kMaxEntryBytes) {
        error =
            "it is " + MiB(entry.size) + " uncompressed, over the limit of " + MiB(kMaxEntryBytes);
        return std::nullopt;
    }
    zip_file_t* file = zip_fopen_index(archive_->zip, entry.index, 0);
    if (!file) {
        error = zip_strerror(archive_->zip);
        return std::nullopt;
    }
    std::string bytes(static_cast<std::size_t>(entry.size), '\0');
    std::size_t filled = 0;
    // zip_fread may give less than asked for, so it is called until the buffer is full. An early
    // end leaves filled short, which the size check below turns into an error.
    while (filled < bytes.size()) {
        const zip_int64_t n = zip_fread(file, bytes.data() + filled, bytes.size() - filled);
        if (n < 0) {
            error = zip_file_strerror(file);
            zip_fclose(file);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        filled += static_cast<std::size_t>(n);
    }
    // One byte more than the directory promised means the directory lies about the size.
    char extra = 0;
    // Reading on also takes libzip to the end of the data, where it compares the checksum. After a
    // short read the entry has already failed, so the extra read is skipped.
    const zip_int64_t more = filled == bytes.size() ? zip_fread(file, &extra, 1) : 0;
    if (more < 0) {
        error = zip_file_strerror(file);
        zip_fclose(file);
        return std::nullopt;
    }
    // Closed before the checks, so that the error returns below leave no open file behind.
    const int closed = zip_fclose(file);
    if (filled != bytes.size() || more > 0) {
        error = "its data does not match the size the archive gives";
        return std::nullopt;
    }
    if (closed != 0) {
        error = zip_error_strerror(zip_get_error(archive_->zip));
        return std::nullopt;
    }
    return bytes;
}

// The companion function refers to this bundle and to entry, so it must not be kept beyond the
// decoding call.
std::shared_ptr<Asset> AssetBundle::Decode(const Entry& entry) {
    std::string error;
    std::optional<std::string> bytes = ReadEntry(entry, error);
    if (!bytes) {
        Log::Error("Asset bundle " + name_ + ": entry " + entry.path + " cannot be read: " + error);
        return nullptr;
    }
    AssetSource source;
    source.name = entry.name;
    source.path = name_ + "/" + entry.path;
    source.bytes = std::move(*bytes);
    // Companions are read at once, under the lock held by LoadAsset.
    source.companion = [this, &entry](const std::string& suffix) -> std::optional<std::string> {
        // The suffix goes after the full path: "ui/coin.png" with ".meta" looks for
        // "ui/coin.png.meta". A missing and an unreadable companion both give none, without a
        // message.
        auto it = byPath_.find(Lower(entry.path + suffix));
        if (it == byPath_.end()) {
            return std::nullopt;
        }
        std::string ignored;
        return ReadEntry(entries_[it->second], ignored);
    };
    std::shared_ptr<Asset> asset = AssetFormats::Decode(entry.kind, source, error);
    if (!asset) {
        Log::Error("Asset bundle " + name_ + ": entry " + entry.path +
                   " cannot be decoded: " + error);
        return nullptr;
    }
    asset->SetName(entry.name);
    return asset;
}

// The first listed match in archive order ends the search, even when it cannot be decoded. The
// lock is held through the decoding, so two threads asking for the same asset cannot decode it
// twice at once.
std::shared_ptr<Asset> AssetBundle::LoadAsset(const std::string& assetName,
                                              const std::string& kind) {
    std::lock_guard lock(mutex_);
    if (!archive_) {
        Log::Error("Asset bundle " + name_ + " has been unloaded; \"" + assetName +
                   "\" cannot be taken out of it");
        return nullptr;
    }
    const std::string low = Lower(assetName);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Entry& e = entries_[i];
        if (!e.listed || e.lowName != low || (!kind.empty() && e.kind != kind)) {
            continue;
        }
        // Only a weak reference is kept: once the last holder lets go of the asset, the next call
        // decodes it afresh.
        if (std::shared_ptr<Asset> kept = loaded_[i].lock()) {
            return kept;
        }
        if (broken_.count(i) != 0) {
            return nullptr;
        }
        std::shared_ptr<Asset> asset = Decode(e);
        if (asset) {
            loaded_[i] = asset;
        } else {
            broken_.insert(i);
        }
        return asset;
    }
    return nullptr;
}

// After Unload(false) the record of handed-out assets is gone, so a later Unload(true) has nothing
// left to mark. The entry table stays; dropping the archive is what makes later lookups fail.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    std::lock_guard lock(mutex_);
    if (unloadAllLoadedObjects) {
        for (auto& [index, weak] : loaded_) {
            if (std::shared_ptr<Asset> asset = weak.lock()) {
                asset->MarkDestroyed();
            }
        }
    }
    loaded_.clear();
    archive_.reset();
}

}  // namespace Engine
