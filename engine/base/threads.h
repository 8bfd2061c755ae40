#pragma once
// Whether this build can start threads. A browser build made without them does on the calling
// thread, when the result is needed, what another build hands to a worker.

namespace engine {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
inline constexpr bool kThreadsAvailable = false;
#else
inline constexpr bool kThreadsAvailable = true;
#endif

}  // namespace engine
