/*
 * Writes files below a temporary content folder and checks that Resources::ReadFile returns their
 * exact bytes, or nullopt when the path names no readable file inside Resources.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/assets/Resources.h"
#include "engine/core/Application.h"
#include "support/TempDir.h"

namespace {

using Engine::Resources;

// A content folder with a few files below Resources/, set as the run's for the test.
class ResourceFiles : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Settings settings;
        settings.contentPath = dir.str();
        Engine::Application::Configure(settings);
    }
    // The settings outlive a test, so the defaults are put back before the folder goes away.
    void TearDown() override { Engine::Application::Configure({}); }
    Testing::TempDir dir;
};

TEST_F(ResourceFiles, AFileIsReadWholeByteForByteAndAnythingElseIsNone) {
    // The explicit length keeps the bytes after the embedded zero, where a plain C string would
    // end.
    const std::string binary("PNG\0\r\n\x1a\n\xff end", 13);
    const std::string large(300000, 'x');
    dir.Write("Resources/ui/pic.bin", binary);
    dir.Write("Resources/empty.txt", "");
    dir.Write("Resources/Scenes/big.json", large);
    std::filesystem::create_directories(dir.path() / "Resources/folder.json");

    EXPECT_EQ(Resources::ReadFile("ui/pic.bin"), binary);
    EXPECT_EQ(Resources::ReadFile("empty.txt"), std::string());
    EXPECT_EQ(Resources::ReadFile("Scenes/big.json"), large);
    // The last path leads to a file that exists, so it is refused for leaving the folder.
    for (const char* none : {"missing.txt", "folder.json", "../Resources/empty.txt"}) {
        SCOPED_TRACE(none);
        EXPECT_EQ(Resources::ReadFile(none), std::nullopt);
    }
}

}  // namespace
