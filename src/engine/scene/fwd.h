#pragma once

// The scene module: game objects, components and transforms; the world that runs their hooks;
// the runtime with its frame phases and per-run services; time, routines and timed calls;
// designer events; component types with their fields and operations by name; scenes and
// templates read from files, and the scene manager.
//
// This header declares the module's types, for headers that only name them.

namespace Engine {

class Component;
class EventBase;
class GameObject;
class InvokeScheduler;
class LayerMask;
class LocalClock;
struct OperationInfo;
struct PersistentCall;
class Routine;
class RoutineHandle;
class RoutineScheduler;
struct RoutineState;
struct RoutineWait;
class Runtime;
class RuntimeService;
class Scene;
class SceneFieldContext;
class SceneLoader;
class SceneManager;
class Time;
class Transform;
class TypeInfo;
class TypeRegistry;
struct WaitForEndOfFrame;
struct WaitForNextFrame;
struct WaitForSeconds;
class World;
template <class... Args>
class Event;
template <class T>
class TypeBuilder;

}  // namespace Engine
