// Scene objects: hook order, end-of-frame destruction, activation, paths,
// transforms, templates and the world reset.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/assets.h"
#include "engine/scene/engine_fixture.h"
#include "engine/scene/templates.h"
#include "engine/time/routines.h"
#include "engine/tween/tween.h"

namespace vt {
namespace {

using testing::EngineTest;
using testing::HookRecorder;
using Log = std::vector<std::string>;

// The log is a member so that hooks run by the teardown still have somewhere to write.
class SceneTest : public EngineTest {
 protected:
  Log hooks;
};

// Adding a component to an active object runs Awake and OnEnable inside AddComponent itself, so
// four entries exist before any frame has run. Start waits for the next frame.
TEST_F(SceneTest, HooksRunInLifecycleOrderAndUpdateFollowsCreationOrder) {
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  // b's component is made first, so it updates first although b is the later object.
  b.AddComponent<HookRecorder>(hooks, "b");
  a.AddComponent<HookRecorder>(hooks, "a");
  EXPECT_EQ(hooks, (Log{"b.Awake", "b.OnEnable", "a.Awake", "a.OnEnable"}));

  hooks.clear();
  Frame::Step();
  // Each hook goes round all components before the next hook begins: both Starts, then both
  // Updates, then both LateUpdates. Code in one component's Update can therefore rely on the
  // other's Start having run.
  EXPECT_EQ(hooks, (Log{"b.Start", "a.Start", "b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}));

  hooks.clear();
  Frame::Step();
  EXPECT_EQ(hooks, (Log{"b.Update", "a.Update", "b.LateUpdate", "a.LateUpdate"}));
}

// The world lists a component for Start, Update and LateUpdate by what its
// type overrides; each way a type can come by a hook must still get it called.
struct OnlyUpdate : Component {
  explicit OnlyUpdate(Log& log) : log(&log) {}
  void Update() override { log->push_back("only.Update"); }
  Log* log;
};
// Overrides nothing, so it stands between listed components as one that must add no call and not
// disturb their order.
struct Hookless : Component {};
// Overrides the hooks as private members. Access is checked against the type a call is made
// through, so a virtual call through Component still reaches them, while a check that names the
// member from outside this class could not.
class HiddenHooks : public Component {
 public:
  explicit HiddenHooks(Log& log) : log_(&log) {}

 private:
  void Start() override { log_->push_back("hidden.Start"); }
  void LateUpdate() override { log_->push_back("hidden.LateUpdate"); }
  Log* log_;
};
// Declares no hook of its own. Its overrides belong to HookRecorder, so looking only at what the
// type itself declares would miss them.
struct InheritsHooks : HookRecorder {
  using HookRecorder::HookRecorder;
};

TEST_F(SceneTest, EveryWayOfHavingAHookGetsItCalledInCreationOrder) {
  GameObject& obj = GameObject::Create("obj");
  obj.AddComponent<OnlyUpdate>(hooks);
  obj.AddComponent<Hookless>();
  obj.AddComponent<HiddenHooks>(hooks);
  obj.AddComponent<InheritsHooks>(hooks, "inherited");
  // Drops the Awake and OnEnable that the inherited recorder logged while being added. The other
  // three types log neither.
  hooks.clear();

  Frame::Step();
  // Reads phase by phase: Start reaches hidden and inherited, Update reaches only and inherited,
  // LateUpdate reaches hidden and inherited. Within each phase the order is that of the
  // AddComponent calls.
  EXPECT_EQ(hooks, (Log{"hidden.Start", "inherited.Start", "only.Update", "inherited.Update",
                        "hidden.LateUpdate", "inherited.LateUpdate"}));

  // Switched off and on again, nothing starts twice and the order holds.
  obj.SetActive(false);
  Frame::Step();
  obj.SetActive(true);
  // The switch off and on logged OnDisable and OnEnable for the inherited recorder. Clearing here
  // leaves just what the next frame calls, where a repeated Start would show up.
  hooks.clear();
  Frame::Step();
  EXPECT_EQ(hooks, (Log{"only.Update", "inherited.Update", "hidden.LateUpdate", "inherited.LateUpdate"}));
}

TEST_F(SceneTest, ComponentOnInactiveObjectAwakesOnFirstActivation) {
  GameObject& parent = GameObject::Create("parent");
  parent.SetActive(false);
  GameObject& child = GameObject::Create("child", &parent);
  child.AddComponent<HookRecorder>(hooks, "c");
  // The child's own flag is still on; its parent alone makes it inactive. That is enough to hold
  // back Awake and OnEnable at AddComponent.
  EXPECT_TRUE(hooks.empty());
  Frame::Step();
  EXPECT_TRUE(hooks.empty()) << "an inactive object gets no Start or Update";

  parent.SetActive(true);
  EXPECT_EQ(hooks, (Log{"c.Awake", "c.OnEnable"}));
  hooks.clear();
  parent.SetActive(false);
  parent.SetActive(true);
  EXPECT_EQ(hooks, (Log{"c.OnDisable", "c.OnEnable"})) << "Awake runs only once";
}

TEST_F(SceneTest, ActivationPropagatesAndRespectsChildrensOwnFlags) {
  GameObject& root = GameObject::Create("root");
  GameObject& on = GameObject::Create("on", &root);
  GameObject& off = GameObject::Create("off", &root);
  GameObject& deep = GameObject::Create("deep", &on);
  on.AddComponent<HookRecorder>(hooks, "on");
  off.AddComponent<HookRecorder>(hooks, "off");
  deep.AddComponent<HookRecorder>(hooks, "deep");
  off.SetActive(false);
  hooks.clear();

  root.SetActive(false);
  // The parent's hook comes before its child's. The object named off was already inactive, so it
  // gets no second OnDisable.
  EXPECT_EQ(hooks, (Log{"on.OnDisable", "deep.OnDisable"}));
  EXPECT_FALSE(deep.activeInHierarchy());
  EXPECT_TRUE(deep.activeSelf());

  hooks.clear();
  root.SetActive(true);
  EXPECT_EQ(hooks, (Log{"on.OnEnable", "deep.OnEnable"}));
  EXPECT_FALSE(off.activeInHierarchy()) << "a child switched off itself stays off";

  // A disabled component is skipped by Update and by activation changes.
  hooks.clear();
  // Logs on.OnDisable at once, which is the first entry expected below. After that the root's
  // switch off and on reaches only deep, and as no frame has run before in this test, deep also
  // gets its Start here.
  on.GetComponent<HookRecorder>()->set_enabled(false);
  root.SetActive(false);
  root.SetActive(true);
  Frame::Step();
  EXPECT_EQ(hooks, (Log{"on.OnDisable", "deep.OnDisable", "deep.OnEnable", "deep.Start", "deep.Update",
                      "deep.LateUpdate"}));
}

TEST_F(SceneTest, DestroyTakesEffectAtEndOfFrameWithChildren) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child", &parent);
  GameObject& other = GameObject::Create("other");
  parent.AddComponent<HookRecorder>(hooks, "p");
  child.AddComponent<HookRecorder>(hooks, "c");
  other.AddComponent<HookRecorder>(hooks, "o");
  Frame::Step();
  // The ids are copied while the objects live, because the references to parent and child dangle
  // once the destroying frame has ended.
  uint64_t parent_id = parent.id();
  uint64_t child_id = child.id();
  ObjectRef child_ref(&child);
  hooks.clear();

  // Destroy from inside the frame, as game code does: the object is skipped by
  // Update at once but stays reachable until the frame ends.
  Frame::SetPhase(FramePhase::UIEvents, [&] {
    GameObject::Destroy(parent);
    // Destroying the parent marks the whole subtree at once, so the child reports destroyed
    // although Destroy was never called on it.
    EXPECT_TRUE(child.destroyed());
    EXPECT_EQ(child.name(), "child");
    EXPECT_EQ(parent.Find("child"), nullptr) << "paths lead to live objects only";
  });
  Frame::Step();
  // The handler captures locals of this test by reference, so it is taken out before they go out
  // of scope, and before any later frame could destroy the parent again through a dead reference.
  Frame::SetPhase(FramePhase::UIEvents, nullptr);
  // The surviving object finishes its Update and LateUpdate first, then the doomed tree is torn
  // down from the parent to the child. Neither p nor c logs an Update, since they were marked
  // before that phase.
  EXPECT_EQ(hooks, (Log{"o.Update", "o.LateUpdate", "p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(World::Instance().Find(parent_id), nullptr);
  EXPECT_EQ(World::Instance().Find(child_id), nullptr);
  EXPECT_FALSE(child_ref);
  EXPECT_EQ(World::Instance().roots().size(), 1u);
}

TEST_F(SceneTest, DestroyingChildThenParentInOneFrameFreesEachOnce) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child", &parent);
  child.AddComponent<HookRecorder>(hooks, "c");
  hooks.clear();
  GameObject::Destroy(child);
  GameObject::Destroy(parent);
  // The reference is still valid here, as the child is only marked until the frame ends.
  GameObject::Destroy(child);  // a second call is harmless
  Frame::Step();
  EXPECT_EQ(hooks, (Log{"c.OnDisable", "c.OnDestroy"}));
  EXPECT_EQ(World::Instance().objectCount(), 0u);
}

// A component that destroys another object from OnDestroy and makes a child
// under its dying parent: both must go in the same end-of-frame pass.
class ChainDestroyer : public Component {
 public:
  explicit ChainDestroyer(GameObject* next) : next_(next) {}
  void OnDestroy() override {
    if (next_) GameObject::Destroy(*next_);
    // The new child joins a tree whose teardown is already under way, so the pass has to pick up
    // objects that did not exist when it began.
    GameObject::Create("late", &gameObject());
  }

 private:
  GameObject* next_;
};

TEST_F(SceneTest, DestroyFromOnDestroyIsHandledInTheSameFrame) {
  GameObject& second = GameObject::Create("second");
  GameObject& first = GameObject::Create("first");
  first.AddComponent<ChainDestroyer>(&second);
  GameObject::Destroy(first);
  Frame::Step();
  // Three objects must be gone after the one frame: first, second, which was destroyed from the
  // hook, and late, which was created in it.
  EXPECT_EQ(World::Instance().objectCount(), 0u);
}

// Adds a component to its object in its own Update.
class Spawner : public Component {
 public:
  explicit Spawner(Log& hooks) : log_(hooks) {}
  void Update() override {
    // Without this guard every Update would add one more recorder, and the second frame's log
    // would hold a second Awake and OnEnable.
    if (spawned_) return;
    spawned_ = true;
    gameObject().AddComponent<HookRecorder>(log_, "new");
  }

 private:
  Log& log_;
  bool spawned_ = false;
};

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsNextFrame) {
  GameObject::Create("s").AddComponent<Spawner>(hooks);
  Frame::Step();
  // The new component misses the rest of the frame it was added in, LateUpdate included. Otherwise
  // it would get a LateUpdate before its Start.
  EXPECT_EQ(hooks, (Log{"new.Awake", "new.OnEnable"}));
  hooks.clear();
  Frame::Step();
  EXPECT_EQ(hooks, (Log{"new.Start", "new.Update", "new.LateUpdate"}));
}

TEST_F(SceneTest, FindBySlashPath) {
  GameObject& root = GameObject::Create("UIPanelShop");
  GameObject& list = GameObject::Create("bookShopItems", &root);
  GameObject& first = GameObject::Create("item", &list);
  GameObject& second = GameObject::Create("item", &list);
  GameObject& numbered = GameObject::Create("1", &list);  // a child literally named "1"
  GameObject& btn0 = GameObject::Create("btn_self", &first);
  GameObject& btn1 = GameObject::Create("btn_self", &second);
  GameObject& hidden = GameObject::Create("hidden", &root);
  hidden.SetActive(false);

  struct Case {
    const char* path;
    GameObject* expected;
  };
  // The list's children are item, item and "1", at indexes 0, 1 and 2. So "1" matches the third
  // child by name, although index 1 is the second item, while "2" matches no name and falls back
  // to the index, reaching the same child. "3" is past the end.
  const Case cases[] = {
      {"bookShopItems/0/btn_self", &btn0},
      {"bookShopItems/item/btn_self", &btn0},  // the first child with the name
      {"bookShopItems/1", &numbered},          // a name wins over an index
      {"bookShopItems/2", &numbered},
      {"bookShopItems/3", nullptr},
      {"bookShopItems/-1", nullptr},
      {"bookShopItems/x1", nullptr},
      {"hidden", &hidden},  // inactive objects are found
      {"missing/btn_self", nullptr},
      {"", &root},
  };
  for (const Case& c : cases) EXPECT_EQ(root.Find(c.path), c.expected) << c.path;

  // The step "1" settles on the child with that name, which has no btn_self. The search does not
  // go back to try index 1, where the second item does have one.
  EXPECT_EQ(World::Instance().FindByPath("UIPanelShop/bookShopItems/1/btn_self"), nullptr);
  EXPECT_EQ(World::Instance().FindByPath("UIPanelShop/bookShopItems/item/btn_self"), &btn0);
  EXPECT_EQ(World::Instance().FindByPath("Nope/x"), nullptr);
  // A path is built from names alone, so btn1 gets the same path as btn0, and looking that path up
  // gives btn0. A path does not identify an object among siblings of equal name.
  EXPECT_EQ(btn1.path(), "UIPanelShop/bookShopItems/item/btn_self");
  (void)second;
}

TEST_F(SceneTest, FindByPathTriesEveryRootWithTheName) {
  GameObject::Create("MapView");
  GameObject& second = GameObject::Create("MapView");
  GameObject& library = GameObject::Create("library", &second);
  // The first root with this name has no library child, so stopping at the first match would give
  // nullptr.
  EXPECT_EQ(World::Instance().FindByPath("MapView/library"), &library);
}

// A list emptied and rebuilt in one frame (the usual refresh of a panel): until
// the frame ends the dead entries are still children, but paths by index or
// by name must lead to the new entries.
TEST_F(SceneTest, FindSkipsChildrenDestroyedThisFrame) {
  GameObject& root = GameObject::Create("UIPanelShop");
  GameObject& list = GameObject::Create("bookShopItems", &root);
  for (int i = 0; i < 3; ++i) GameObject::Create("item", &list);
  Frame::Step();
  // Loops over a copy of the child list, so that the loop does not depend on Destroy leaving the
  // list itself unchanged.
  for (GameObject* old : std::vector<GameObject*>(list.children())) GameObject::Destroy(*old);
  GameObject& fresh0 = GameObject::Create("item", &list);
  GameObject& fresh1 = GameObject::Create("item", &list);
  GameObject& btn = GameObject::Create("btn_self", &fresh1);
  // Three dead entries and two new ones. This shows that the dead are still listed when the paths
  // below are looked up.
  ASSERT_EQ(list.children().size(), 5u);

  struct Case {
    const char* path;
    GameObject* expected;
  };
  // Indexes count live children only: fresh0 sits at position 3 of the raw list but answers to
  // index 0, and index 2 finds nothing although five children are listed.
  const Case cases[] = {
      {"bookShopItems/0", &fresh0},
      {"bookShopItems/1/btn_self", &btn},
      {"bookShopItems/2", nullptr},
      {"bookShopItems/item", &fresh0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(root.Find(c.path), c.expected);
  }

  // A destroyed root with the same name as a live one does not hide it.
  GameObject& old_panel = root;
  GameObject::Destroy(old_panel);
  GameObject& new_panel = GameObject::Create("UIPanelShop");
  EXPECT_EQ(World::Instance().FindByPath("UIPanelShop"), &new_panel);
  EXPECT_EQ(World::Instance().FindRoot("UIPanelShop"), &new_panel);
}

// Compares with a tolerance because rotated positions go through floating-point arithmetic and
// rarely come out exact.
static void ExpectVecNear(Vec2 a, Vec2 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
}

TEST_F(SceneTest, TransformDerivesWorldValuesThroughParents) {
  GameObject& parent = GameObject::Create("parent");
  GameObject& child = GameObject::Create("child", &parent);
  parent.transform().setLocalPosition({10, 0});
  parent.transform().setLocalRotation(90);
  parent.transform().setLocalScale({2, 2});
  child.transform().setLocalPosition({1, 0});
  child.transform().setLocalRotation(-45);

  // Scale, then rotation, then translation: (1, 0) doubled is (2, 0), turned by 90 degrees it is
  // (0, 2), and moved by the parent's (10, 0) it is (10, 2).
  ExpectVecNear(child.transform().position(), {10, 2});
  EXPECT_NEAR(child.transform().rotation(), 45, 1e-4f);
  // Up is (0, 1) turned by the world rotation of 45 degrees, which gives (-sin 45°, cos 45°).
  ExpectVecNear(child.transform().up(), {-0.70710677f, 0.70710677f});
  ExpectVecNear(child.transform().lossyScale(), {2, 2});

  child.transform().setPosition({4, 6});
  ExpectVecNear(child.transform().position(), {4, 6});
  // Setting a world position stores its local equivalent. From the parent (4, 6) is (-6, 6) away,
  // turned back by 90 degrees that is (6, 6), and halved by the scale it is (3, 3).
  ExpectVecNear(parent.transform().InverseTransformPoint({4, 6}), child.transform().localPosition());
  child.transform().setRotation(0);
  EXPECT_NEAR(child.transform().localRotation(), -90, 1e-4f);

  // A scale of zero must not turn positions into NaN.
  parent.transform().setLocalScale({0, 0});
  Vec2 p = parent.transform().InverseTransformPoint({3, 3});
  EXPECT_EQ(p, (Vec2{0, 0}));
}

TEST_F(SceneTest, SetParentKeepsWorldPlacementWhenAskedAndRefusesCycles) {
  GameObject& a = GameObject::Create("a");
  GameObject& b = GameObject::Create("b");
  GameObject& item = GameObject::Create("item", &a);
  a.transform().setLocalPosition({5, 5});
  b.transform().setLocalPosition({-3, 1});
  b.transform().setLocalRotation(30);
  item.transform().setLocalPosition({1, 1});

  item.SetParent(&b, /*worldPositionStays=*/true);
  // The item stood at (5, 5) + (1, 1) = (6, 6) under a and must still stand there. Its local
  // rotation becomes -30 to cancel the 30 degrees of b.
  ExpectVecNear(item.transform().position(), {6, 6});
  EXPECT_NEAR(item.transform().rotation(), 0, 1e-4f);
  EXPECT_EQ(b.children(), (std::vector<GameObject*>{&item}));
  EXPECT_TRUE(a.children().empty());

  item.SetParent(nullptr);
  EXPECT_EQ(item.parent(), nullptr);
  EXPECT_EQ(World::Instance().roots().back(), &item);

  a.SetParent(&b);
  b.SetParent(&a);  // would make a loop: refused
  EXPECT_EQ(b.parent(), nullptr);
  EXPECT_EQ(a.parent(), &b);

  // Moving under an inactive parent deactivates.
  b.SetActive(false);
  EXPECT_FALSE(a.activeInHierarchy());
}

TEST_F(SceneTest, NothingLeavesOrEscapesADestroyedTree) {
  GameObject& doomed = GameObject::Create("doomed");
  GameObject& child = GameObject::Create("child", &doomed);
  GameObject& other = GameObject::Create("other");
  GameObject& moved_in = GameObject::Create("moved_in");
  GameObject::Destroy(doomed);
  child.SetParent(&other);  // refused: it goes with its tree
  EXPECT_EQ(child.parent(), &doomed);
  moved_in.SetParent(&doomed);  // goes with the tree it joined
  EXPECT_TRUE(moved_in.destroyed());
  Frame::StepFrames(2);
  // Only other is left: doomed, child and moved_in all went with the tree.
  EXPECT_EQ(World::Instance().objectCount(), 1u);
  EXPECT_EQ(World::Instance().FindByPath("other/child"), nullptr);
}

TEST_F(SceneTest, SiblingIndexReorders) {
  GameObject& p = GameObject::Create("p");
  GameObject& x = GameObject::Create("x", &p);
  GameObject& y = GameObject::Create("y", &p);
  GameObject& z = GameObject::Create("z", &p);
  z.setSiblingIndex(0);
  EXPECT_EQ(p.children(), (std::vector<GameObject*>{&z, &x, &y}));
  z.SetAsLastSibling();
  // An index past the end is clamped to the last place. From x, y, z this gives y, z, x, which
  // leaves z at index 1.
  x.setSiblingIndex(99);
  EXPECT_EQ(p.children(), (std::vector<GameObject*>{&y, &z, &x}));
  EXPECT_EQ(z.siblingIndex(), 1);
}

struct Marker : Component {};

TEST_F(SceneTest, InstantiateBuildsRegisteredTemplate) {
  Templates::Register(
      "TestBox",
      [](GameObject* parent) {
        GameObject& box = GameObject::Create("TestBox", parent);
        GameObject::Create("lid", &box).AddComponent<Marker>();
        return &box;
      },
      {"box_art"});
  GameObject& holder = GameObject::Create("holder");
  GameObject* box = GameObject::Instantiate("TestBox", &holder);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->parent(), &holder);
  EXPECT_NE(box->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(Templates::NeededAssets("TestBox"), (std::vector<std::string>{"box_art"}));
  EXPECT_EQ(GameObject::Instantiate("NoSuchTemplate"), nullptr);
  // The fixture's ResetAll makes no call to the template registry, so the test removes its own
  // entry.
  Templates::Clear();
}

TEST_F(SceneTest, ComponentSearchesHonourInactiveFlag) {
  GameObject& root = GameObject::Create("root");
  GameObject& off = GameObject::Create("off", &root);
  off.AddComponent<Marker>();
  GameObject::Create("on", &root).AddComponent<Marker>();
  off.SetActive(false);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>().size(), 1u);
  EXPECT_EQ(root.GetComponentsInChildren<Marker>(true).size(), 2u);
  // With inactive objects included the first match in child order wins, and off was created before
  // on.
  EXPECT_EQ(root.GetComponentInChildren<Marker>(true), off.GetComponent<Marker>());
}

TEST_F(SceneTest, ResetTearsDownObjectsRoutinesAndTweens) {
  GameObject& obj = GameObject::Create("obj");
  obj.AddComponent<HookRecorder>(hooks, "x");
  ObjectRef ref(&obj);
  bool routine_ran = false;
  Timers::Delay(0, [&] { routine_ran = true; });
  DOLocalMove(obj.transform(), {1, 1}, 1);
  // This tween is tied to no object, so destroying the objects would not end it; the reset has to
  // drop it separately.
  Tween free_tween = Tween::To([] { return 0.0f; }, [](float) {}, 1.0f, 1.0f);
  int module_resets = 0;
  World::SetResetHook("test module", [&] { ++module_resets; });
  hooks.clear();

  World::Reset();
  // The hook writes to a local of this test by reference. Left in place, it would be called by the
  // reset in TearDown, when that local is gone.
  World::SetResetHook("test module", nullptr);
  EXPECT_EQ(module_resets, 1);
  EXPECT_EQ(hooks, (Log{"x.OnDisable", "x.OnDestroy"}));
  EXPECT_EQ(World::Instance().objectCount(), 0u);
  EXPECT_EQ(Routines::count(), 0u);
  EXPECT_EQ(Tweens::count(), 0u);
  EXPECT_FALSE(free_tween.active());

  GameObject& fresh = GameObject::Create("obj");
  EXPECT_NE(fresh.id(), ref.id()) << "ids are never reused";
  EXPECT_FALSE(ref);
  // A timer that had survived the reset would fire in this frame.
  Frame::Step();
  EXPECT_FALSE(routine_ran);
}

// Resets the world from its own Update, as a return to the menu might.
class Resetter : public Component {
 public:
  void Update() override { World::Reset(); }
};

TEST_F(SceneTest, ResetCalledInsideFrameWaitsForFrameEnd) {
  GameObject& a = GameObject::Create("a");
  // Added before the recorder so that it updates first: the reset is requested when the recorder
  // has had its Start but not yet its Update.
  a.AddComponent<Resetter>();
  a.AddComponent<HookRecorder>(hooks, "a");
  Frame::Step();
  EXPECT_EQ(World::Instance().objectCount(), 0u);
  // The recorder was already marked destroyed when its turn to update came.
  EXPECT_EQ(hooks, (Log{"a.Awake", "a.OnEnable", "a.Start", "a.OnDisable", "a.OnDestroy"}));
}

// Schedules work from its last hooks, as a panel that fades out on close might.
class LastWords : public Component {
 public:
  explicit LastWords(int& ran) : ran_(ran) {}
  // Binds the reference to the counter itself rather than capturing this, because the component is
  // gone by the time a surviving callback would run.
  void OnDisable() override { Timers::Delay(0, [&r = ran_] { ++r; }); }
  void OnDestroy() override {
    // The counter is passed as a parameter because a coroutine keeps its parameters in its own
    // frame. A capture would live in the lambda object, a temporary that is gone before the
    // routine resumes.
    Routines::Start([](int& r) -> Routine {
      co_await NextFrame();
      ++r;
    }(ran_));
    DOScale(gameObject().transform(), 2, 1);
    // Belongs to no object, unlike the scale tween above, so the two check both kinds of tween
    // started during a teardown.
    Tween::To([] { return 0.0f; }, [&r = ran_](float) { ++r; }, 1, 1);
    Assets::LoadSound("farewell", [&r = ran_](const std::shared_ptr<AudioClip>&) { ++r; });
  }

 private:
  int& ran_;
};

TEST_F(SceneTest, WorkScheduledByTheTeardownOfAResetDoesNotOutliveIt) {
  int old_work = 0, new_work = 0;
  GameObject::Create("old").AddComponent<LastWords>(old_work);
  Frame::Step();
  Frame::SetPhase(FramePhase::UIEvents, [&] {
    // Inside a frame the reset waits for the frame's end, so the old object's last hooks run after
    // the new work below has been scheduled. Clearing all timers and tweens at that point would
    // lose the new work too.
    World::Reset();
    // What the new world schedules after the reset, in the same frame, stays.
    GameObject& fresh = GameObject::Create("fresh");
    Timers::Delay(0, [&] { ++new_work; }, &fresh);
    DOScale(fresh.transform(), 2, 0.1f).OnComplete([&] { ++new_work; });
  });
  Frame::Step();
  Frame::SetPhase(FramePhase::UIEvents, nullptr);
  // Long enough for the 0.1 second tween to complete, and for any leftover of the old world to
  // show itself in old_work.
  Frame::StepFrames(20);
  EXPECT_EQ(old_work, 0);
  // One from the timer and one from the tween's completion.
  EXPECT_EQ(new_work, 2);
  EXPECT_EQ(World::Instance().objectCount(), 1u);
  EXPECT_EQ(Assets::pendingCount(), 0u) << "no load is left waiting for the next request";
}

}  // namespace
}  // namespace vt
