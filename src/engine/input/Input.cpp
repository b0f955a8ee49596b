/*
 * Forwards each static call to the input service of the current runtime. The service is looked up
 * anew every time, so nothing here holds on to one from an earlier runtime.
 */
#include "engine/input/Input.h"

#include "engine/input/InputService.h"

namespace Engine {
namespace {
InputService& Service() {
    return Runtime::Current().Service<InputService>();
}
}  // namespace

int Input::touchCount() {
    return static_cast<int>(Service().gameTouches().size());
}

Touch Input::GetTouch(int index) {
    const std::vector<Touch>& all = Service().gameTouches();
    if (index < 0 || index >= static_cast<int>(all.size())) {
        return {};
    }
    return all[static_cast<std::size_t>(index)];
}

// Returns a reference to the service's list, not a copy; its contents change when the next frame
// is polled.
const std::vector<Touch>& Input::touches() {
    return Service().gameTouches();
}

bool Input::GetKeyDown(KeyCode key) {
    return Service().GetKeyDown(key);
}

bool Input::multiTouchEnabled() {
    return Service().multiTouchEnabled();
}

void Input::SetMultiTouchEnabled(bool enabled) {
    Service().SetMultiTouchEnabled(enabled);
}

}  // namespace Engine
