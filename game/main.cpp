// Vellumtide's entry point: reads the command line, opens the platform and runs
// either the game in a window or a scripted headless session.
//
//   vellumtide [--headless] [--data-dir DIR] [--seed N] [--lang zh|en] [--today D]
//              [--dt 0.016667] [--script FILE] [--shots DIR] [--sandbox]
//
// The command-line library is compiled here only: it is a slow header.
#include <CLI/CLI.hpp>

#include <cstdio>
#include <optional>
#include <string>

#include "engine/app/app.h"
#include "engine/core/log.h"
#include "engine/platform/platform.h"
#include "engine/sandbox/sandbox.h"
#include "engine/script/driver.h"
#include "engine/script/script.h"
#include "game/config/config_file.h"
#include "game/core/i18n_data_manager.h"

namespace {

struct Options {
  bool headless = false;
  std::string dataDir;
  std::optional<uint64_t> seed;
  std::string lang;
  std::optional<int> today;
  double dt = 1.0 / 60.0;
  std::string script;
  std::string shots = "shots";
  bool sandbox = false;
};

// Language choice as the platform would report it, so the game's own rule
// (any Chinese locale means Chinese) applies to the override too.
std::vector<std::string> LocalesFor(const std::string& lang) {
  if (lang == "zh") return {"zh_CN"};
  if (lang == "en") return {"en_US"};
  return {};
}

// Copies the shipped configuration into the writable folder and parses it.
// The game cannot run without it; until the start-up error screen exists, the
// reason goes to the log, once, from here.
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

int RunScript(const Options& options) {
  vt::script::ParseResult parsed = vt::script::ParseFile(options.script);
  if (!parsed.ok()) {
    vt::log::error("script", parsed.error);
    return 2;
  }
  vt::script::DriverConfig config;
  config.shotsFolder = options.shots;
  vt::script::Driver driver(std::move(parsed.commands), config);
  return driver.Run();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli{"Vellumtide: survive seven days in a small town."};
  Options options;
  cli.add_flag("--headless", options.headless, "Run without a window (for scripts, tests and bots)");
  cli.add_option("--data-dir", options.dataDir, "Folder for saves instead of the per-user folder");
  cli.add_option("--seed", options.seed, "Seed of the random generator, for repeatable runs");
  cli.add_option("--lang", options.lang, "Language of the texts")->check(CLI::IsMember({"zh", "en"}));
  cli.add_option("--today", options.today, "Day of the month the game sees")->check(CLI::Range(1, 31));
  cli.add_option("--dt", options.dt, "Fixed frame step of headless runs, in seconds")->check(CLI::Range(0.001, 0.25));
  cli.add_option("--script", options.script, "Scenario script to run")->check(CLI::ExistingFile);
  cli.add_option("--shots", options.shots, "Folder for the script's screenshots and dumps");
  cli.add_flag("--sandbox", options.sandbox, "Show the engine sandbox instead of the game");
  CLI11_PARSE(cli, argc, argv);

  vt::AppConfig config;
  config.headless = options.headless;
  config.writableFolder = options.dataDir;
  config.locales = LocalesFor(options.lang);
  config.fixedStep = options.dt;
  config.seed = options.seed;
  config.today = options.today;
  if (!vt::App::Init(config)) {
    std::fprintf(stderr, "vellumtide: could not open the display; try --headless\n");
    return 1;
  }

  if (!options.lang.empty()) i18nDataManager::Instance().SetLanguageOverride(options.lang);
  bool configured = LoadConfiguration();

  // The game's own flow is not built yet, so every start shows the sandbox.
  if (!options.sandbox) vt::log::info("app", "the game flow is not built yet: showing the engine sandbox");
  vt::sandbox::Build();

  int code = 0;
  if (!options.script.empty()) {
    code = RunScript(options);
  } else if (options.headless) {
    vt::log::info("app", "headless without a script: running one frame and stopping");
    vt::App::Step();
  } else {
    code = vt::App::RunWindowed();
  }
  vt::App::Shutdown();
  return code != 0 ? code : (configured ? 0 : 3);
}
