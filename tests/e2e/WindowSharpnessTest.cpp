#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Color.h"
#include "engine/render/Texture2D.h"
#include "support/Files.h"
#include "support/Process.h"
#include "support/TempDir.h"

// A window draws at its own pixel size: under an X server in memory (Xvfb), a 1080 x 2400
// window shows the cover's logo as sharp as a headless 1080 x 2400 screenshot does, where a
// frame drawn smaller and scaled up would blur it. Runs when xvfb-run is installed (./test
// installs it).

namespace {

namespace fs = std::filesystem;

struct Box {
    int x, y, w, h;  // pixels from the top-left
};

std::shared_ptr<Engine::Texture2D> ReadPng(const fs::path& path) {
    std::string error;
    auto png = Engine::Texture2D::Decode(Testing::Files::Read(path), error);
    EXPECT_TRUE(png) << path << ": " << error;
    return png;
}

float Luma(const Engine::Texture2D& t, int x, int yFromTop) {
    const Engine::Color c = t.GetPixel(x, t.height() - 1 - yFromTop);
    return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

// The mean square of the steps in brightness between neighbouring pixels inside the box: an
// edge taken in one step counts fully, the same edge smeared over two steps half as much.
float Sharpness(const Engine::Texture2D& t, const Box& b) {
    double sum = 0.0;
    int n = 0;
    for (int y = b.y; y < b.y + b.h; ++y) {
        for (int x = b.x; x + 1 < b.x + b.w; ++x) {
            const double step = Luma(t, x + 1, y) - Luma(t, x, y);
            sum += step * step;
            ++n;
        }
    }
    return n > 0 ? static_cast<float>(sum / n) : 0.0f;
}

// The picture scaled by the factor with bilinear filtering, as a window's renderer shows a
// frame of another size.
std::shared_ptr<Engine::Texture2D> Scaled(const Engine::Texture2D& t, float factor) {
    const int w = static_cast<int>(t.width() * factor);
    const int h = static_cast<int>(t.height() * factor);
    auto out = std::make_shared<Engine::Texture2D>(w, h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float sx = std::clamp((x + 0.5f) / factor - 0.5f, 0.0f, t.width() - 1.001f);
            const float sy = std::clamp((y + 0.5f) / factor - 0.5f, 0.0f, t.height() - 1.001f);
            const int x0 = static_cast<int>(sx);
            const int y0 = static_cast<int>(sy);
            const float fx = sx - x0;
            const float fy = sy - y0;
            auto at = [&](int px, int py) { return t.GetPixel(px, py); };
            auto mix = [](Engine::Color a, Engine::Color b, float f) {
                return Engine::Color(a.r + (b.r - a.r) * f, a.g + (b.g - a.g) * f,
                                     a.b + (b.b - a.b) * f, 1.0f);
            };
            out->SetPixel(x, y,
                          mix(mix(at(x0, y0), at(x0 + 1, y0), fx),
                              mix(at(x0, y0 + 1), at(x0 + 1, y0 + 1), fx), fy));
        }
    }
    return out;
}

TEST(WindowSharpness, AWindowUnderXvfbShowsTextAsSharpAsAHeadlessScreenshot) {
    if (!fs::exists(fs::path(FACETS_BUILD_DIR) / "StreamingAssets" / "Linux")) {
        GTEST_SKIP() << "this build makes no content";
    }
    if (!fs::exists("/usr/bin/xvfb-run")) {
        GTEST_SKIP() << "xvfb-run is not installed";
    }
    Testing::TempDir dir;
    // Windowed runs load on the loader thread and go in real time: frame 240 is well into
    // the cover. The X11 and D-Bus libraries SDL opens keep some memory to the end of the
    // process, which a leak check would take for ours.
    const fs::path window = dir.path() / "window.png";
    const auto shown = Testing::RunProcess(
        "/usr/bin/xvfb-run",
        {"-a", "-s", "-screen 0 1280x2600x24", "/usr/bin/env", "SDL_VIDEODRIVER=x11",
         "SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=detect_leaks=0:abort_on_error=1",
         Testing::FacetsExecutable(), "--screen", "1080x2400", "--frames", "241", "--data",
         (dir.path() / "w").string(), "--lang", "en_US", "--screenshot", "240:" + window.string()});
    ASSERT_EQ(shown.exitCode, 0) << shown.err;
    ASSERT_EQ(nlohmann::json::parse(shown.out, nullptr, false)["scene"], "CoverScene") << shown.err;

    const fs::path headless = dir.path() / "headless.png";
    const fs::path small = dir.path() / "small.png";
    // The same cover headless at the window's size, with its layout, and at two thirds of it.
    dir.Write("layout.jsonl", fmt::format(R"({{"frame": 130, "layout": "{}"}})",
                                          (dir.path() / "layout.json").string()));
    for (const auto& [size, shot] :
         {std::pair{"1080x2400", headless}, std::pair{"720x1600", small}}) {
        std::vector<std::string> args = {"--headless",
                                         "--screen",
                                         size,
                                         "--frames",
                                         "131",
                                         "--data",
                                         (dir.path() / size).string(),
                                         "--lang",
                                         "en_US",
                                         "--screenshot",
                                         "130:" + shot.string()};
        if (shot == headless) {
            args.insert(args.end(), {"--script", (dir.path() / "layout.jsonl").string()});
        }
        const auto r = Testing::RunProcess(Testing::FacetsExecutable(), args);
        ASSERT_EQ(r.exitCode, 0) << r.err;
    }

    const auto fromWindow = ReadPng(window);
    const auto fromHeadless = ReadPng(headless);
    ASSERT_TRUE(fromWindow && fromHeadless);
    ASSERT_EQ(fromWindow->width(), 1080) << "the window's drawable size is the screen";
    ASSERT_EQ(fromWindow->height(), 2400);

    // The logo's glyphs, where the headless 1080 x 2400 run drew them.
    Box logo{};
    const nlohmann::json layout =
        nlohmann::json::parse(Testing::Files::Read(dir.path() / "layout.json"));
    for (const nlohmann::json& t : layout["texts"]) {
        if (t["path"] == "Canvas/EngLogo") {
            const auto& ink = t["ink"];
            logo = {ink[0].get<int>(), ink[1].get<int>(), ink[2].get<int>(), ink[3].get<int>()};
        }
    }
    ASSERT_GT(logo.w, 100) << "the logo is on the cover";

    const float sharp = Sharpness(*fromHeadless, logo);
    const float upscaled = Sharpness(*Scaled(*ReadPng(small), 1.5f), logo);
    // The measure tells an upscaled frame from a sharp one...
    EXPECT_LT(upscaled, sharp * 0.85f) << "sharp " << sharp << ", upscaled " << upscaled;
    // ...and the window's frame is the sharp kind.
    EXPECT_GT(Sharpness(*fromWindow, logo), sharp * 0.95f) << "sharp " << sharp;
}

}  // namespace
