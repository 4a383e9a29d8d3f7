// BotPlayer: plays one run of the real game, headless, the way a player
// would: it reads the screen and the status bars, lets its policy choose,
// and taps by path through the scripted driver (engine/script/driver.h), so
// every tap goes through the same hit-testing a finger does and no rule of
// the game is copied here. Off-screen buildings are brought into view by
// dragging the map. Inside a bin it throws the hand when an item lies in line
// with the swing, read from the scene (the hand's pointing against the
// direction to each item).
//
// After every action, and every half second of game time inside a visit,
// the invariants are checked (bot_invariants.h); the first broken one stops
// the run with its step.
//
// Made after BuildFirstScene on a fresh save folder whose profile has the
// tutorial done; Play steps the game to the lobby, starts a run with the
// character and plays it to a win, a final death or the step limit.
//
// Depends on: engine/script/driver.h, game/flow, game/town, game/trash,
// game/survival, game/config, bot_policy.h, bot_invariants.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/script/driver.h"
#include "game/bots/bot_invariants.h"
#include "game/bots/bot_policy.h"
#include "game/bots/bot_run_result.h"

struct BotConfig {
  bots::Policy policy = bots::Policy::Greedy;
  uint64_t seed = 0;
  int32_t character = 1;
  std::string saveFolder;
  // Actions on the map before the run is cut off (a run that neither wins
  // nor dies by then is a finding, not a hang).
  int32_t maxSteps = 400;
  // The run stops on the morning of this day index (0: plays to its end);
  // short soaks play only the first day or two.
  int32_t maxDays = 0;
  // A library item this bot never buys (0: none): playing the same seeds
  // with and without it shows what the one purchase is worth.
  int32_t neverBuy = 0;
};

class BotPlayer {
 public:
  explicit BotPlayer(BotConfig config);
  ~BotPlayer();
  BotPlayer(const BotPlayer&) = delete;
  BotPlayer& operator=(const BotPlayer&) = delete;

  bots::RunResult Play();

 private:
  // ---- driving the screen
  bool Command(vt::script::Op op, const std::string& path = {}, std::vector<float> numbers = {},
               const std::string& text = {});
  bool Tap(const std::string& path) { return Command(vt::script::Op::Tap, path); }
  bool Seen(const std::string& path) const;
  // Taps the element when it is seen; false when it was not there to tap.
  bool TapIfSeen(const std::string& path);
  void Back() { Command(vt::script::Op::KeyBack); }
  // Steps the game, checking the invariants every half second.
  bool Wait(double seconds);
  // Steps until the condition holds or `seconds` of game time pass.
  bool WaitFor(double seconds, const std::function<bool()>& done);
  void WaitForAdGone();
  // Drags the map until the building stands near the middle of the screen,
  // then taps it.
  bool TapBuilding(const std::string& name);

  // ---- the run
  bool ReachLobby();
  bool StartRun();
  bool OnMap() const;
  // Win or death handled: true when the run is over.
  bool HandleEnd();
  bots::TownView Observe() const;
  void Record();
  bool Act(bots::Action action);
  bool Visit();
  bool ThrowWhenInLine();
  bool HandleSummary();
  bool Eat();
  int32_t FoodKinds() const;
  bool Sell();
  bool Sleep(bool night);
  bool Hospital();
  bool Inn();
  bool Grocery();
  bool Library();
  bool DaysUsedUp() const;
  static std::map<int32_t, int32_t> Bag();
  // Adds what the bag gained of the kind since `before` to the goods got.
  bool NoteGot(const std::map<int32_t, int32_t>& before, bool (*kind)(int32_t));
  // Answers a danger warning: greedy and scripted bots cancel, random ones
  // may go ahead.
  void AnswerWarning();
  bool CloseOpenPanels();
  bool Check();
  void Break(const std::string& what);

  BotConfig config_;
  bots::Chooser chooser_;
  bots::InvariantChecker invariants_;
  std::unique_ptr<vt::script::Driver> driver_;
  bots::RunResult result_;
  int32_t stuck_ = 0;
  bool last_failed_ = false;
};
