/*
 * Activates one button of an on/off pair and deactivates the other; an unset handle is skipped and
 * the other still follows.
 */
#include "screens/SwitchButtons.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace Game {

void SwitchButtons::Show(const Engine::Handle<Engine::Button>& on,
                         const Engine::Handle<Engine::Button>& off, bool enabled) {
    if (on) {
        on->gameObject().SetActive(enabled);
    }
    if (off) {
        off->gameObject().SetActive(!enabled);
    }
}

}  // namespace Game
