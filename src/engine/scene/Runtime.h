#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetLoadWorker.h"
#include "engine/scene/FramePhase.h"
#include "engine/scene/InvokeScheduler.h"
#include "engine/scene/RoutineScheduler.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/World.h"

namespace Engine {

// A per-run engine system (input, physics, audio, rendering…), made on first use and destroyed
// with the run after every object is gone.
class RuntimeService {
public:
    virtual ~RuntimeService() = default;

    // The application went to the background (true) or came back (false); services hear it
    // before the components do.
    virtual void OnApplicationPause(bool /*paused*/) {}
    // The screen changed; services hear it at the start of the frame, before the components.
    virtual void OnScreenResized() {}
};

// One run of the engine: the objects, the schedulers, the scene manager and the frame loop.
// Exactly one exists at a time; the static engine calls (GameObject::Create, Time…) use it.
// State that is one for the whole run lives in its services, so two runs in one process never
// share it.
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static Runtime* TryCurrent();

    // Runs one frame that advances game time by deltaSeconds. In the background a frame only
    // counts and draws: no input, update, timed call, routine, tween or animator runs and game
    // time stands still. A frame that finds the screen changed (Screen::version) first tells
    // the services and components (OnScreenResized).
    void Step(double deltaSeconds);

    // The application goes to the background or comes back: services and then active
    // components hear OnApplicationPause at once, when the state changes.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }

    std::uint64_t frameCount() const { return frame_; }
    double time() const { return time_; }
    double deltaTime() const { return deltaTime_; }

    World& world() { return world_; }
    SceneManager& scenes() { return scenes_; }
    RoutineScheduler& routines() { return routines_; }
    InvokeScheduler& invokes() { return invokes_; }
    AssetLoadWorker& loader() { return loader_; }

    int AddPhaseHandler(FramePhase phase, std::function<void()> handler);
    void RemovePhaseHandler(int id);

    // The service of type T, made on first use with this runtime. Any thread may look up a
    // service that exists; only the main thread makes one (elsewhere that throws
    // std::logic_error).
    template <class T>
    T& Service() {
        std::lock_guard lock(servicesLock_);
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end()) {
            if (!IsMainThread()) {
                throw std::logic_error("An engine service is made on the main thread only");
            }
            auto service = std::make_unique<T>(*this);
            T& ref = *service;
            serviceOrder_.push_back(std::type_index(typeid(T)));
            services_.emplace(std::type_index(typeid(T)), std::move(service));
            return ref;
        }
        return static_cast<T&>(*it->second);
    }
    // The service of type T if it exists, from any thread; none once the run is ending.
    template <class T>
    T* FindService() {
        std::lock_guard lock(servicesLock_);
        auto it = services_.find(std::type_index(typeid(T)));
        return it == services_.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

private:
    void RunPhase(FramePhase phase);
    // Services in the order they were made; each call isolated like a phase handler's.
    void ForEachService(const std::function<void(RuntimeService&)>& call);

    std::uint64_t frame_ = 0;
    double time_ = 0.0;
    double deltaTime_ = 0.0;
    bool quitRequested_ = false;
    bool applicationPaused_ = false;
    std::uint64_t screenVersion_ = 0;
    std::thread::id mainThread_;
    // Destroyed last: its jobs may still hold what the rest of the run made.
    AssetLoadWorker loader_;
    // Declared in the order of construction; the world goes first on destruction so that
    // OnDestroy hooks still find the schedulers and services.
    std::map<std::type_index, std::unique_ptr<RuntimeService>> services_;
    std::vector<std::type_index> serviceOrder_;
    // Guards services_ and serviceOrder_; recursive, as a service made may ask for another.
    std::recursive_mutex servicesLock_;
    RoutineScheduler routines_;
    InvokeScheduler invokes_;
    SceneManager scenes_;
    World world_;
    struct PhaseHandler {
        int id;
        FramePhase phase;
        std::function<void()> handler;
        bool removed = false;
    };
    // Each handler has a place of its own, so one added while a phase runs moves none that is
    // running; one removed then is only marked, and dropped once no phase runs.
    std::vector<std::unique_ptr<PhaseHandler>> phaseHandlers_;
    int runningPhases_ = 0;
    bool handlersRemoved_ = false;
    int nextPhaseHandlerId_ = 1;
};

}  // namespace Engine
