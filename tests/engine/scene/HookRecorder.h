#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/GameObject.h"

namespace Testing {

// The hooks seen by every Recorder, as "object.Hook" lines in call order.
std::vector<std::string>& HookLog();

// A component that writes each of its hooks to HookLog, and can run a test's action in Update.
class Recorder : public Engine::Component {
    ENGINE_COMPONENT(Recorder, Engine::Component, "Test.Recorder")

public:
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onDestroy;
    int counter = 0;
    float speed = 1.0f;
    bool flag = false;
    std::string label;
    Engine::Vector3 offset;
    std::vector<int> numbers;
    Engine::Handle<Engine::GameObject> target;
    Engine::Handle<Recorder> peer;
    std::shared_ptr<Engine::Template> prefab;
    Engine::Event<> clicked;
    Engine::Event<int> valueChanged;

    void Bump() { ++counter; }
    void Add(int amount) { counter += amount; }
    void Say(std::string text) { label = std::move(text); }
    void Fail() { throw std::runtime_error("deliberate failure"); }

    static void Reflect(Engine::TypeBuilder<Recorder>& t);

protected:
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;
    void OnScreenResized() override;
};

void RegisterTestTypes();

}  // namespace Testing
