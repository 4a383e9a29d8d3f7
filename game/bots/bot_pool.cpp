// The bot batch. See bot_pool.h.
#include "game/bots/bot_pool.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <thread>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "game/bots/bot_player.h"

// Plays a batch of bot runs as child processes and turns what they leave behind into results.
// RunBatch plans the jobs up front, then keeps a limited number going: PrepareFolder has to come
// before Spawn, and Gather combines a reaped exit status with the result file. Jobs are known by
// their index, so results land in planned order however the children finish. PlayOneRun is the
// child's side and writes the file that Gather reads. RunNeverBuyBatches repeats the greedy part
// through RunBatch, in separate folders.
extern char** environ;

namespace bots {
namespace {

using Clock = std::chrono::steady_clock;

// One planned run, filled in as it goes: RunBatch sets who plays and where, the launch sets pid or
// notStarted, and Gather reads the outcome.
struct Job {
  Policy policy = Policy::Greedy;
  int32_t character = 1;
  uint64_t seed = 0;
  std::string folder;
  std::string resultFile;
  // Stays -1 while there is no child, which is how RunBatch notices a failed start.
  pid_t pid = -1;
  Clock::time_point started;
  bool killed = false;  // by the hang timeout
  std::string notStarted;  // why the child could not be started, if it was not
};

// Starts one child and returns its pid, or -1 with job.notStarted filled in. job.folder must exist
// by now, since bot.log is opened inside it.
pid_t Spawn(const BatchConfig& config, Job& job) {
  std::vector<std::string> args{config.exe,  "--headless",    "--lang",         "en",
                                "--bot",     PolicyName(job.policy),          "--seed",
                                std::to_string(job.seed),     "--character",    std::to_string(job.character),
                                "--data-dir", job.folder,     "--bot-result",   job.resultFile};
  // A limit of zero or less is not passed on, so the child falls back to its own default.
  if (config.maxDays > 0) {
    args.push_back("--max-days");
    args.push_back(std::to_string(config.maxDays));
  }
  if (config.maxSteps > 0) {
    args.push_back("--max-steps");
    args.push_back(std::to_string(config.maxSteps));
  }
  if (config.neverBuy > 0) {
    args.push_back("--never-buy");
    args.push_back(std::to_string(config.neverBuy));
  }
  if (!config.dataDir.empty()) {
    args.push_back("--data");
    args.push_back(config.dataDir);
  }
  // argv points into the strings of args, so args must not grow or go away before posix_spawn has
  // returned. The list has to end in a null pointer.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The children's own log lines would drown the batch's: they go nowhere,
  // and what matters comes back in the result file.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, (job.folder + "/bot.log").c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0644);
  pid_t pid = -1;
  // posix_spawn does not search PATH, so config.exe must be a path to the binary. It returns the
  // error number instead of setting errno, hence strerror(error) below.
  int error = posix_spawn(&pid, config.exe.c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (error != 0) job.notStarted = config.exe + ": " + std::strerror(error);
  return error == 0 ? pid : -1;
}

// The order of the tests matters: a failed start comes first, then a hang, and the exit status is
// looked at only when neither applies.
RunResult Gather(const BatchConfig& config, const Job& job, int status) {
  RunResult r;
  // Taken from the job first, so a run without a result file still names its policy, character and
  // seed; a parsed result replaces the whole of r.
  r.policy = PolicyName(job.policy);
  r.character = job.character;
  r.seed = job.seed;
  vt::Result<std::string> bytes = vt::ReadWholeFile(job.resultFile);
  if (bytes) {
    // With exceptions switched off, malformed text gives a discarded value and does not throw out
    // of the batch.
    nlohmann::json json = nlohmann::json::parse(*bytes, nullptr, false);
    if (!json.is_discarded())
      if (vt::Result<RunResult> parsed = RunResultFromJson(json)) r = *parsed;
  }
  if (!job.notStarted.empty()) {
    // Not a run of the game at all: counted broken, so a batch that could not
    // play is never taken for a clean one, and said as it is.
    r.crashed = true;
    r.broken = "the run could not start (" + job.notStarted + ")";
  } else if (job.killed) {
    // Whatever the child wrote before, it never finished: a hang.
    r.hung = true;
    r.broken = "the run hung (killed after " + std::to_string(static_cast<int>(config.hangSeconds)) + " s)";
  } else if (!bytes || r.broken.empty()) {
    // A run that reported its own broken invariant does not get here: PlayOneRun answers 1 for it
    // too, and that exit must not overwrite the message or count as a crash.
    if (WIFSIGNALED(status)) {
      r.crashed = true;
      r.broken = "the run crashed (signal " + std::to_string(WTERMSIG(status)) + ")";
    } else if (!bytes) {
      r.crashed = true;
      r.broken = "the run left no result (exit " + std::to_string(WEXITSTATUS(status)) + ")";
    } else if (WIFEXITED(status) && WEXITSTATUS(status) != 0) {
      // The run held, yet the process failed on its way out (a sanitizer's
      // report at exit, say): its log is kept with the folder.
      r.crashed = true;
      r.broken = "the run exited with code " + std::to_string(WEXITSTATUS(status)) + " after its result (see bot.log)";
    }
  }
  std::error_code code;
  if (r.broken.empty()) {
    // The error code overload keeps a failed delete from throwing or changing the result.
    std::filesystem::remove_all(job.folder, code);
  } else {
    r.broken += " [save folder kept: " + job.folder + "]";
  }
  return r;
}

// Clearing the folder first matters when a work folder is used again: an old result.json could
// otherwise pass for this run's if the child died early.
bool PrepareFolder(const Job& job) {
  std::error_code code;
  std::filesystem::remove_all(job.folder, code);
  std::filesystem::create_directories(job.folder, code);
  if (code) return false;
  std::ofstream out(job.folder + "/GlobalData.json", std::ios::binary | std::ios::trunc);
  out << BotProfileJson(job.character);
  return static_cast<bool>(out);
}

}  // namespace

std::string BotProfileJson(int32_t character) {
  nlohmann::json unlocked = nlohmann::json::array();
  // Character 3 gives [1, 2, 3]; zero or a negative number still unlocks character 1.
  for (int32_t c = 1; c <= std::max(1, character); ++c) unlocked.push_back(c);
  nlohmann::json profile = {{"hospital_unlock", true},
                            {"tutorial_complete", true},
                            {"tutorial_step", 9},
                            {"last_daily_rw_claimed_day", -1},
                            {"capacity_lv", 1},
                            {"equipments", nlohmann::json::object()},
                            {"shards", 0},
                            {"equiping", nlohmann::json::array()},
                            {"characters_unlock", unlocked},
                            {"settingData", {{"music", false}, {"weather_sfx", false}, {"sfx", false},
                                             {"vibrate", false}}}};
  return profile.dump();
}

std::vector<RunResult> RunBatch(const BatchConfig& config) {
  std::vector<Job> jobs;
  for (Policy policy : config.policies)
    for (int32_t character : config.characters)
      for (int32_t i = 0; i < config.runs; ++i) {
        Job job;
        job.policy = policy;
        job.character = character;
        // With seed 5 and 3 runs, each policy and character plays seeds 5, 6 and 7, so they meet
        // the same seeds.
        job.seed = config.seed + static_cast<uint64_t>(i);
        // The name is also the folder, so it must differ between jobs: policies and characters
        // should hold no duplicates.
        std::string name = std::string(PolicyName(policy)) + "-c" + std::to_string(character) + "-s" +
                           std::to_string(job.seed);
        job.folder = (std::filesystem::path(config.workFolder) / name).string();
        job.resultFile = job.folder + "/result.json";
        jobs.push_back(job);
      }
  std::vector<RunResult> results(jobs.size());
  size_t next = 0;
  // Indices into jobs and results alike. jobs no longer grows from here on, so references to its
  // elements stay valid.
  std::vector<size_t> running;
  auto finish = [&](size_t k, int status) {
    results[running[k]] = Gather(config, jobs[running[k]], status);
    running.erase(running.begin() + static_cast<std::ptrdiff_t>(k));
  };
  // Reaps every child that has ended and kills the ones past the hang
  // timeout (reaped on a later round); naps a little when none ended.
  auto reap = [&] {
    bool any = false;
    for (size_t k = 0; k < running.size();) {
      Job& job = jobs[running[k]];
      int status = 0;
      pid_t pid = waitpid(job.pid, &status, WNOHANG);
      // An error from waitpid ends the job as well, with status still 0; otherwise the batch would
      // wait for that child forever.
      if (pid == job.pid || pid < 0) {
        finish(k, status);
        any = true;
        // finish has erased entry k and moved the next one into its place, so k must not advance.
        continue;
      }
      const std::chrono::duration<double> age = Clock::now() - job.started;
      // The flag prevents a second kill and makes Gather report a hang. The child is not reaped
      // yet, so its pid cannot have passed to another process.
      if (!job.killed && age.count() > config.hangSeconds) {
        kill(job.pid, SIGKILL);
        job.killed = true;
      }
      ++k;
    }
    if (!any) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  };
  while (next < jobs.size() || !running.empty()) {
    // At least one child is allowed: with a limit of 0 nothing would start and the outer loop
    // would never end.
    while (next < jobs.size() && static_cast<int32_t>(running.size()) < std::max(1, config.jobs)) {
      Job& job = jobs[next];
      if (PrepareFolder(job))
        job.pid = Spawn(config, job);
      else
        job.notStarted = job.folder + ": cannot write the run's profile there";
      job.started = Clock::now();
      if (job.pid < 0) {
        // Both ways of failing to start have set notStarted, so Gather does not look at this
        // placeholder status.
        results[next] = Gather(config, job, 0);
      } else {
        running.push_back(next);
      }
      ++next;
    }
    if (!running.empty()) reap();
  }
  return results;
}

std::vector<NeverBuyBatch> RunNeverBuyBatches(const BatchConfig& config, const std::vector<int32_t>& items) {
  std::vector<NeverBuyBatch> out;
  if (std::find(config.policies.begin(), config.policies.end(), Policy::Greedy) == config.policies.end()) return out;
  for (int32_t item : items) {
    BatchConfig again = config;
    again.policies = {Policy::Greedy};
    again.neverBuy = item;
    // The job names repeat those of the main batch, so in a shared folder PrepareFolder would wipe
    // broken runs kept from it.
    again.workFolder = (std::filesystem::path(config.workFolder) / ("never-buy-" + std::to_string(item))).string();
    out.push_back({item, RunBatch(again)});
    std::error_code code;
    std::filesystem::remove(again.workFolder, code);  // empty unless a broken run's folder is kept
  }
  return out;
}

int PlayOneRun(Policy policy, uint64_t seed, int32_t character, const std::string& saveFolder,
               const std::string& resultFile, RunLimits limits) {
  BotConfig config;
  config.maxDays = limits.maxDays;
  // Zero leaves BotConfig's own step limit in force, while maxDays and neverBuy are copied even
  // when they are 0.
  if (limits.maxSteps > 0) config.maxSteps = limits.maxSteps;
  config.neverBuy = limits.neverBuy;
  config.policy = policy;
  config.seed = seed;
  config.character = character;
  config.saveFolder = saveFolder;
  RunResult result;
  {
    // The result is written only after Play has returned, so a child that dies while playing
    // leaves no file, and Gather can tell.
    BotPlayer player(config);
    result = player.Play();
  }
  std::ofstream out(resultFile, std::ios::binary | std::ios::trunc);
  out << ToJson(result).dump() << "\n";
  if (!out) {
    vt::log::error("bot", "cannot write " + resultFile);
    return 1;
  }
  return result.broken.empty() ? 0 : 1;
}

}  // namespace bots
