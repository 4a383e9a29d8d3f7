// Background work for decoding (PNG files). Jobs run on threads made through
// SDL so that SDL's per-thread state (its error text) is freed when they end;
// plain std::thread workers would leak it.
//
// Depends on: nothing outside the standard library (SDL2 in the .cpp).
#pragma once

#include <functional>

namespace vt {

// Runs job on a new background thread; the caller learns of its end through
// whatever the job sets (a std::promise). If no thread can be made, the job
// runs at once on the calling thread.
void RunInBackground(std::function<void()> job);

}  // namespace vt
