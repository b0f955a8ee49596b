#pragma once

#include <string>

#include "engine/core/Application.h"
#include "support/TempDir.h"
#include "support/ZipBuilder.h"

namespace Testing {

// A content folder for one test: the application reads StreamingAssets/ and Resources/ from
// it while the object lives.
class ContentDir {
public:
    explicit ContentDir(Engine::RuntimePlatform platform = Engine::RuntimePlatform::LinuxPlayer);
    ~ContentDir();

    const TempDir& dir() const { return dir_; }
    std::string streamingAssets() const { return dir_.str() + "/StreamingAssets"; }
    // Writes a bundle file into StreamingAssets/ and returns its path.
    std::string Bundle(const std::string& name, const std::string& bytes) const;
    std::string Bundle(const std::string& name, const ZipBuilder& zip) const;
    // Writes a file below Resources/.
    std::string Resource(const std::string& relative, const std::string& text) const;

private:
    TempDir dir_;
};

}  // namespace Testing
