#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

#include "engine/core/LifeToken.h"
#include "engine/core/MissingReferenceError.h"

namespace Engine {

// A non-owning reference to an engine object or component. It tests false ("is none") before it
// is set and once its object has been destroyed; reaching through a dead handle throws
// MissingReferenceError instead of touching freed memory.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}
    explicit Handle(T* object) : ptr_(object), token_(object ? object->lifeToken() : nullptr) {}

    template <class U>
    requires std::is_convertible_v<U*, T*> Handle(const Handle<U>& other)
        : ptr_(other.Get()), token_(ptr_ ? other.token() : nullptr) {}

    explicit operator bool() const {
        return token_ && token_->alive.load(std::memory_order_acquire);
    }
    T* Get() const { return *this ? ptr_ : nullptr; }
    T* operator->() const { return Checked(); }
    T& operator*() const { return *Checked(); }

    // Handles are equal when they point at the same live object; all dead handles equal none.
    template <class U>
    bool operator==(const Handle<U>& other) const {
        return static_cast<const void*>(Get()) == static_cast<const void*>(other.Get());
    }
    bool operator==(std::nullptr_t) const { return !*this; }

    // The same object seen as another type, or none when it is not one.
    template <class U>
    Handle<U> As() const {
        if (U* cast = dynamic_cast<U*>(Get())) {
            return Handle<U>(cast);
        }
        return {};
    }

    const std::shared_ptr<LifeToken>& token() const { return token_; }
    // The address the handle was made from, alive or not: a stable key for hashing.
    const void* Address() const { return ptr_; }

private:
    T* Checked() const {
        if (!*this) {
            throw MissingReferenceError(ptr_ ? "The object of this handle has been destroyed"
                                             : "The handle is not set");
        }
        return ptr_;
    }

    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> token_;
};

template <class T>
Handle<T> MakeHandle(T* object) {
    return Handle<T>(object);
}

}  // namespace Engine

template <class T>
struct std::hash<Engine::Handle<T>> {
    std::size_t operator()(const Engine::Handle<T>& h) const noexcept {
        return std::hash<const void*>()(h.Address());
    }
};
