// Background work for decoding (PNG files). Jobs run on threads made through
// SDL so that SDL's per-thread state (its error text) is freed when they end;
// plain std::thread workers would leak it.
//
// Depends on: nothing outside the standard library (SDL2 and engine/core/log.h in the .cpp).
#pragma once

#include <functional>

namespace vt {

// Queues job for a small pool of background threads (four at most), in the
// order given; the caller learns of its end through whatever the job sets (a
// std::promise). A job that throws is logged and dropped. If no thread can be
// made, the queued jobs run at once on the calling thread.
void RunInBackground(std::function<void()> job);

}  // namespace vt
