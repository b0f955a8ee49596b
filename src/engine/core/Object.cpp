/*
 * Gives each object a new life token and the next id from an atomic counter.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace Engine {
namespace {
std::atomic<long long> nextInstanceId{1};
}

Object::Object()
    : token_(std::make_shared<LifeToken>()),
      instanceId_(nextInstanceId.fetch_add(1, std::memory_order_relaxed)) {}

Object::~Object() {
    MarkDestroyed();
}

}  // namespace Engine
