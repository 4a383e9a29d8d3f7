// Vellumtide's entry point: reads the command line, opens the platform and runs
// either the game in a window or a scripted headless session. The game starts
// on its loading panel (game/flow); --sandbox shows the engine sandbox instead,
// --gallery the panel gallery after the base loading (game/flow/panel_gallery.h).
//
//   vellumtide [--headless] [--data-dir DIR] [--data DIR] [--seed N] [--lang zh|en]
//              [--today D] [--dt 0.016667] [--window WxH] [--script FILE] [--shots DIR]
//              [--sandbox | --gallery]
//
// The command-line library is compiled here only: it is a slow header.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/sandbox/sandbox.h"
#include "engine/script/driver.h"
#include "engine/script/script.h"
#include "game/ads/sdk_manager.h"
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
  std::string script;
  std::string shots = "shots";
  bool sandbox = false;
  bool gallery = false;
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
  cli.add_option("--script", options.script, "Scenario script to run (a text file up to 1 MB)")
      ->check(CLI::ExistingFile);
  cli.add_option("--shots", raw.shots, "Folder for the script's screenshots and dumps");
  CLI::Option* sandbox = cli.add_flag("--sandbox", options.sandbox, "Show the engine sandbox instead of the game");
  cli.add_flag("--gallery", options.gallery, "After the loading, show a page that opens each of the game's panels")
      ->excludes(sandbox);
  CLI11_PARSE(cli, argc, argv);
  if (!CheckOptions(raw, options)) return 2;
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
  if (!vt::App::Init(config)) {
    std::fprintf(stderr, "vellumtide: could not open the display; try --headless\n");
    return 1;
  }

  if (!options.lang.empty()) i18nDataManager::Instance().SetLanguageOverride(options.lang);
  // Made before the scene, so a script's expect-log sees the start-up's lines.
  std::unique_ptr<vt::script::Driver> driver;
  if (!options.script.empty()) driver = MakeDriver(std::move(commands), options);

  bool sandboxConfigured = true;
  if (options.sandbox) {
    sandboxConfigured = LoadConfiguration();
    vt::sandbox::Build();
  } else {
    BuildFirstScene(options.gallery ? GameManager::StartOption::Gallery : GameManager::StartOption::Game);
  }

  int code = 0;
  if (driver) {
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
