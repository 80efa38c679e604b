#pragma once
// A build with MR_THREADS off starts no thread at all, so it runs where there are none (a browser page
// served without cross-origin isolation). Work meant for other threads then runs on the caller's.
#include <future>

#ifndef MR_THREADS
#define MR_THREADS 1
#endif

namespace engine {

inline constexpr bool kThreads = MR_THREADS;

// std::async's policy: another thread, or at the first get() without threads.
inline constexpr std::launch kAsync = kThreads ? std::launch::async : std::launch::deferred;

}  // namespace engine
