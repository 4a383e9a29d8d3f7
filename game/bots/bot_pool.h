// The bot batch behind `vellumtide --bot`: runs each (character, seed) as its
// own child process of the game (`--bot-result FILE`), each on a fresh
// temporary save folder seeded with a returning profile, a few at a time, and
// gathers their results. A run that leaves no readable result (a crash, an
// abort) is kept as broken with its seed; a run still going after the hang
// timeout is killed and kept as hung, seed and all. The parent waits for every child
// it started before it returns, and removes the save folders of runs whose
// invariants held (a broken run's folder is kept and named, to reproduce it).
//
// Depends on: POSIX (posix_spawn, waitpid, kill), bot_run_result.h, bot_policy.h.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/bots/bot_policy.h"
#include "game/bots/bot_run_result.h"

namespace bots {

struct BatchConfig {
  std::string exe;  // the game binary (this one)
  std::string dataDir;  // --data for the children; empty: their default
  std::vector<Policy> policies{Policy::Greedy};  // each plays every (character, seed)
  int32_t runs = 1;                       // per policy and character
  uint64_t seed = 1;                      // run i plays seed + i
  std::vector<int32_t> characters{1};
  int32_t jobs = 4;                       // children at once
  std::string workFolder;                 // where the save folders go
  int32_t maxDays = 0;                    // BotConfig::maxDays of every run
  int32_t maxSteps = 0;                   // BotConfig::maxSteps of every run; 0: its default
  int32_t neverBuy = 0;                   // BotConfig::neverBuy of every run
  // Wall-clock seconds a child may take before it counts as hung. Generous:
  // it only catches a child that never ends, never a slow machine.
  double hangSeconds = 600;
};

// The profile a bot's save folder starts with: tutorial done, characters 1
// to `character` unlocked (a bot plays a character the way a player who has
// earned it would).
std::string BotProfileJson(int32_t character);

// Runs the batch; one result per run, in (policy, character, seed) order.
std::vector<RunResult> RunBatch(const BatchConfig& config);

// The greedy runs of `config` played again once for each item with the bot
// never buying it: the same characters, seeds and run count, each batch in
// a folder of its own under the work folder. Empty when `config` plays no
// greedy runs.
std::vector<NeverBuyBatch> RunNeverBuyBatches(const BatchConfig& config, const std::vector<int32_t>& items);

// Where a short run stops early (0: no limit of that kind, the bots' own
// step limit).
struct RunLimits {
  int32_t maxDays = 0;
  int32_t maxSteps = 0;
  int32_t neverBuy = 0;  // not a limit, but carried to the run the same way
};

// What one child does: plays one run in this process (App already
// initialised headless on `saveFolder`, first scene built) and writes its
// result to `resultFile`. Answers the process exit code: 0 when every
// invariant held.
int PlayOneRun(Policy policy, uint64_t seed, int32_t character, const std::string& saveFolder,
               const std::string& resultFile, RunLimits limits = {});

}  // namespace bots
