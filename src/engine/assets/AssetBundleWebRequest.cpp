/*
 * Reads a bundle from local disk as a background job and publishes the outcome through the base
 * operation. Get queues Fetch on the current loader; Fetch resolves the URL, reads the bytes,
 * opens the archive and calls Complete last. bundle_ and error_ are plain fields, so that final
 * release store is what lets a thread that sees isDone read them.
 */
#include "engine/assets/AssetBundleWebRequest.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/assets/AssetBundle.h"
#include "engine/assets/AssetLoadWorker.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

std::optional<std::string> AssetBundleWebRequest::LocalPath(const std::string& url) {
    const std::size_t scheme = url.find("://");
    if (scheme == std::string::npos) {
        return url;
    }
    if (url.compare(0, scheme, "file") != 0) {
        return std::nullopt;
    }
    std::string rest = url.substr(scheme + 3);
    // "file://localhost/path" names the same file as "file:///path".
    if (rest.rfind("localhost/", 0) == 0) {
        // Nine characters go and the slash stays: "localhost/a" becomes "/a".
        rest.erase(0, 9);
    }
    std::string path;
    for (std::size_t i = 0; i < rest.size(); ++i) {
        // A percent sign without two hex digits after it is kept as it stands; %2F gives 2 * 16 +
        // 15 = 47, a slash.
        if (rest[i] == '%' && i + 2 < rest.size() && HexValue(rest[i + 1]) >= 0 &&
            HexValue(rest[i + 2]) >= 0) {
            path += static_cast<char>(HexValue(rest[i + 1]) * 16 + HexValue(rest[i + 2]));
            i += 2;
        } else {
            path += rest[i];
        }
    }
    return path;
}

std::shared_ptr<AssetBundleWebRequest> AssetBundleWebRequest::Get(const std::string& url) {
    auto request = std::make_shared<AssetBundleWebRequest>(url);
    // The job holds a shared pointer, so the request lives until Fetch ends even when the caller
    // drops it.
    AssetLoadWorker::Current().Enqueue([request] { request->Fetch(); });
    return request;
}

void AssetBundleWebRequest::Fetch() {
    const std::optional<std::string> path = LocalPath(url_);
    if (!path) {
        error_ = "only file:// URLs and paths can be fetched";
    } else {
        std::error_code ec;
        std::ifstream in;
        if (std::filesystem::is_regular_file(*path, ec)) {
            in.open(*path, std::ios::binary);
        }
        std::ostringstream bytes;
        // Streaming an empty buffer sets the fail bit, so the peek is what lets an empty file
        // count as read.
        if (in.is_open() &&
            (in.peek() == std::ifstream::traits_type::eof() || bytes << in.rdbuf())) {
            downloadProgress_.store(1.0f, std::memory_order_release);
            try {
                bundle_ = AssetBundle::LoadFromMemory(bytes.str(), *path);
            } catch (const std::exception& e) {
                // error_ stays empty here: the fetch worked and only the bundle is missing.
                Log::Error("Asset bundle " + *path + " cannot be opened: " + e.what());
            }
        } else {
            error_ = "no readable file at " + *path;
        }
    }
    if (!error_.empty()) {
        Log::Error("Web request for \"" + url_ + "\" failed: " + error_);
    }
    Complete();
}

}  // namespace Engine
