#pragma once

#include <memory>

#include "engine/assets/fwd.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/TypeBuilder.h"
#include "engine/ui/fwd.h"

namespace Game {

// The level select's "Daily" button: it shows today's date, a mark once today's puzzle is
// won, and opens the daily puzzle's calendar.
class DailyButton : public Engine::Component {
    ENGINE_COMPONENT(DailyButton, Engine::Component, "Game.DailyButton")

public:
    Engine::Handle<Engine::Text> dateText;
    // Shown once today's puzzle is won.
    Engine::Handle<Engine::GameObject> doneMark;
    std::shared_ptr<Engine::Template> dailyFormPrefab;

    void Refresh();
    void OpenDaily();

    static void Reflect(Engine::TypeBuilder<DailyButton>& t);

protected:
    void Start() override;
};

}  // namespace Game
