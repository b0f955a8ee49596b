#include "WebPage.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/core.h>

#include <optional>
#include <string>

#include "engine/core/PersistentStorage.h"
#include "engine/core/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/LayoutReport.h"
#include "framework/forms/UIManager.h"

// What the page (page.js) is told. Each call is a no-op when the page has not set itself up.
EM_JS(void, facets_page_frame, (double frame), {
    if (Module.facetsPage)
        Module.facetsPage.frame(frame);
});
EM_JS(void, facets_page_ended, (), {
    if (Module.facetsPage)
        Module.facetsPage.ended();
});
EM_JS(void, facets_page_commit, (), {
    if (Module.facetsPage)
        Module.facetsPage.commit();
});
EM_JS(void, facets_page_scene, (const char* name), {
    if (Module.facetsPage)
        Module.facetsPage.scene(UTF8ToString(name));
});

namespace App {

namespace {

// A headless run (virtual clock, as fast as it goes) steps frames for this long in each
// animation frame and then lets the page breathe.
constexpr double kHeadlessSliceMs = 25.0;

std::unique_ptr<GameRun>& Current() {
    static std::unique_ptr<GameRun> run;
    return run;
}

bool& Ended() {
    static bool ended = false;
    return ended;
}

// A CSS pixel is the web's density-independent pixel (1/160 inch on a phone's screen).
void FollowDensity() {
    const float dpi = 160.0f * static_cast<float>(emscripten_get_device_pixel_ratio());
    if (dpi > 0.0f && dpi != Engine::Screen::dpi()) {
        Engine::Screen::SetDpi(dpi);
    }
}

void AnimationFrame() {
    GameRun& run = *Current();
    bool going = true;
    if (run.headless()) {
        const double until = emscripten_get_now() + kHeadlessSliceMs;
        do {
            going = run.Frame();
        } while (going && emscripten_get_now() < until);
    } else {
        FollowDensity();
        going = run.Frame();
    }
    if (!going) {
        Ended() = true;
        emscripten_cancel_main_loop();
        run.Finish();
        facets_page_ended();
    }
}

}  // namespace

void WebPage::Start(std::unique_ptr<GameRun> run) {
    Current() = std::move(run);
    Engine::PersistentStorage::SetCommitHandler([] { facets_page_commit(); });
    Current()->host().SetAfterFrame(
        [](std::uint64_t frame) { facets_page_frame(static_cast<double>(frame)); });
    Current()->host().runtime().scenes().AddLoadedListener(
        [](const std::string& name) { facets_page_scene(name.c_str()); });
    FollowDensity();
    Current()->Start();
    emscripten_set_main_loop(AnimationFrame, 0, false);
}

void WebPage::SetHidden(bool hidden) {
    // A hidden page is the app in the background: game time and sound stop, a touch is
    // cancelled and the record saved, as a phone's app going away does. It gets no animation
    // frames anyway; the paused loop keeps the run where it is until it is shown.
    if (Ended()) {
        return;
    }
    Current()->host().SetWindowBackground(hidden);
    if (hidden) {
        emscripten_pause_main_loop();
    } else {
        emscripten_resume_main_loop();
    }
}

bool WebPage::PressBack() {
    if (Ended() || !Current()) {
        return false;
    }
    const Engine::Handle<TOOLS::UIManager> forms = TOOLS::UIManager::GetInstance();
    return forms && forms->PressBack();
}

}  // namespace App

extern "C" {

EMSCRIPTEN_KEEPALIVE void facets_page_visibility(int hidden) {
    App::WebPage::SetHidden(hidden != 0);
}

// 1 when the game took the back button, 0 when the page is to leave.
EMSCRIPTEN_KEEPALIVE int facets_page_back() {
    return App::WebPage::PressBack() ? 1 : 0;
}

// The page's safe-area insets (CSS env(safe-area-inset-*)) in screen pixels; the bars of every
// screen keep clear of them, as a phone's notch and home indicator ask natively.
EMSCRIPTEN_KEEPALIVE void facets_page_safe_area(int top, int bottom, int left, int right) {
    Engine::Screen::SetSystemInsets({top, bottom, left, right});
}

// What the UI shows now (Engine::LayoutReport), for the page's tests of a layout.
EMSCRIPTEN_KEEPALIVE const char* facets_page_layout() {
    static std::string answer;
    answer = Engine::LayoutReport::Capture().dump();
    return answer.c_str();
}

// Where the first active object of that name is on the screen, for the page's tests: "x y width
// height", its centre in screen pixels from the top-left and the screen's size; empty when there
// is no such object or nothing of it would take a touch.
EMSCRIPTEN_KEEPALIVE const char* facets_page_locate(const char* name) {
    static std::string answer;
    answer.clear();
    const Engine::Handle<Engine::GameObject> target = Engine::GameObject::Find(name);
    if (const std::optional<Engine::Vector2> centre =
            target ? Engine::EventSystem::ScreenCentreOf(*target) : std::nullopt) {
        const int height = Engine::Screen::height();
        answer = fmt::format("{} {} {} {}", centre->x, static_cast<float>(height) - centre->y,
                             Engine::Screen::width(), height);
    }
    return answer.c_str();
}

}  // extern "C"
