// The scripted driver. See driver.h.
#include "engine/script/driver.h"

#include <cmath>
#include <filesystem>
#include <fstream>

#include "engine/app/app.h"
#include "engine/camera/camera.h"
#include "engine/core/log.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/platform/input.h"
#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/time/frame.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/inspect.h"

namespace vt::script {
namespace {

std::string Point(Vec2 p) {
  return "(" + std::to_string(static_cast<int>(std::lround(p.x))) + ", " +
         std::to_string(static_cast<int>(std::lround(p.y))) + ")";
}

bool IsSelfOrBelow(const GameObject* node, const GameObject& root) {
  for (; node != nullptr; node = node->parent())
    if (node == &root) return true;
  return false;
}

std::string PathOf(const GameObject* obj) { return obj ? obj->path() : std::string("nothing"); }

}  // namespace

Driver::Driver(std::vector<Command> commands, DriverConfig config)
    : commands_(std::move(commands)), config_(std::move(config)) {}

int Driver::Run() {
  for (const Command& c : commands_) {
    log::debug("script", std::to_string(c.line) + ": " + Describe(c));
    if (c.op == Op::Quit) return 0;
    if (!Execute(c)) return 1;
  }
  return 0;
}

bool Driver::Fail(const Command& c, const std::string& message) {
  failure_ = "line " + std::to_string(c.line) + ": " + Describe(c) + ": " + message;
  log::error("script", failure_);
  return false;
}

bool Driver::Execute(const Command& c) {
  switch (c.op) {
    case Op::Wait: Frame::StepSeconds(c.numbers[0]); return true;
    case Op::Frames: Frame::StepFrames(static_cast<int>(c.numbers[0])); return true;
    case Op::Tap: return Tap(c);
    case Op::TapAt: return Press(ui::CanvasToScreen({c.numbers[0], c.numbers[1]}));
    case Op::Drag: return Drag(c);
    case Op::KeyBack:
      Input::AddBackKey();
      Frame::Step();
      return true;
    case Op::ExpectText:
    case Op::ExpectVisible:
    case Op::ExpectHidden: return Expect(c);
    case Op::AdNext:
      if (config_.adNext) {
        config_.adNext(c.text);
      } else {
        log::warning("script", "ad next: this build has no ad provider; ignored");
      }
      return true;
    case Op::Shot: return Shot(c);
    case Op::Dump: return Dump(c);
    case Op::Quit: return true;
  }
  return Fail(c, "unknown command");
}

// A tap is a press in one frame and a release in the next, the way a finger
// does it; the frame after the release lets the handlers' effects show.
bool Driver::Press(Vec2 screen) {
  Input::AddPointerEvent(screen, true);
  Frame::Step();
  Input::AddPointerEvent(screen, false);
  Frame::Step();
  return true;
}

bool Driver::Tap(const Command& c) {
  GameObject* obj = World::Instance().FindByPath(c.path);
  if (obj == nullptr) return Fail(c, "no object at that path");
  if (!obj->activeInHierarchy()) return Fail(c, "the object is hidden (inactive)");
  if (!ui::ScreenRectOf(*obj)) return TapWorld(c, *obj);

  ui::TapCheck check = ui::CheckTap(*obj);
  if (!check.ok) return Fail(c, check.message);
  return Press(check.screenPoint);
}

// World objects are tapped at their position through the main camera; the tap
// must land on the UI's catcher (or nothing) and its point must be inside one of
// the object's colliders.
bool Driver::TapWorld(const Command& c, GameObject& obj) {
  Camera* camera = Camera::main();
  if (camera == nullptr) return Fail(c, "there is no camera to see a world object through");
  Vec2 world = obj.transform().position();
  Vec2 screen = camera->WorldToScreenPoint(world);
  Vec2 output = Platform::Instance().outputSize();
  if (screen.x < 0 || screen.y < 0 || screen.x > output.x || screen.y > output.y)
    return Fail(c, "the object is off screen at " + Point(screen));
  // A real UI element above the world takes the tap; the catcher below the
  // panels is what world taps go through, so it does not count.
  if (GameObject* ui = ui::HitAt(screen); ui != nullptr) {
    Graphic* graphic = ui->GetComponent<Graphic>();
    if (graphic != nullptr && graphic->countsAsUI())
      return Fail(c, "the tap at " + Point(screen) + " hits " + PathOf(ui) + " instead");
  }
  Collider* hit = Physics::OverlapPoint(world);
  if (hit == nullptr || !IsSelfOrBelow(&hit->gameObject(), obj))
    return Fail(c, "the tap at " + Point(screen) + " hits " + PathOf(hit ? &hit->gameObject() : nullptr) +
                       " instead");
  return Press(screen);
}

bool Driver::Drag(const Command& c) {
  Vec2 from = ui::CanvasToScreen({c.numbers[0], c.numbers[1]});
  Vec2 to = ui::CanvasToScreen({c.numbers[2], c.numbers[3]});
  double seconds = std::max(0.0f, c.numbers[4]);
  int frames = std::max(1, static_cast<int>(std::lround(seconds / Frame::fixedStep())));
  Input::AddPointerEvent(from, true);
  Frame::Step();
  for (int i = 1; i <= frames; ++i) {
    Input::AddPointerMove(lerp(from, to, static_cast<float>(i) / static_cast<float>(frames)));
    Frame::Step();
  }
  Input::AddPointerEvent(to, false);
  Frame::Step();
  return true;
}

bool Driver::Expect(const Command& c) {
  GameObject* obj = World::Instance().FindByPath(c.path);
  if (c.op == Op::ExpectHidden) {
    if (obj == nullptr) return true;
    ui::Visibility v = ui::VisibilityOf(*obj);
    bool hidden = ui::ScreenRectOf(*obj) ? v != ui::Visibility::Visible : !obj->activeInHierarchy();
    if (hidden) return true;
    return Fail(c, "expected hidden, found visible");
  }
  if (obj == nullptr) return Fail(c, "no object at that path");
  if (c.op == Op::ExpectVisible) {
    bool visible = ui::ScreenRectOf(*obj) ? ui::VisibilityOf(*obj) == ui::Visibility::Visible
                                          : obj->activeInHierarchy();
    if (visible) return true;
    return Fail(c, std::string("expected visible, found ") + std::string(ui::VisibilityName(ui::VisibilityOf(*obj))));
  }
  std::optional<std::string> text = ui::LabelTextOf(*obj);
  if (!text) return Fail(c, "expected text \"" + c.text + "\", but the object has no label");
  if (*text == c.text) return true;
  return Fail(c, "expected text \"" + c.text + "\", found \"" + *text + "\"");
}

// The shots folder is made on first use; a folder that cannot be made is a
// failed command, not an exception out of the driver.
static bool MakeFolder(const std::string& folder, std::string& error) {
  std::error_code code;
  std::filesystem::create_directories(folder.empty() ? "." : folder, code);
  if (code) error = "cannot make the folder '" + folder + "': " + code.message();
  return !code;
}

bool Driver::Shot(const Command& c) {
  std::string error;
  if (!MakeFolder(config_.shotsFolder, error)) return Fail(c, error);
  std::string path = (std::filesystem::path(config_.shotsFolder) / (c.text + ".png")).string();
  App::RenderNow();
  if (!Platform::Instance().SavePNG(path)) return Fail(c, "could not write " + path);
  log::info("script", "shot " + path);
  return true;
}

bool Driver::Dump(const Command& c) {
  std::string error;
  if (!MakeFolder(config_.shotsFolder, error)) return Fail(c, error);
  std::string path = (std::filesystem::path(config_.shotsFolder) / c.text).string();
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << ui::DumpTree();
  if (!out) return Fail(c, "could not write " + path);
  return true;
}

}  // namespace vt::script
