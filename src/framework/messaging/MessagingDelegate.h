#pragma once

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <typeindex>
#include <typeinfo>

namespace TOOLS {

// A handler of a bus message: takes one untyped value (which may be empty) and returns nothing.
// Two delegates are equal when they bind the same member function to the same object, even if
// they were made separately; a delegate made from a plain function object equals only its copies.
class MessagingDelegate {
public:
    MessagingDelegate() = default;

    template <class C>
    static MessagingDelegate Bind(C* target, void (C::*method)(std::any)) {
        static_assert(sizeof(method) <= kMethodBytes, "member function pointer too large");
        MessagingDelegate d;
        d.call_ = [target, method](std::any data) { (target->*method)(std::move(data)); };
        d.target_ = target;
        d.methodType_ = std::type_index(typeid(method));
        std::memcpy(d.method_.data(), &method, sizeof(method));
        return d;
    }

    explicit MessagingDelegate(std::function<void(std::any)> function)
        : call_(std::move(function)), identity_(std::make_shared<char>()) {}

    explicit operator bool() const { return static_cast<bool>(call_); }
    void operator()(std::any data) const { call_(std::move(data)); }

    bool operator==(const MessagingDelegate& other) const {
        if (identity_ || other.identity_) {
            return identity_ == other.identity_;
        }
        return target_ == other.target_ && methodType_ == other.methodType_ &&
               method_ == other.method_;
    }

private:
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);

    std::function<void(std::any)> call_;
    const void* target_ = nullptr;
    std::type_index methodType_ = std::type_index(typeid(void));
    std::array<unsigned char, kMethodBytes> method_{};
    std::shared_ptr<char> identity_;
};

}  // namespace TOOLS
