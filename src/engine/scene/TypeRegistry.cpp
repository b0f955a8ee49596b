/*
 * Keeps the process-wide map that owns the registered TypeInfo objects, with one mutex guarding
 * the access to it. Pointers handed out stay valid after the lock is released, because entries are
 * held by unique_ptr and are not removed.
 */
#include "engine/scene/TypeRegistry.h"

#include <map>
#include <mutex>
#include <stdexcept>

namespace Engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, std::unique_ptr<TypeInfo>> types;
};

// Built on first use, so a type registered during static initialisation finds it ready.
Registry& TheRegistry() {
    static Registry registry;
    return registry;
}

}  // namespace

TypeInfo& TypeRegistry::Add(std::unique_ptr<TypeInfo> info) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto [it, inserted] = r.types.emplace(info->name(), std::move(info));
    if (!inserted) {
        throw std::logic_error("Two component types are named " + it->first);
    }
    return *it->second;
}

const TypeInfo* TypeRegistry::Find(const std::string& name) {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    auto it = r.types.find(name);
    return it == r.types.end() ? nullptr : it->second.get();
}

// The map is ordered by key, so the list comes out sorted by name.
std::vector<const TypeInfo*> TypeRegistry::All() {
    Registry& r = TheRegistry();
    std::lock_guard lock(r.mutex);
    std::vector<const TypeInfo*> out;
    for (const auto& [name, info] : r.types) {
        out.push_back(info.get());
    }
    return out;
}

}  // namespace Engine
