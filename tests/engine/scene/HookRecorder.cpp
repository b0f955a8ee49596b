/*
 * Implements a component that writes a line to one shared log for each hook it receives, which the
 * lifecycle tests compare with an expected list. Reflect ties member names to the fields and
 * operations, and two optional callbacks let a test act inside Update or OnDestroy.
 */
#include "HookRecorder.h"

#include "engine/scene/SceneFieldCodec.h"

namespace Testing {

ENGINE_DEFINE_COMPONENT(Recorder)

std::vector<std::string>& HookLog() {
    static std::vector<std::string> log;
    return log;
}

namespace {
// Gives lines such as "A.Update", with the name of the object that carries the recorder.
void Note(const Recorder& r, const char* hook) {
    HookLog().push_back(r.name() + "." + hook);
}
}  // namespace

void Recorder::Reflect(Engine::TypeBuilder<Recorder>& t) {
    // The strings are the names used from outside: the pause test invokes "Bump" by its string.
    t.Field("counter", &Recorder::counter)
        .Field("speed", &Recorder::speed)
        .Field("flag", &Recorder::flag)
        .Field("label", &Recorder::label)
        .Field("offset", &Recorder::offset)
        .Field("numbers", &Recorder::numbers)
        .Field("target", &Recorder::target)
        .Field("peer", &Recorder::peer)
        .Field("prefab", &Recorder::prefab)
        .Field("clicked", &Recorder::clicked)
        .Field("valueChanged", &Recorder::valueChanged)
        .Operation("Bump", &Recorder::Bump)
        .Operation("Add", &Recorder::Add)
        .Operation("Say", &Recorder::Say)
        .Operation("Fail", &Recorder::Fail);
}

void Recorder::Awake() {
    Note(*this, "Awake");
}
void Recorder::OnEnable() {
    Note(*this, "OnEnable");
}
void Recorder::Start() {
    Note(*this, "Start");
}
void Recorder::Update() {
    Note(*this, "Update");
    // The line is noted before the callback runs, so a callback that throws still leaves its
    // Update in the log. The test for empty matters because calling an empty std::function throws.
    if (onUpdate) {
        onUpdate(*this);
    }
}
void Recorder::OnDisable() {
    Note(*this, "OnDisable");
}
void Recorder::OnApplicationPause(bool paused) {
    Note(*this, paused ? "OnApplicationPause(true)" : "OnApplicationPause(false)");
}
void Recorder::OnScreenResized() {
    Note(*this, "OnScreenResized");
}
void Recorder::OnDestroy() {
    Note(*this, "OnDestroy");
    if (onDestroy) {
        onDestroy(*this);
    }
}

// Tests call this before they add a Recorder or name "Test.Recorder" in scene or template text.
void RegisterTestTypes() {
    Recorder::StaticType();
}

}  // namespace Testing
