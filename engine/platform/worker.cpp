// Background work through a small pool of SDL threads (see worker.h for why
// not std::thread).
//
// At most kMaxWorkers threads (one fewer than the cores) run at once and take jobs from one queue in the
// order they came: a template needing many pictures queues them instead of
// starting a thread and holding a decoded image for each. A worker ends when
// the queue is empty, so an idle game runs no threads; ended ones are joined
// the next time work comes.
//
// Depends on: worker.h, engine/core/log.h, SDL2.
#include "engine/platform/worker.h"

#include <SDL.h>

#include <algorithm>
#include <deque>
#include <exception>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace vt {
namespace {

// Enough to decode a screen's pictures and sounds side by side at start-up,
// few enough to leave the main thread and the drawing their cores.
constexpr int kMaxWorkers = 4;

int max_workers() {
  static const int workers = std::clamp(SDL_GetCPUCount() - 1, 1, kMaxWorkers);
  return workers;
}

struct Pool {
  std::mutex mutex;
  std::deque<std::function<void()>> queue;
  int workers = 0;
  // Threads started and not yet joined. They are joined, not detached: SDL's
  // detach can read the thread's record after a worker that ended at that very
  // moment freed it (a crash about once in four thousand runs, inside
  // pthread_detach, when jobs are as short as reading a picture's header).
  std::vector<SDL_Thread*> started;
};

// Never destroyed: a detached worker may still be finishing at exit.
Pool& pool() {
  static Pool* p = new Pool();
  return *p;
}

// Jobs report their own errors; one that throws anyway is logged and dropped
// rather than ending the process.
void run_guarded(const std::function<void()>& job) {
  try {
    job();
  } catch (const std::exception& ex) {
    log::error("worker", std::string("a background job threw: ") + ex.what());
  } catch (...) {
    log::error("worker", "a background job threw");
  }
}

int drain_queue(void*) {
  Pool& p = pool();
  std::unique_lock<std::mutex> lock(p.mutex);
  while (!p.queue.empty()) {
    std::function<void()> job = std::move(p.queue.front());
    p.queue.pop_front();
    lock.unlock();
    run_guarded(job);
    lock.lock();
  }
  --p.workers;
  return 0;
}

// SDL works out the CPU's features (SSE2 and the like) the first time anyone
// asks, without a lock. When a worker converting a picture and the main thread
// converting a sound asked at the same moment, one of them could see a half
// filled answer, and SDL's sample converters came out missing for the rest of
// the run: every mono sound then failed to load ("Unrecognized audio format").
// Asking once here, on the calling thread and before any worker exists, settles
// the answer for good.
void settle_sdl_before_threads() {
  static const bool settled = [] {
    (void)SDL_HasSSE2();
    return true;
  }();
  (void)settled;
}

}  // namespace

void RunInBackground(std::function<void()> job) {
  settle_sdl_before_threads();
  Pool& p = pool();
  std::vector<SDL_Thread*> ended;
  {
    std::lock_guard<std::mutex> lock(p.mutex);
    p.queue.push_back(std::move(job));
    if (p.workers >= max_workers()) return;
    // With no worker counted, every thread started so far has left its loop
    // and is at most returning: joining them now is brief.
    if (p.workers == 0) ended.swap(p.started);
    ++p.workers;
  }
  for (SDL_Thread* thread : ended) SDL_WaitThread(thread, nullptr);
  SDL_Thread* thread = SDL_CreateThread(drain_queue, "vt-worker", nullptr);
  if (!thread) {
    // No thread to be had: the caller does the queued work itself.
    drain_queue(nullptr);
    return;
  }
  std::lock_guard<std::mutex> lock(p.mutex);
  p.started.push_back(thread);
}

}  // namespace vt
