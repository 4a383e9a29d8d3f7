// Background threads through SDL (see worker.h for why not std::thread).
//
// Depends on: worker.h, SDL2.
#include "engine/platform/worker.h"

#include <SDL.h>

#include <memory>

namespace vt {
namespace {

int run_job(void* data) {
  std::unique_ptr<std::function<void()>> job(static_cast<std::function<void()>*>(data));
  (*job)();
  return 0;
}

}  // namespace

void RunInBackground(std::function<void()> job) {
  auto* owned = new std::function<void()>(std::move(job));
  SDL_Thread* thread = SDL_CreateThread(run_job, "vt-worker", owned);
  if (!thread) {
    run_job(owned);
    return;
  }
  SDL_DetachThread(thread);
}

}  // namespace vt
