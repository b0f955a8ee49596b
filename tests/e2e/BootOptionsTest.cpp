/*
 * Checks the option that ends a run at a given scene, once with the first scene and once with a
 * name the build does not have. The executable is judged by its exit code, its error text and its
 * summary.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/Process.h"
#include "support/TempDir.h"

namespace {

using Testing::FacetsExecutable;
using Testing::RunProcess;

nlohmann::json Summary(const Testing::ProcessResult& r) {
    return nlohmann::json::parse(r.out, nullptr, false);
}

TEST(BootOptions, QuitOnSceneEndsTheRunAfterTheFirstFrameOfThatScene) {
    Testing::TempDir data;
    const auto r = RunProcess(FacetsExecutable(), {"--headless", "--frames", "600", "--data",
                                                   data.str(), "--quit-on-scene", "PreloadScene"});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    const auto summary = Summary(r);
    // The run begins in PreloadScene, so the condition holds at once and exactly one frame is
    // counted, far below the limit of 600.
    EXPECT_EQ(summary["frames"], 1);
    EXPECT_EQ(summary["scene"], "PreloadScene");
    EXPECT_EQ(summary["wins"], 0);
}

TEST(BootOptions, ASceneThatIsNotInTheBuildExitsWithTwo) {
    const auto r = RunProcess(FacetsExecutable(), {"--headless", "--quit-on-scene", "Nowhere"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--quit-on-scene: \"Nowhere\" is not a scene of the build"),
              std::string::npos)
        << r.err;
    EXPECT_TRUE(r.out.empty()) << r.out;
}

}  // namespace
