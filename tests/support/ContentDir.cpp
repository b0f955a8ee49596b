/*
 * Points the process-wide application settings at a temporary folder and puts default settings
 * back at the end, clearing the resource cache at both changes.
 */
#include "support/ContentDir.h"

#include "engine/assets/Resources.h"

namespace Testing {

ContentDir::ContentDir(Engine::RuntimePlatform platform) {
    Engine::Application::Settings settings;
    settings.contentPath = dir_.str();
    settings.platform = platform;
    Engine::Application::Configure(settings);
    // Resources cached under the earlier settings could otherwise answer for names that this
    // folder holds too.
    Engine::Resources::ClearCache();
}

ContentDir::~ContentDir() {
    Engine::Application::Configure({});
    Engine::Resources::ClearCache();
}

std::string ContentDir::Bundle(const std::string& name, const std::string& bytes) const {
    return dir_.Write("StreamingAssets/" + name, bytes).string();
}

std::string ContentDir::Bundle(const std::string& name, const ZipBuilder& zip) const {
    return Bundle(name, zip.Bytes());
}

std::string ContentDir::Resource(const std::string& relative, const std::string& text) const {
    return dir_.Write("Resources/" + relative, text).string();
}

}  // namespace Testing
