#pragma once

// The core module: what every other module stands on; nothing in it knows a scene. Engine
// objects with their life tokens and the handles to them, the log, math types (vectors,
// rectangles, colours, bounds), records read from and written to JSON by their reflected
// fields, and the application services (paths, platform, language, project settings, screen).
//
// This header declares the module's types, for headers that only name them.

namespace Engine {

class Application;
class BoundedJson;
struct Bounds;
struct Color;
class FieldContext;
struct FieldInfo;
struct LifeToken;
class Log;
struct LogEntry;
class Memory;
class MissingReferenceError;
class Object;
class PersistentStorage;
class ProjectSettings;
class Record;
struct Rect;
class Screen;
struct Vector2;
struct Vector3;
template <class T>
class Handle;
template <class T, class Enable>
struct FieldCodec;
template <class T>
class RecordBuilder;

}  // namespace Engine
