#pragma once

#include <memory>

#include "engine/core/LifeToken.h"

namespace Engine {

// Base of everything a handle can point at (objects and components). Each object owns a life
// token; destroying the object clears it, and every handle to the object then tests false.
class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    bool IsAlive() const { return token_->alive.load(std::memory_order_acquire); }
    const std::shared_ptr<LifeToken>& lifeToken() const { return token_; }
    // Unique for the whole run; never reused.
    long long GetInstanceID() const { return instanceId_; }

protected:
    Object();
    void MarkDestroyed() { token_->alive.store(false, std::memory_order_release); }

private:
    std::shared_ptr<LifeToken> token_;
    long long instanceId_;
};

}  // namespace Engine
