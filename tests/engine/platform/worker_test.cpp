// The background pool with jobs as short as they get: each call finds the
// earlier worker ending or ended, which is when a detached SDL thread's record
// was once read after the worker had freed it. Every job must run, and the
// pool must start a worker again after every drain.
#include "engine/platform/worker.h"

#include <gtest/gtest.h>

#include <future>

namespace vt {
namespace {

TEST(WorkerTest, AWorkerStartsAgainAfterEveryDrainAndEveryJobRuns) {
  int ran = 0;
  for (int round = 0; round < 1000; ++round) {
    std::promise<void> done;
    std::future<void> waited = done.get_future();
    RunInBackground([&ran, &done] {
      ++ran;
      done.set_value();
    });
    waited.wait();
  }
  EXPECT_EQ(ran, 1000);
}

}  // namespace
}  // namespace vt
