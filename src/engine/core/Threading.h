#pragma once

namespace Engine {

// Whether this build can start threads. A browser build without shared memory (a page served
// without the cross-origin isolation headers) cannot: the parts that have a thread of their own
// natively (the asset loader, the house adverts) then do the same work on the main thread.
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace Engine
