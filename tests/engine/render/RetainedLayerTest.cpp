/*
 * Checks that a screen frame is drawn and presented again only when something calls for it, and
 * that reusing earlier drawing gives the same pixels as drawing everything. The tests of the whole
 * path put a CountingScreen into the RenderService, step a LayeredScene, and read the counters and
 * pixels; WholeFrame then draws the same scene on a fresh screen for comparison. The last test
 * leaves the service out and feeds the same commands to a RetainedLayer and to a plain
 * RecordedFrame. In each test the runtime must exist before the scene objects, and a screen's bare
 * pointer is used only while the service holds that screen.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/SoftwareTarget.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RecordedFrame.h"
#include "engine/render/RenderService.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/RetainedLayer.h"
#include "engine/render/ScreenOutput.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "support/ContentDir.h"
#include "support/Files.h"
#include "support/TempDir.h"
#include "support/TestRuntime.h"

namespace {

using Engine::Color;
using Engine::DrawVertex;
using Engine::GameObject;
using Engine::Handle;
using Engine::Vector3;

using Pixels = std::vector<std::uint32_t>;

// Pixels drawn by the software renderer at a size.
struct Surface {
    // The target is built from the address of the pixel buffer, so pixels must stay declared
    // before target: members are initialised in the order of declaration, whatever the order of
    // this list.
    Surface(int w, int h)
        : width(w),
          height(h),
          pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0),
          target(pixels.data(), w, h) {}
    int width;
    int height;
    Pixels pixels;
    Engine::SoftwareTarget target;
};

// A screen like a window's: it wants every frame and keeps showing the last one presented; it
// counts the frames it draws.
class CountingScreen : public Engine::ScreenOutput {
public:
    // With true here, a skipped frame can't be put down to the screen refusing it; the counters
    // then show what the render side decided.
    bool NeedsFrame(bool) const override { return true; }
    Engine::RenderCanvas* BeginFrame() override {
        // The surface is made at the first frame and replaced when the screen's size has changed.
        // A new one starts with all pixels zero, so nothing of the old picture carries over.
        if (!surface_ || surface_->width != Engine::Screen::width() ||
            surface_->height != Engine::Screen::height()) {
            surface_ = std::make_unique<Surface>(Engine::Screen::width(), Engine::Screen::height());
        }
        ++begun_;
        return surface_->target.canvas();
    }
    bool SavePng(const std::string& path, std::string& error) override {
        return surface_->target.SavePng(path, error);
    }
    void Present() override {
        // The target is flushed before the frame counts as presented, so that pixels() holds the
        // finished picture by then.
        surface_->target.Flush();
        ++presented_;
    }
    bool ShowsLastFrame() const override { return shows_; }

    int begun() const { return begun_; }
    int presented() const { return presented_; }
    // Valid only after a first BeginFrame, as there is no surface before it. The reference is to
    // the live buffer that later frames draw into, so a test that needs a picture for later copies
    // it.
    const Pixels& pixels() const { return surface_->pixels; }
    void SetShowsLastFrame(bool shows) { shows_ = shows; }

private:
    std::unique_ptr<Surface> surface_;
    int begun_ = 0;
    int presented_ = 0;
    bool shows_ = true;
};

// Puts the screen's size back after a test that changes it.
struct ScreenSizeGuard {
    // The size is shared by the whole process. A destructor puts it back even when a failed ASSERT
    // leaves the test early.
    ~ScreenSizeGuard() {
        Engine::Screen::SetSize(Engine::Screen::kDesignWidth, Engine::Screen::kDesignHeight);
    }
};

// A texture whose alpha runs through every step from clear to opaque, so that drawing over it
// in another order, or twice, shows in the pixels.
std::shared_ptr<Engine::Texture2D> Gradient(int size, Color tint) {
    auto texture = std::make_shared<Engine::Texture2D>(size, size);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // The alpha climbs along the diagonals and wraps: at size 16, x + y = 0 gives 0, 15
            // gives 1 and 16 gives 0 again. The size must be at least 2, or the divisor is zero.
            const float a = static_cast<float>((x + y) % size) / static_cast<float>(size - 1);
            texture->SetPixel(x, y, Color(tint.r, tint.g * a, tint.b, a));
        }
    }
    return texture;
}

std::shared_ptr<Engine::Sprite> WholeSprite(std::shared_ptr<Engine::Texture2D> texture,
                                            float pixelsPerUnit) {
    // The rectangle is taken before the texture is moved into Create, which leaves this pointer
    // empty.
    const Engine::Rect whole(0, 0, static_cast<float>(texture->width()),
                             static_cast<float>(texture->height()));
    // The sprite's size in the world is its pixels divided by pixelsPerUnit: 64 pixels at 40 a
    // unit are 1.6 units.
    return Engine::Sprite::Create(std::move(texture), whole, {0.5f, 0.5f}, pixelsPerUnit);
}

Handle<Engine::SpriteRenderer> SpriteAt(const std::string& name,
                                        std::shared_ptr<Engine::Sprite> sprite, Vector3 at,
                                        int order, Color color = Color::White()) {
    auto o = GameObject::Create(name);
    o->transform().SetLocalPosition(at);
    auto r = o->AddComponent<Engine::SpriteRenderer>();
    r->SetSprite(std::move(sprite));
    r->SetColor(color);
    r->sortingOrder = order;
    return r;
}

// A battle in small: an opaque background over the whole screen, a board of translucent
// cells, a piece over them, and a label drawn over everything by a screen canvas.
class LayeredScene {
public:
    LayeredScene() {
        // The font goes into the content directory before the label's Text is created further
        // down.
        content_.Resource(
            "fonts/DejaVuSans-Bold.ttf",
            Testing::Files::Read("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"));
        camera = GameObject::Create("Main Camera");
        camera->SetTag("MainCamera");
        camera->AddComponent<Engine::Camera>();
        auto opaque = std::make_shared<Engine::Texture2D>(4, 4);
        for (int y = 0; y < 4; ++y) {
            for (int x = 0; x < 4; ++x) {
                // Red and blue each run from 0 to 0.6 by column and row, so the sixteen texels all
                // differ and a misplaced background shows.
                opaque->SetPixel(x, y, Color(0.2f * x, 0.1f, 0.2f * y));
            }
        }
        // 4 pixels over 8 units: the view's whole width, not its whole height.
        background = SpriteAt("background", WholeSprite(opaque, 0.5f), {}, -10);
        for (int i = 0; i < 4; ++i) {
            // The centres are -2.4, -0.8, 0.8 and 2.4 and each cell is 1.6 wide, so the four touch
            // edge to edge from -3.2 to 3.2.
            cells.push_back(SpriteAt("cell" + std::to_string(i),
                                     WholeSprite(Gradient(64, Color(0.9f, 0.9f, 1.0f)), 40.0f),
                                     {-2.4f + 1.6f * static_cast<float>(i), 1.0f, 0}, 0,
                                     Color(1, 1, 1, 0.8f)));
        }
        // The texture is kept in a member so that a test can change its pixels while the sprite
        // stays the same.
        pieceTexture = Gradient(48, Color(0.1f, 1.0f, 0.4f));
        // Centred on 0.3 and 1.6 units wide, the piece runs from -0.5 to 1.1 and so lies over both
        // cells[1] and cells[2], which meet at 0.
        piece = SpriteAt("piece", WholeSprite(pieceTexture, 30.0f), {0.3f, 0.9f, 0}, 5);
        // The shade has a higher order than the piece and overlaps it, so a change to the piece
        // also changes what must be blended above it.
        shade = SpriteAt("shade", WholeSprite(Gradient(32, Color(0, 0, 0)), 20.0f), {0.5f, 0.7f, 0},
                         6, Color(1, 1, 1, 0.5f));
        auto canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        canvas->AddComponent<Engine::CanvasScaler>();
        auto box = GameObject::Create("label");
        box->transform().SetParent(&canvas->transform(), false);
        auto rect = box->AddComponent<Engine::RectTransform>();
        rect->SetSizeDelta({300, 80});
        rect->SetAnchoredPosition({0, 400});
        label = box->AddComponent<Engine::Text>();
        label->SetText("Level 7");
        label->fontSize = 40;
    }

    Handle<GameObject> camera;
    Handle<Engine::SpriteRenderer> background;
    std::vector<Handle<Engine::SpriteRenderer>> cells;
    std::shared_ptr<Engine::Texture2D> pieceTexture;
    Handle<Engine::SpriteRenderer> piece;
    Handle<Engine::SpriteRenderer> shade;
    Handle<Engine::Text> label;

private:
    Testing::ContentDir content_;
};

// The frame drawn whole on a screen of its own.
Pixels WholeFrame(Testing::TestRuntime& rt) {
    // A screen that has shown nothing has no earlier frame to build on, so this Render has to draw
    // everything. It replaces whatever screen the service had; callers take their own copy of the
    // pixels first.
    auto& render = rt.runtime().Service<Engine::RenderService>();
    auto screen = std::make_unique<CountingScreen>();
    CountingScreen* fresh = screen.get();
    render.SetScreen(std::move(screen));
    render.Render();
    // Copied while the service still holds the screen; fresh must not be used after the next call.
    Pixels pixels = fresh->pixels();
    render.SetScreen(nullptr);
    return pixels;
}

TEST(RetainedLayer, AFrameLikeTheOneShownIsNeitherDrawnNorPresentedAgain) {
    Testing::TempDir dir;
    Testing::TestRuntime rt;
    LayeredScene scene;
    auto& render = rt.runtime().Service<Engine::RenderService>();
    auto owned = std::make_unique<CountingScreen>();
    // The service takes ownership, and this bare pointer is kept to read the counters.
    CountingScreen* screen = owned.get();
    render.SetScreen(std::move(owned));

    rt.Step();
    EXPECT_EQ(screen->presented(), 1);
    // Ten steps of an unchanged scene leave both counters at 1.
    rt.Step(10);
    EXPECT_EQ(screen->begun(), 1) << "nothing changed: the screen is not even begun";
    EXPECT_EQ(screen->presented(), 1);

    // A screenshot wants the frame drawn, changed or not, and gets the same picture.
    const Pixels shown = screen->pixels();
    const std::string path = (dir.path() / "shot.png").string();
    render.CaptureScreenshot(path);
    rt.Step();
    EXPECT_EQ(screen->presented(), 2);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(screen->pixels(), shown);

    // A screen that lost what it showed (a window uncovered) is drawn again.
    screen->SetShowsLastFrame(false);
    rt.Step();
    EXPECT_EQ(screen->presented(), 3);
    EXPECT_EQ(screen->pixels(), shown);
    screen->SetShowsLastFrame(true);
    rt.Step(3);
    EXPECT_EQ(screen->presented(), 3);

    // A new screen shows nothing yet: its first frame is drawn.
    auto next = std::make_unique<CountingScreen>();
    CountingScreen* nextScreen = next.get();
    render.SetScreen(std::move(next));
    rt.Step(3);
    EXPECT_EQ(nextScreen->presented(), 1);
    // The picture in shown is a copy, so it can still be compared after the first screen has been
    // replaced.
    EXPECT_EQ(nextScreen->pixels(), shown);
}

TEST(RetainedLayer, EveryChangeOnTheScreenDrawsAgainWithThePixelsOfAWholeFrame) {
    struct Case {
        const char* change;
        std::function<void(LayeredScene&)> apply;
    };
    const Case cases[] = {
        {"the piece moves a little",
         [](LayeredScene& s) {
             // At 100 pixels a unit this is a shift of two pixels, so the old and new places
             // overlap almost entirely.
             s.piece->transform().SetLocalPosition({0.32f, 0.9f, 0});
         }},
        {"the piece moves under the shade and over other cells",
         [](LayeredScene& s) {
             // The piece now runs from -2.7 to -1.1, over cells[0] and cells[1], while its old
             // place ran from -0.5 to 1.1: two separate areas change, one uncovered and one newly
             // covered.
             s.piece->transform().SetLocalPosition({-1.9f, 1.3f, 0});
         }},
        {"the piece moves partly off the screen",
         [](LayeredScene& s) {
             // The right edge would lie at 4.2 while the view ends at 3.6, so part of the piece is
             // cut off.
             s.piece->transform().SetLocalPosition({3.4f, 1.0f, 0});
         }},
        {"a cell takes another colour",
         [](LayeredScene& s) { s.cells[1]->SetColor(Color(1, 0.5f, 0.5f, 0.8f)); }},
        {"the first thing drawn changes",
         [](LayeredScene& s) { s.background->SetColor(Color(0.9f, 1, 1)); }},
        {"the text says something else", [](LayeredScene& s) { s.label->SetText("Level 8"); }},
        {"a texture's pixels are applied",
         [](LayeredScene& s) {
             // Sprite, texture object and position all stay the same here; the applied pixels are
             // the one thing that sets the new frame apart.
             s.pieceTexture->SetPixel(10, 10, Color(1, 0, 0));
             s.pieceTexture->Apply();
         }},
        {"the camera moves",
         [](LayeredScene& s) {
             // Everything drawn through the camera shifts by five pixels, while the label, drawn
             // by the screen canvas, stays where it is.
             s.camera->transform().SetLocalPosition({0.05f, 0, 0});
         }},
        {"the camera zooms",
         [](LayeredScene& s) { s.camera->GetComponent<Engine::Camera>()->orthographicSize = 6; }},
        {"the camera's background changes",
         [](LayeredScene& s) {
             // The colour shows above and below the background sprite, which is 8 units high in a
             // view 12.8 units high.
             s.camera->GetComponent<Engine::Camera>()->backgroundColor = Color(0.3f, 0, 0);
         }},
        {"a cell goes", [](LayeredScene& s) { s.cells[2]->gameObject().SetActive(false); }},
        {"a sprite comes",
         [](LayeredScene&) {
             // Order 1 puts the new sprite above the cells (0) and below the piece (5), so it
             // enters the middle of the draw order and what overlaps it must be blended over it.
             SpriteAt("new", WholeSprite(Gradient(16, Color(1, 0, 0)), 16.0f), {0, 0, 0}, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Each case gets a new runtime and scene, so that no change leaks into the next one.
        Testing::TestRuntime rt;
        LayeredScene scene;
        auto& render = rt.runtime().Service<Engine::RenderService>();
        auto owned = std::make_unique<CountingScreen>();
        CountingScreen* screen = owned.get();
        render.SetScreen(std::move(owned));
        // The second step changes nothing, so the count must still be 1 and the picture is settled
        // before the change.
        rt.Step(2);
        ASSERT_EQ(screen->presented(), 1);
        const Pixels before = screen->pixels();

        c.apply(scene);
        rt.Step();
        EXPECT_EQ(screen->presented(), 2);
        const Pixels after = screen->pixels();
        // Guards the case itself: a change that left the pixels alone would make the comparison
        // below prove nothing.
        EXPECT_NE(after, before);
        rt.Step();
        EXPECT_EQ(screen->presented(), 2) << "the changed frame is drawn once";
        render.SetScreen(nullptr);
        EXPECT_TRUE(after == WholeFrame(rt)) << "the pixels differ from the frame drawn whole";
    }
}

TEST(RetainedLayer, ANewScreenSizeDrawsTheWholeFrameAtThatSize) {
    // Declared first and so destroyed last, after the scene and the runtime are gone.
    ScreenSizeGuard guard;
    Testing::TestRuntime rt;
    LayeredScene scene;
    auto& render = rt.runtime().Service<Engine::RenderService>();
    auto owned = std::make_unique<CountingScreen>();
    CountingScreen* screen = owned.get();
    render.SetScreen(std::move(owned));
    rt.Step(2);
    ASSERT_EQ(screen->presented(), 1);

    Engine::Screen::SetSize(1080, 2400);
    rt.Step();
    EXPECT_EQ(screen->presented(), 2);
    ASSERT_EQ(screen->pixels().size(), 1080u * 2400u);
    const Pixels tall = screen->pixels();
    rt.Step();
    EXPECT_EQ(screen->presented(), 2);
    render.SetScreen(nullptr);
    // The guard has not run yet, so the comparison frame is drawn at 1080 x 2400 too.
    EXPECT_TRUE(tall == WholeFrame(rt));
}

TEST(RetainedLayer, ARenderTextureShownOnTheScreenDrawsAgainWhenItsContentChanges) {
    Testing::TestRuntime rt;
    LayeredScene scene;
    // A camera far off draws a sprite into a render texture; a texture copied from it is shown.
    auto rt64 = std::make_shared<Engine::RenderTexture>(64, 64);
    auto eye = GameObject::Create("eye");
    // At (100, 100) the subject is far outside the main camera's view, so it reaches the screen
    // only through the copied texture.
    eye->transform().SetLocalPosition({100, 100, 0});
    auto offscreen = eye->AddComponent<Engine::Camera>();
    offscreen->targetTexture = rt64;
    // The view is 2 units high and the subject is 16 / 8 = 2 units wide, so the sprite just fills
    // the render texture.
    offscreen->orthographicSize = 1;
    auto subject =
        SpriteAt("subject", WholeSprite(Gradient(16, Color(1, 1, 0)), 8.0f), {100, 100, 0}, 0);
    auto copy = std::make_shared<Engine::Texture2D>(64, 64);
    SpriteAt("copy", WholeSprite(copy, 32.0f), {-1, -2, 0}, 7);
    // ReadPixels takes from the active render texture, so rt64 is made active for the read and
    // released afterwards. Apply is what makes the new pixels count for drawing.
    auto copyOver = [&] {
        Engine::RenderTexture::SetActive(rt64);
        copy->ReadPixels(Engine::Rect(0, 0, 64, 64), 0, 0);
        copy->Apply();
        Engine::RenderTexture::SetActive(nullptr);
    };
    auto& render = rt.runtime().Service<Engine::RenderService>();
    auto owned = std::make_unique<CountingScreen>();
    CountingScreen* screen = owned.get();
    render.SetScreen(std::move(owned));
    // The first step fills the render texture and presents a frame with the copy still blank; the
    // copied pixels then cause the second frame, and the step after that adds none.
    rt.Step();
    copyOver();
    rt.Step(2);
    ASSERT_EQ(screen->presented(), 2);

    // An applied texture is drawn again, even with the same pixels; so is new content.
    copyOver();
    rt.Step();
    EXPECT_EQ(screen->presented(), 3);
    subject->SetColor(Color(0, 0, 1));
    rt.Step();  // the render texture takes the new colour
    // The count is read here instead of being fixed, so the test does not depend on whether the
    // step that redraws the render texture also presents the screen.
    const int drawn = screen->presented();
    copyOver();
    rt.Step();
    EXPECT_EQ(screen->presented(), drawn + 1);
    const Pixels after = screen->pixels();
    render.SetScreen(nullptr);
    EXPECT_TRUE(after == WholeFrame(rt));
}

// Frames drawn as commands straight onto canvases: one keeps its layer and its pixels from
// frame to frame, the other draws each frame whole.
TEST(RetainedLayer, FramesDrawnFromTheLayerHaveThePixelsOfFramesDrawnWhole) {
    Testing::TestRuntime rt;
    auto cameraObject = GameObject::Create("Main Camera");
    const Handle<Engine::Camera> camera = cameraObject->AddComponent<Engine::Camera>();
    const auto big = Gradient(64, Color(1, 0.5f, 0.2f));
    const auto small = Gradient(16, Color(0.2f, 0.4f, 1.0f));
    constexpr int kWidth = 200;
    constexpr int kHeight = 300;

    // A quad of the texture (or a flat one) at (x, y), size by size, in the current pass.
    auto quad = [](Engine::RecordedFrame& f, const Engine::Texture2D* texture, float x, float y,
                   float size, Color color) {
        const DrawVertex v[4] = {{{x, y + size}, color, {0, 0}},
                                 {{x + size, y + size}, color, {1, 0}},
                                 {{x + size, y}, color, {1, 1}},
                                 {{x, y}, color, {0, 1}}};
        static constexpr int kQuad[6] = {0, 1, 2, 0, 2, 3};
        f.DrawTriangles(texture, v, 4, kQuad, 6);
    };
    // A triangle that is no rectangle, filled with the vertex colours.
    auto triangle = [](Engine::RecordedFrame& f, float x, float y, Color color) {
        const DrawVertex v[3] = {{{x, y}, color, {}},
                                 {{x + 60, y + 10}, Color(0, 1, 0, 0.5f), {}},
                                 {{x + 20, y + 70}, color, {}}};
        static constexpr int kTriangle[3] = {0, 1, 2};
        f.DrawTriangles(nullptr, v, 3, kTriangle, 3);
    };
    struct Case {
        const char* frames;
        // Called twice for each k, once for the layer and once for the whole frame, so the
        // commands must depend on k alone.
        std::function<void(Engine::RecordedFrame&, int)> draw;
    };
    const Case cases[] = {
        {"a piece moves over a still board, under a translucent label",
         [&](Engine::RecordedFrame& f, int k) {
             f.BeginOverlayPass();
             f.Clear(Color::Black());
             quad(f, big.get(), 0, 0, 200, Color::White());
             for (int i = 0; i < 4; ++i) {
                 quad(f, small.get(), 20.0f + 40.0f * i, 100, 36, Color(1, 1, 1, 0.7f));
             }
             // The piece moves 3.5 pixels across and 2 up each frame, so at odd k it starts on a
             // half pixel: 33.5 at k = 1.
             quad(f, big.get(), 30.0f + 3.5f * k, 90.0f + 2.0f * k, 70, Color::White());
             quad(f, small.get(), 60, 120, 50, Color(1, 1, 1, 0.5f));
             triangle(f, 120, 200, Color(1, 0, 1, 0.8f));
         }},
        {"two things far apart change at once",
         [&](Engine::RecordedFrame& f, int k) {
             f.BeginOverlayPass();
             f.Clear(Color::Black());
             quad(f, big.get(), 0, 0, 200, Color::White());
             // The two moving quads sit near opposite corners of the 200 x 300 canvas, with
             // unchanged picture between them.
             quad(f, small.get(), 5.0f + k, 5, 30, Color::White());
             quad(f, small.get(), 150, 250.0f - k, 30, Color::White());
         }},
        {"a draw comes and goes",
         [&](Engine::RecordedFrame& f, int k) {
             f.BeginOverlayPass();
             f.Clear(Color::Black());
             quad(f, big.get(), 0, 0, 200, Color::White());
             // On odd frames one more command stands before the triangle, so the triangle's place
             // in the list shifts by one although the triangle itself is the same.
             if (k % 2 == 1) {
                 quad(f, small.get(), 50, 50, 40, Color::White());
             }
             triangle(f, 10, 10, Color(1, 1, 0, 0.6f));
         }},
        {"the change moves towards the start and back",
         [&](Engine::RecordedFrame& f, int k) {
             f.BeginOverlayPass();
             f.Clear(Color::Black());
             for (int i = 0; i < 5; ++i) {
                 // The shifted quad is 4, 3, 2, 1, 4, 3 for k = 0 to 5. From one frame to the next
                 // two quads change: one goes back to its place and another leaves it.
                 const float shift = i == 4 - k % 4 ? 2.0f : 0.0f;
                 quad(f, i % 2 ? small.get() : big.get(), 10.0f * i + shift, 20.0f * i, 90,
                      Color(1, 1, 1, 0.9f));
             }
         }},
        {"the clear's colour changes",
         [&](Engine::RecordedFrame& f, int k) {
             f.BeginOverlayPass();
             // The clear stands near the start of the list, so its change lies beneath all that
             // follows, including the quad, which stays the same.
             f.Clear(k % 2 ? Color::Black() : Color(0.2f, 0, 0));
             quad(f, small.get(), 30, 30, 100, Color::White());
         }},
        {"a camera pass moves and the overlay over it stays",
         [&](Engine::RecordedFrame& f, int k) {
             // The camera moves inside the callback, before its pass begins. The place depends
             // only on k, so the second call with the same k sees the same camera.
             camera->transform().SetLocalPosition({0.01f * k, 0, 0});
             f.BeginOverlayPass();
             f.Clear(Color::Black());
             f.BeginCameraPass(*camera);
             f.Clear(Color(0.1f, 0.1f, 0.3f));
             quad(f, big.get(), -1, -1, 2, Color::White());
             f.BeginOverlayPass();
             // The commands of this quad never change, but it is translucent and lies over the
             // moving camera picture, so it has to be blended anew.
             quad(f, small.get(), 10, 10, 40, Color(1, 1, 1, 0.6f));
         }},
        {"a piece moves in a camera pass, halved textures and all",
         [&](Engine::RecordedFrame& f, int k) {
             // The cases share one camera, and the case before left it at x = 0.05.
             camera->transform().SetLocalPosition({0, 0, 0});
             f.BeginOverlayPass();
             f.Clear(Color::Black());
             f.BeginCameraPass(*camera);
             quad(f, big.get(), -3, -3, 6, Color::White());
             // The quad creeps by 0.013 units a frame, from -0.5 to -0.435 at k = 5, beneath the
             // translucent quad that follows.
             quad(f, big.get(), -0.5f + 0.013f * k, 0.2f, 0.4f, Color(1, 1, 1, 0.95f));
             quad(f, small.get(), -0.4f, 0.25f, 0.5f, Color(1, 1, 1, 0.5f));
             f.BeginOverlayPass();
             triangle(f, 100, 100, Color(0, 1, 1, 0.7f));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frames);
        // The surface and the layer live through all six frames of a case, so each frame starts
        // from what the one before left behind.
        Surface kept(kWidth, kHeight);
        Engine::RetainedLayer layer;
        for (int k = 0; k < 6; ++k) {
            SCOPED_TRACE("frame " + std::to_string(k));
            // Record comes first and gives the frame to fill for this size; Draw then puts the
            // recorded commands on the canvas.
            Engine::RecordedFrame& frame = layer.Record(kWidth, kHeight);
            c.draw(frame, k);
            layer.Draw(*kept.target.canvas());
            kept.target.Flush();

            // A new surface and a new recording for every k keep the reference free of earlier
            // frames.
            Surface whole(kWidth, kHeight);
            Engine::RecordedFrame again;
            again.Restart(kWidth, kHeight);
            c.draw(again, k);
            again.Replay(*whole.target.canvas(), 0, again.size());
            whole.target.Flush();
            // Both targets have been flushed by now. An ASSERT ends the test at the first
            // differing frame, since the kept pixels would carry the difference on into later
            // ones.
            ASSERT_TRUE(kept.pixels == whole.pixels);
        }
        // Without this check, a layer that drew every frame whole would pass all the pixel
        // comparisons too.
        EXPECT_GT(layer.layered(), 0) << "the frames were drawn from the layer";
    }
}

}  // namespace
