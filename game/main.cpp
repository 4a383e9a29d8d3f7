// Vellumtide's entry point: reads the command line, opens the platform and runs
// either the game in a window or a scripted headless session. The game starts
// on its loading panel (game/flow); --sandbox shows the engine sandbox instead,
// --gallery the panel gallery after the base loading (game/flow/panel_gallery.h).
//
//   vellumtide [--headless] [--data-dir DIR] [--data DIR] [--seed N] [--lang zh|en]
//              [--today D] [--dt 0.016667] [--window WxH] [--renderer auto|gpu|software]
//              [--script FILE] [--shots DIR]
//              [--sandbox | --gallery]
//   vellumtide --bot random|greedy|scripted[,…] [--runs N] [--seed S] [--character C[,C…]]
//              [--jobs N] [--max-days D] [--max-steps N] [--never-buy ID] [--lift-items K]
//              [--run-timeout S] --report DIR   (a batch of bot runs and its report)
//
// The command-line library is compiled here only: it is a slow header.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <sstream>
#include <unistd.h>
#include <string>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/platform/renderer_choice.h"
#include "engine/sandbox/sandbox.h"
#include "engine/script/driver.h"
#include "engine/script/script.h"
#include "game/ads/sdk_manager.h"
#include "game/bots/balance_report.h"
#include "game/bots/balance_targets.h"
#include "game/bots/bot_pool.h"
#include "game/command_line.h"
#include "game/config/config_file.h"
#include "game/core/i18n_data_manager.h"
#include "game/flow/game_manager.h"

namespace {

struct Options {
  bool headless = false;
  std::optional<std::string> dataDir;
  std::optional<std::string> data;
  std::optional<uint64_t> seed;
  std::string lang;
  std::optional<int> today;
  double dt = 1.0 / 60.0;
  std::optional<command_line::WindowSize> window;
  std::string renderer = "auto";
  std::string script;
  std::string shots = "shots";
  bool sandbox = false;
  bool gallery = false;
  // Bots (game/bots): a batch, or (with botResult) one child run of it.
  std::string bot;
  int runs = 1;
  int jobs = 4;
  std::string characters = "1";
  std::string report;
  std::string botResult;
  int maxDays = 0;
  int neverBuy = 0;
  int liftItems = bots::kLiftItems;
  int maxSteps = 0;
  double runTimeout = 600;
};

// The values CLI11 hands over as text, before they are checked.
struct RawOptions {
  std::optional<std::string> dataDir, data, seed, dt, window, shots;
};

// Checks the raw values into `options`; false (with the refusal printed)
// when one is wrong.
bool CheckOptions(const RawOptions& raw, Options& options) {
  std::string refusal;
  auto take = [&refusal](auto result, auto& into) {
    if (!refusal.empty()) return;
    if (result) {
      into = *result;
    } else {
      refusal = result.error();
    }
  };
  if (raw.dataDir) take(command_line::CheckFolder("--data-dir", *raw.dataDir), options.dataDir);
  if (raw.data) take(command_line::CheckFolder("--data", *raw.data), options.data);
  if (raw.shots) take(command_line::CheckFolder("--shots", *raw.shots), options.shots);
  if (raw.seed) take(command_line::ParseSeed(*raw.seed), options.seed);
  if (raw.dt) take(command_line::ParseFrameStep(*raw.dt), options.dt);
  if (raw.window) take(command_line::ParseWindowSize(*raw.window), options.window);
  if (refusal.empty()) return true;
  std::fprintf(stderr, "vellumtide: %s\n", refusal.c_str());
  return false;
}

// Language choice as the platform would report it, so the game's own rule
// (any Chinese locale means Chinese) applies to the override too.
std::vector<std::string> LocalesFor(const std::string& lang) {
  if (lang == "zh") return {"zh_CN"};
  if (lang == "en") return {"en_US"};
  return {};
}

// The sandbox reads the configuration itself; the game's flow does it as a
// step of its start-up.
bool LoadConfiguration() {
  vt::Platform& platform = vt::Platform::Instance();
  vt::Result<> result = HandleConfigFile(platform.DataFolder(), platform.WritableFolder());
  if (!result) {
    vt::log::error("config", result.error());
    return false;
  }
  vt::log::info("config", std::string("configuration loaded; language ") +
                               (i18nDataManager::Instance().lang() == i18nDataManager::Language::zh_cn ? "zh_cn" : "eng"));
  return true;
}

std::unique_ptr<vt::script::Driver> MakeDriver(std::vector<vt::script::Command> commands, const Options& options) {
  vt::script::DriverConfig config;
  config.shotsFolder = options.shots;
  config.saveFolder = vt::Platform::Instance().WritableFolder();
  config.adNext = [](const std::string& w) { SetHouseAdNextOutcome(w); };
  return std::make_unique<vt::script::Driver>(std::move(commands), config);
}

// Whether start-up stopped on its error screen (the configuration did not load).
bool StartupStopped(bool sandbox, bool sandboxConfigured) {
  if (sandbox) return !sandboxConfigured;
  GameManager* game = GameManager::Instance();
  return game != nullptr && game->state() == FlowState::Stopped;
}

// "1,3" → {1, 3}; each 1 to 4.
std::optional<std::vector<int32_t>> ParseCharacters(const std::string& text) {
  std::vector<int32_t> out;
  std::string part;
  std::istringstream in(text);
  while (std::getline(in, part, ',')) {
    if (part.size() != 1 || part[0] < '1' || part[0] > '4') return std::nullopt;
    out.push_back(part[0] - '0');
  }
  if (out.empty()) return std::nullopt;
  return out;
}

// A whole greedy batch also plays its seeds again without each of the items
// that look strongest, so the report can judge what one purchase is worth.
// Runs cut short (no win possible) or a batch that already leaves an item
// out have nothing to compare.
std::vector<bots::NeverBuyBatch> PlayNeverBuyBatches(const Options& options, const bots::BatchConfig& batch,
                                                     const std::vector<bots::RunResult>& results) {
  if (options.liftItems <= 0 || options.neverBuy > 0 || options.maxDays > 0 || options.maxSteps > 0) return {};
  const std::vector<int32_t> items = bots::LiftCandidates(results, options.liftItems);
  if (items.empty()) return {};
  std::string names;
  for (int32_t item : items) names += " " + std::to_string(item);
  std::printf("bots: playing the greedy seeds again, never buying each of%s\n", names.c_str());
  std::fflush(stdout);
  return bots::RunNeverBuyBatches(batch, items);
}

// The batch: children do the playing; this process only waits and writes.
int RunBotBatch(const Options& options, const std::vector<bots::Policy>& policies,
                const std::vector<int32_t>& characters, int argc, char** argv) {
  bots::BatchConfig batch;
  std::error_code code;
  batch.exe = std::filesystem::read_symlink("/proc/self/exe", code).string();
  if (code) batch.exe = argv[0];
  batch.dataDir = options.data.value_or("");
  batch.policies = policies;
  batch.maxDays = options.maxDays;
  batch.maxSteps = options.maxSteps;
  batch.neverBuy = options.neverBuy;
  batch.hangSeconds = options.runTimeout;
  batch.runs = options.runs;
  batch.seed = options.seed.value_or(1);
  batch.characters = characters;
  batch.jobs = options.jobs;
  batch.workFolder =
      (std::filesystem::temp_directory_path() / ("vellumtide-bots-" + std::to_string(::getpid()))).string();
  std::vector<bots::RunResult> results = bots::RunBatch(batch);
  std::vector<bots::NeverBuyBatch> neverBuy = PlayNeverBuyBatches(options, batch, results);
  std::filesystem::remove(batch.workFolder, code);  // empty unless a broken run's folder is kept
  std::string command;
  for (int i = 0; i < argc; ++i) command += (i ? " " : "") + std::string(i == 0 ? "vellumtide" : argv[i]);
  vt::Result<> written = bots::WriteReport(options.report, {options.bot, batch.seed, command}, results, neverBuy);
  if (!written) {
    std::fprintf(stderr, "vellumtide: %s\n", written.error().c_str());
    return 1;
  }
  // Every run counts towards a clean batch, the never-buy ones too.
  for (const bots::NeverBuyBatch& b : neverBuy) results.insert(results.end(), b.runs.begin(), b.runs.end());
  int broken = 0, wins = 0, crashes = 0, hangs = 0;
  for (const bots::RunResult& r : results) {
    broken += r.broken.empty() ? 0 : 1;
    wins += r.won ? 1 : 0;
    crashes += r.crashed ? 1 : 0;
    hangs += r.hung ? 1 : 0;
  }
  std::printf("bots: %zu runs, %d won, %d broke an invariant; report in %s/REPORT.md\n", results.size(), wins,
              broken, options.report.c_str());
  // One line for the soak script to read.
  std::printf("bots: totals: runs %zu, crashes %d, hangs %d, broken invariants %d\n", results.size(), crashes, hangs,
              broken - crashes - hangs);
  for (const bots::RunResult& r : results)
    if (!r.broken.empty())
      std::printf("bots: %s character %d seed %llu step %d: %s\n", r.policy.c_str(), r.character,
                  static_cast<unsigned long long>(r.seed), r.broken_step, r.broken.c_str());
  return broken == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Vellumtide: survive seven days in a small town."};
  Options options;
  RawOptions raw;
  cli.add_flag("--headless", options.headless, "Run without a window (for scripts, tests and bots)");
  cli.add_option("--data-dir", raw.dataDir, "Folder for saves instead of the per-user folder");
  cli.add_option("--data", raw.data, "Read-only game data (art, sound, Config/Config.data) instead of the built one");
  cli.add_option("--seed", raw.seed, "Seed of the random generator (0 to 2^64-1), for repeatable runs");
  cli.add_option("--lang", options.lang, "Language of the texts")->check(CLI::IsMember({"zh", "en"}));
  cli.add_option("--today", options.today, "Day of the month the game sees")->check(CLI::Range(1, 31));
  cli.add_option("--dt", raw.dt, "Fixed frame step of headless runs, in seconds (0.001 to 0.25)");
  cli.add_option("--window", raw.window, "Screen size WxH in pixels: the headless screen, or the window's first size");
  cli.add_option("--renderer", options.renderer,
                 "What the window draws with: the GPU, SDL's software renderer, or auto (the GPU unless the "
                 "system's OpenGL could only be a software rasteriser)")
      ->check(CLI::IsMember({"auto", "gpu", "software"}));
  cli.add_option("--script", options.script, "Scenario script to run (a text file up to 1 MB)")
      ->check(CLI::ExistingFile);
  cli.add_option("--shots", raw.shots, "Folder for the script's screenshots and dumps");
  CLI::Option* sandbox = cli.add_flag("--sandbox", options.sandbox, "Show the engine sandbox instead of the game");
  cli.add_flag("--gallery", options.gallery, "After the loading, show a page that opens each of the game's panels")
      ->excludes(sandbox);
  cli.add_option("--bot", options.bot,
                 "Play bot runs with this policy instead of a person: random, greedy, scripted, or several "
                 "(\"random,greedy\")");
  cli.add_option("--runs", options.runs, "Bot runs per policy and character")->check(CLI::Range(1, 100000));
  cli.add_option("--jobs", options.jobs, "Bot runs played at once, each its own process")->check(CLI::Range(1, 64));
  cli.add_option("--character", options.characters, "Characters the bots play, 1 to 4 (\"1,2\")");
  cli.add_option("--report", options.report, "Folder for the bots' REPORT.md and charts");
  cli.add_option("--max-steps", options.maxSteps,
                 "Bot runs stop after this many actions on the map (0: the bots' own limit)")
      ->check(CLI::Range(0, 100000));
  cli.add_option("--max-days", options.maxDays, "Bot runs stop on the morning of this day index (0: play to the end)")
      ->check(CLI::Range(0, 7));
  cli.add_option("--never-buy", options.neverBuy,
                 "Bots never buy this library item (compare a batch with and without it)")
      ->check(CLI::Range(0, 100000));
  cli.add_option("--lift-items", options.liftItems,
                 "Items a whole greedy batch plays again never buying, to judge what one purchase is worth "
                 "(0: none)")
      ->check(CLI::Range(0, 50));
  cli.add_option("--run-timeout", options.runTimeout, "Seconds a bot run may take before it counts as hung")
      ->check(CLI::Range(1.0, 86400.0));
  cli.add_option("--bot-result", options.botResult, "One bot run in this process, its result to this file")
      ->group("");
  CLI11_PARSE(cli, argc, argv);
  if (!CheckOptions(raw, options)) return 2;
  std::optional<bots::Policy> policy;
  std::vector<bots::Policy> policies;
  std::vector<int32_t> characters;
  if (!options.bot.empty()) {
    std::optional<std::vector<bots::Policy>> parsedPolicies = bots::ParsePolicies(options.bot);
    if (!parsedPolicies) {
      std::fprintf(stderr, "vellumtide: --bot: '%s' is not a list of random, greedy, scripted\n", options.bot.c_str());
      return 2;
    }
    policies = *parsedPolicies;
    policy = policies.front();
    std::optional<std::vector<int32_t>> parsed = ParseCharacters(options.characters);
    if (!parsed) {
      std::fprintf(stderr, "vellumtide: --character: '%s' is not a list of characters 1 to 4\n",
                   options.characters.c_str());
      return 2;
    }
    characters = *parsed;
    if (options.botResult.empty()) {
      if (options.report.empty()) {
        std::fprintf(stderr, "vellumtide: --bot needs --report DIR\n");
        return 2;
      }
      return RunBotBatch(options, policies, characters, argc, argv);
    }
    if (policies.size() != 1) {
      std::fprintf(stderr, "vellumtide: --bot-result plays one policy\n");
      return 2;
    }
    if (!options.dataDir) {
      std::fprintf(stderr, "vellumtide: --bot-result needs --data-dir\n");
      return 2;
    }
    options.headless = true;
    if (!options.window) options.window = command_line::WindowSize{900, 1600};
  }
  // The script is read and checked before anything opens, so a bad one is
  // refused at once.
  std::vector<vt::script::Command> commands;
  if (!options.script.empty()) {
    vt::Result<std::vector<vt::script::Command>> parsed = vt::script::ParseFile(options.script);
    if (!parsed) {
      std::fprintf(stderr, "vellumtide: %s\n", parsed.error().c_str());
      return 2;
    }
    commands = std::move(parsed).value();
  }

  vt::AppConfig config;
  config.headless = options.headless;
  config.writableFolder = options.dataDir.value_or("");
  config.dataFolder = options.data.value_or("");
  if (options.window) {
    config.windowWidth = options.window->width;
    config.windowHeight = options.window->height;
  }
  config.locales = LocalesFor(options.lang);
  config.fixedStep = options.dt;
  config.seed = options.seed;
  config.today = options.today;
  config.renderer = vt::ParseRendererChoice(options.renderer).value_or(vt::RendererChoice::Auto);
  if (!vt::App::Init(config)) {
    std::fprintf(stderr, "vellumtide: could not open the display; try --headless\n");
    return 1;
  }

  if (!options.lang.empty()) i18nDataManager::Instance().SetLanguageOverride(options.lang);
  // Made before the scene, so a script's expect-log sees the start-up's lines.
  std::unique_ptr<vt::script::Driver> driver;
  if (!options.script.empty()) {
    driver = MakeDriver(std::move(commands), options);
    vt::Platform::Instance().SetScripted(true);
  }

  bool sandboxConfigured = true;
  if (options.sandbox) {
    sandboxConfigured = LoadConfiguration();
    vt::sandbox::Build();
  } else {
    BuildFirstScene(options.gallery ? GameManager::StartOption::Gallery : GameManager::StartOption::Game);
  }

  int code = 0;
  if (policy) {
    code = bots::PlayOneRun(*policy, options.seed.value_or(1), characters.front(), *options.dataDir,
                            options.botResult, {options.maxDays, options.maxSteps, options.neverBuy});
  } else if (driver) {
    code = driver->Run();
  } else if (options.headless) {
    vt::log::info("app", "headless without a script: running one frame and stopping");
    vt::App::Step();
  } else {
    code = vt::App::RunWindowed();
  }
  // A run that stopped on the error screen is a failed start, unless a script
  // was there to judge it.
  bool stopped = StartupStopped(options.sandbox, sandboxConfigured);
  driver.reset();
  vt::App::Shutdown();
  if (code != 0) return code;
  return stopped && options.script.empty() ? 3 : 0;
}
