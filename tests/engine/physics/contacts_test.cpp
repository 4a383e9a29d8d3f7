// Begin/end-of-touch reports: once per touch, again only after a separation,
// switched-off colliders counting as separated, listeners that destroy things.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/time/frame.h"
#include "tests/engine/scene/engine_fixture.h"

namespace vt {
namespace {

// Records "enter:<other>" / "exit:<other>" for the contacts of its object.
class ContactLog : public Component, public ContactListener {
 public:
  // The log is held by reference, so the vector must outlive every step that can still report to
  // this component.
  explicit ContactLog(std::vector<std::string>& log) : log_(log) {}
  void OnTriggerEnter2D(Collider& other) override { log_.push_back("enter:" + other.gameObject().name()); }
  void OnTriggerExit2D(Collider& other) override { log_.push_back("exit:" + other.gameObject().name()); }

 private:
  std::vector<std::string>& log_;
};

// Moving or switching an object reports nothing by itself: a test has to run a physics step,
// directly or through a frame, before it looks at its log.
class ContactsTest : public testing::EngineTest {
 protected:
  // With the default radius two circles touch while their centres are less than 1 apart; the
  // distances in the tests below rest on that.
  GameObject& Circle(const std::string& name, Vec2 at, float radius = 0.5f) {
    GameObject& obj = GameObject::Create(name);
    obj.transform().setPosition(at);
    obj.AddComponent<CircleCollider>(radius);
    return obj;
  }
};

TEST_F(ContactsTest, ReportsOncePerTouchAndAgainAfterSeparation) {
  std::vector<std::string> log;
  GameObject& hand = Circle("hand", {-5, 0});
  hand.AddComponent<ContactLog>(log);
  GameObject& item = Circle("item", {0, 0});
  std::vector<std::string> item_log;
  // The item keeps its own log because each side of a touch must get a report naming the other.
  item.AddComponent<ContactLog>(item_log);

  Physics::Step();
  EXPECT_TRUE(log.empty());

  hand.transform().setPosition({-0.9f, 0});  // overlapping by 0.1
  // The overlap lasts for five steps, yet one entry is expected: the report marks the change, not
  // the state.
  for (int i = 0; i < 5; ++i) Physics::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"enter:item"}));
  EXPECT_EQ(item_log, (std::vector<std::string>{"enter:hand"}));
  EXPECT_TRUE(Physics::IsTouching(*hand.GetComponent<Collider>(), *item.GetComponent<Collider>()));

  // The centres are now about 0.36 apart (the root of 0.09 + 0.04), so this move must add nothing
  // to the log.
  hand.transform().setPosition({-0.3f, 0.2f});  // still touching while moving
  Physics::Step();
  // At 1.2 the gap is 0.2. The first step reports the exit, and the second shows that it is not
  // repeated.
  hand.transform().setPosition({-1.2f, 0});  // apart
  Physics::Step();
  Physics::Step();
  hand.transform().setPosition({-0.5f, 0});
  Physics::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"enter:item", "exit:item", "enter:item"}));
}

// The circles stay 0.5 apart throughout, so only the switching can produce the exit and the second
// enter.
TEST_F(ContactsTest, SwitchedOffCollidersCountAsSeparated) {
  struct Case {
    const char* what;
    void (*off)(GameObject& item);
    void (*on)(GameObject& item);
  };
  const Case cases[] = {
      {"disabled collider", [](GameObject& o) { o.GetComponent<Collider>()->set_enabled(false); },
       [](GameObject& o) { o.GetComponent<Collider>()->set_enabled(true); }},
      {"inactive object", [](GameObject& o) { o.SetActive(false); }, [](GameObject& o) { o.SetActive(true); }},
      {"inactive parent", [](GameObject& o) { o.parent()->SetActive(false); },
       [](GameObject& o) { o.parent()->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Colliders left over from the previous case would overlap the new ones and add their own
    // entries.
    ResetAll();
    std::vector<std::string> log;
    GameObject& hand = Circle("hand", {0, 0});
    hand.AddComponent<ContactLog>(log);
    GameObject& holder = GameObject::Create("holder");
    GameObject& item = Circle("item", {0.5f, 0});
    item.SetParent(&holder, true);

    Physics::Step();
    c.off(item);
    Physics::Step();
    // A second step while the item is still off must not report another exit.
    Physics::Step();
    c.on(item);
    Physics::Step();
    EXPECT_EQ(log, (std::vector<std::string>{"enter:item", "exit:item", "enter:item"}));
  }
}

// All three circles overlap: a is 0.2 from both others, and b and c are 0.4 apart. From left to
// right they stand c, a, b, so the expected log can only come from creation order: pairs a-b, a-c,
// b-c, and within each pair the older collider first.
TEST_F(ContactsTest, CallbackAndListenersBothHearInCreationOrder) {
  std::vector<std::string> log;
  GameObject& a = Circle("a", {0, 0});
  GameObject& b = Circle("b", {0.2f, 0});
  GameObject& c = Circle("c", {-0.2f, 0});
  a.GetComponent<Collider>()->onEnter = [&](Collider& other) { log.push_back("a+" + other.gameObject().name()); };
  b.GetComponent<Collider>()->onEnter = [&](Collider& other) { log.push_back("b+" + other.gameObject().name()); };
  c.GetComponent<Collider>()->onEnter = [&](Collider& other) { log.push_back("c+" + other.gameObject().name()); };
  Physics::Step();
  EXPECT_EQ(log, (std::vector<std::string>{"a+b", "b+a", "a+c", "c+a", "b+c", "c+b"}));
}

TEST_F(ContactsTest, ListenerMayDestroyOrSwitchOffWhatItTouches) {
  // The hand takes the first item it touches and destroys it; the second item
  // touched in the same frame is switched off by its own listener.
  GameObject& hand = Circle("hand", {0, 0}, 1.0f);
  int hand_reports = 0;
  // This destroys whatever it is given, so a count of 2 means that both items were reported and
  // neither came back in a later frame.
  hand.GetComponent<Collider>()->onEnter = [&](Collider& other) {
    ++hand_reports;
    GameObject::Destroy(other.gameObject());
  };
  // The items are 1.2 apart, more than their two radii together, so they touch the hand (0.6 away,
  // against 1.5) but not each other.
  GameObject& second = Circle("second", {0.6f, 0});
  second.GetComponent<Collider>()->onEnter = [&](Collider&) { second.GetComponent<Collider>()->set_enabled(false); };
  Circle("first", {-0.6f, 0});

  // Stepping inside the frame's contacts phase lets destruction during a callback run its course
  // with the rest of the frame.
  Frame::SetPhase(FramePhase::Contacts, [] { Physics::Step(); });
  Frame::Step();
  Frame::Step();
  Frame::Step();
  EXPECT_EQ(hand_reports, 2);
  EXPECT_EQ(Physics::colliderCount(), 1u);  // only the hand is left
}

TEST_F(ContactsTest, PlacementFollowsRotationScaleAndParents) {
  // A long thin box, rotated a quarter turn, reaches up but not sideways.
  GameObject& root = GameObject::Create("root");
  root.transform().setLocalScale({2, 2});
  GameObject& bar = GameObject::Create("bar", &root);
  bar.AddComponent<BoxCollider>(Vec2{4, 0.2f});
  // Scaled by its parent, the bar is 8 by 0.4; turned, it spans y from -4 to 4 and x from -0.2 to
  // 0.2. A probe at y = 3.5 would miss without the scale, and one at x = 3.5 would hit without the
  // turn.
  bar.transform().setLocalRotation(90);

  GameObject& probe = Circle("probe", {0, 3.5f}, 0.1f);  // bar reaches y = 4 after the scale
  Physics::Step();
  EXPECT_TRUE(Physics::IsTouching(*bar.GetComponent<Collider>(), *probe.GetComponent<Collider>()));

  probe.transform().setPosition({3.5f, 0});
  Physics::Step();
  EXPECT_FALSE(Physics::IsTouching(*bar.GetComponent<Collider>(), *probe.GetComponent<Collider>()));
}

TEST_F(ContactsTest, IgnoredLayersAndUnusableShapesNeverTouch) {
  int ghost = Layers::Index("ContactsTestGhost");
  GameObject& a = Circle("a", {0, 0});
  GameObject& b = Circle("b", {0.1f, 0});
  b.setLayer(ghost);
  Physics::IgnoreLayerCollision(0, ghost);
  GameObject& flat = GameObject::Create("flat");
  // Three points on one line enclose no area, although the line starts at the centre of circle a.
  flat.AddComponent<PolygonCollider>(std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}});
  GameObject& bowtie = GameObject::Create("bowtie");  // crosses itself
  bowtie.AddComponent<PolygonCollider>(std::vector<Vec2>{{-1, -1}, {1, 1}, {1, -1}, {-1, 1}});
  GameObject& squashed = GameObject::Create("squashed");
  squashed.AddComponent<BoxCollider>(Vec2{1, 1});
  // A zero scale on x leaves the box without width.
  squashed.transform().setLocalScale({0, 1});
  Physics::Step();
  // Lifting the rule here does not alter the checks just below, which still see the contacts of
  // the step already made.
  Physics::IgnoreLayerCollision(0, ghost, false);

  const Collider& ca = *a.GetComponent<Collider>();
  EXPECT_FALSE(Physics::IsTouching(ca, *b.GetComponent<Collider>()));
  EXPECT_FALSE(Physics::IsTouching(ca, *flat.GetComponent<Collider>()));
  EXPECT_FALSE(Physics::IsTouching(ca, *bowtie.GetComponent<Collider>()));
  EXPECT_FALSE(Physics::IsTouching(ca, *squashed.GetComponent<Collider>()));
  // With the rule gone, a fresh step finds a and b touching at 0.1 apart, so the layers alone had
  // kept them separate.
  Physics::Step();
  EXPECT_TRUE(Physics::IsTouching(ca, *b.GetComponent<Collider>()));
}

}  // namespace
}  // namespace vt
