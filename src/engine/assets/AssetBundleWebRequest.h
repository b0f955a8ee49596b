#pragma once

#include <atomic>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/AsyncOperation.h"
#include "engine/assets/fwd.h"

namespace Engine {

// Fetches a bundle from a URL or a path on the loader thread. There is no network: "file://"
// URLs and plain paths are read from disk; any other scheme fails with one error line. The
// download progress is 1 once the whole file was read and 0 when the fetch failed; the bundle
// is none when the file was fetched but is no readable archive.
class AssetBundleWebRequest : public AsyncOperation {
public:
    static std::shared_ptr<AssetBundleWebRequest> Get(const std::string& url);

    const std::string& url() const { return url_; }
    float downloadProgress() const { return downloadProgress_.load(std::memory_order_acquire); }
    std::shared_ptr<AssetBundle> assetBundle() const { return isDone() ? bundle_ : nullptr; }
    // Why the fetch failed; empty while running and after a fetch that worked.
    std::string error() const { return isDone() ? error_ : std::string(); }

    // The local path a URL names ("file:///a/b%20c" → "/a/b c"), or none for other schemes.
    static std::optional<std::string> LocalPath(const std::string& url);

    explicit AssetBundleWebRequest(std::string url) : url_(std::move(url)) {}

private:
    void Fetch();

    std::string url_;
    std::atomic<float> downloadProgress_{0.0f};
    std::shared_ptr<AssetBundle> bundle_;
    std::string error_;
};

}  // namespace Engine
