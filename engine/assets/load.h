// Awaitable loads for loading sequences, which start one load, wait for it and
// only then start the next:
//
//   vt::Routine LoadLobby() {
//     bool found = co_await vt::assets::LoadTemplate("UIPanelLobby");
//     std::shared_ptr<vt::Sprite> icon = co_await vt::assets::LoadSprite("icon_coin");
//     std::shared_ptr<vt::AudioClip> music = co_await vt::assets::LoadSound("bgm");
//     bool there = co_await vt::assets::Load(vt::AssetKind::Sprite, "ui_panel");
//   }
//
// The load starts when the routine reaches the co_await (an awaitable made and
// never awaited loads nothing). The routine goes on in the very routine phase
// the load completes in (see WaitForLoads), so a load costs one frame. The
// result is what the loader's callback gives: the asset, or nullptr / false
// for a key with nothing behind it (the loader logs that once).
//
// A routine stopped while it waits (its owner gone, World::Reset) simply never
// resumes; the load's completion then touches nothing of it.
//
// Depends on: assets.h, engine/time/routines.h.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/assets.h"
#include "engine/time/routines.h"

namespace vt::assets {

// co_await WaitForLoads(done): waits until done() answers true, for loads
// requested before the co_await. It is tested in each routine phase after the
// loader has completed that phase's loads (theirs were scheduled first), so
// the awaiting routine goes on in the same phase as the load that made done()
// true, not one frame later. done() is never called after the awaiting
// routine has been stopped.
Routine WaitForLoads(std::function<bool()> done);

template <class T>
class LoadAwaiter {
 public:
  struct Box {
    bool done = false;
    T value{};
  };

  LoadAwaiter(std::string key, void (*start)(const std::string&, const std::shared_ptr<Box>&))
      : key_(std::move(key)), start_(start), box_(std::make_shared<Box>()) {}

  bool await_ready() const noexcept { return false; }
  bool await_suspend(Routine::Handle h) {
    start_(key_, box_);
    wait_.child = WaitForLoads([box = box_] { return box->done; });
    return wait_.await_suspend(h);
  }
  T await_resume() { return std::move(box_->value); }

 private:
  std::string key_;
  void (*start_)(const std::string&, const std::shared_ptr<Box>&);
  std::shared_ptr<Box> box_;
  NestedRoutineAwaiter wait_;
};

LoadAwaiter<std::shared_ptr<Sprite>> LoadSprite(std::string_view key);
LoadAwaiter<std::shared_ptr<AudioClip>> LoadSound(std::string_view key);
// True when the template exists (everything it needs was loaded first).
LoadAwaiter<bool> LoadTemplate(std::string_view key);
// Any kind by its table column: true when the asset is there now.
LoadAwaiter<bool> Load(AssetKind kind, std::string_view key);

}  // namespace vt::assets
