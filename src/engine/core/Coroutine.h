#pragma once

// C++20 coroutines through whichever header the standard library has: <coroutine>, or
// <experimental/coroutine> in older libc++ (the browser build's), where the same types live in
// std::experimental. Every coroutine type of the engine and the game names these, never the
// standard header itself.
#if __has_include(<coroutine>)
#include <coroutine>
#define ENGINE_COROUTINE_NAMESPACE std
#else
#include <experimental/coroutine>
#define ENGINE_COROUTINE_NAMESPACE std::experimental
#endif

namespace Engine {

template <class Promise = void>
using CoroutineHandle = ENGINE_COROUTINE_NAMESPACE::coroutine_handle<Promise>;
using SuspendAlways = ENGINE_COROUTINE_NAMESPACE::suspend_always;

}  // namespace Engine

#undef ENGINE_COROUTINE_NAMESPACE
