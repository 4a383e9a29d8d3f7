// Tweens: eases, loops, kill with and without completion, punch, sequences,
// delays, relative moves and binding to an object.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/engine_fixture.h"
#include "engine/tween/tween.h"

namespace vt {
namespace {

// Starts tweens, steps the engine by a known number of frames and compares the driven values with
// results worked out by hand. At 60 frames a second, 30 frames are half a second, and many
// expected numbers follow from that. Tweens drive either the fixture's plain float or the
// transform of a GameObject; those on an object can be killed through it and must end with it.
// Sequences place tweens, intervals and callbacks on one shared timeline.
class TweenTest : public testing::EngineTest {
 protected:
  // A property the tweens drive, with a count of writes.
  float value = 0;
  // Tells a finished tween from one that keeps writing the same end value, which looking at value
  // alone cannot do.
  int writes = 0;
  // The tween is bound to no object, so kills by object leave it running. It sets no ease, so a
  // test that needs straight-line numbers must ask for Linear.
  Tween FloatTo(float end, float duration) {
    return Tween::To([this] { return value; }, [this](float v) { value = v; ++writes; }, end, duration);
  }
};

TEST(EaseTest, ValuesAtKnownPoints) {
  struct Case {
    Ease ease;
    float t, expected;
  };
  // In-out-quad is 2t² in the first half, so 0.25 gives 0.125, and mirrored in the second, so 0.75
  // gives 0.875. Out-back at 0.5 is 1.0876975, and in-back is its mirror: 1 - 1.0876975 =
  // -0.0876975.
  const Case cases[] = {
      {Ease::Linear, 0.25f, 0.25f},     {Ease::InQuad, 0.5f, 0.25f},      {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.75f, 0.875f}, {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InCubic, 0.5f, 0.125f},    {Ease::OutBack, 0.5f, 1.0876975f}, {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::InOutSine, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f) << static_cast<int>(c.ease) << " at " << c.t;
  }
  for (Ease e : {Ease::Linear, Ease::InQuad, Ease::OutQuad, Ease::InOutQuad, Ease::OutCubic, Ease::OutBack,
                 Ease::InBack, Ease::InOutBack, Ease::OutSine}) {
    // The two ends are compared exactly, without the tolerance used above, so that a tween starts
    // and stops precisely on its values.
    EXPECT_EQ(EaseValue(e, 0), 0.0f);
    EXPECT_EQ(EaseValue(e, 1), 1.0f);
  }
  // Back eases overshoot: out-back goes past 1, in-back dips below 0.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f), 1.0f);
  EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0.0f);
}

TEST_F(TweenTest, EndValueIsWrittenExactlyEvenWhenTheLerpWouldRoundPastIt) {
  // 0.7 + (0.1 - 0.7) * 1 is not 0.1 in float; the last write must be.
  value = 0.7f;
  FloatTo(0.1f, 0.5f).SetEase(Ease::Linear);
  Frame::StepSeconds(1);
  // An exact comparison on purpose: a tolerance would hide the rounding this test is about.
  EXPECT_EQ(value, 0.1f);
}

TEST_F(TweenTest, ReachesEndExactlyWithDefaultEaseAndCompletesOnce) {
  value = 2;
  int completions = 0;
  FloatTo(10, 1).OnComplete([&] { ++completions; });
  Frame::StepFrames(30);
  // Half of the duration has passed, where out-quad gives 0.75: 2 + 8 * 0.75 = 8. A linear ease
  // would give 6.
  EXPECT_NEAR(value, 2 + 8 * 0.75f, 1e-3f) << "out-quad is the default";
  Frame::StepFrames(30);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(completions, 1);
  int writes_at_end = writes;
  Frame::StepFrames(10);
  EXPECT_EQ(writes, writes_at_end) << "a finished tween writes nothing more";
  // A finished tween is also dropped from the running list.
  EXPECT_EQ(Tweens::count(), 0u);
}

TEST_F(TweenTest, YoyoForeverSwingsBetweenTheTwoAngles) {
  GameObject& hand = GameObject::Create("hand");
  hand.transform().setLocalRotation(-30);
  // A loop count of -1 repeats without end.
  DOLocalRotate(hand.transform(), 30, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo);
  struct Sample {
    int frames;
    float angle;
  };
  // Frames add up from sample to sample, and one pass of 60 degrees takes 60 frames. At frame 75
  // the way back is a quarter done: 30 - 15 = 15. The last sample is at frame 780, after 13
  // passes; an odd number of passes ends at 30.
  const Sample samples[] = {{30, 0}, {30, 30}, {15, 15}, {15, 0}, {30, -30}, {60, 30}, {600, 30}};
  for (const Sample& s : samples) {
    Frame::StepFrames(s.frames);
    EXPECT_NEAR(hand.transform().localRotation(), s.angle, 1e-2f) << "after +" << s.frames << " frames";
  }
  EXPECT_TRUE(Tweens::IsTweening(&hand));
}

TEST_F(TweenTest, FiniteLoopsRestartOrReturn) {
  struct Case {
    LoopType type;
    int loops;
    float end;
  };
  // Restart ends at the end value for any count. Yoyo ends there after an odd number of passes and
  // back at the start after an even number.
  const Case cases[] = {{LoopType::Restart, 3, 1}, {LoopType::Yoyo, 2, 0}, {LoopType::Yoyo, 3, 1}};
  for (const Case& c : cases) {
    value = 0;
    int done = 0;
    FloatTo(1, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] { ++done; });
    Frame::StepFrames(40);  // a third into the second pass
    // Frame 40 is 10 frames into the second pass of 30. Restart has climbed to 1/3 again, while
    // yoyo has come down from 1 to 2/3.
    EXPECT_NEAR(value, c.type == LoopType::Restart ? 1.0f / 3 : 2.0f / 3, 1e-3f);
    Frame::StepFrames(30 * c.loops);
    EXPECT_EQ(value, c.end);
    // Completion belongs to the whole run of loops, not to the single pass.
    EXPECT_EQ(done, 1);
  }
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  GameObject& obj = GameObject::Create("obj");
  int completed = 0;
  DOLocalMove(obj.transform(), {10, 0}, 1).SetEase(Ease::Linear).OnComplete([&] { ++completed; });
  Frame::StepFrames(30);
  Tweens::Kill(&obj);
  EXPECT_NEAR(obj.transform().localPosition().x, 5, 1e-3f) << "a plain kill leaves the value where it is";
  EXPECT_EQ(completed, 0);

  DOScale(obj.transform(), 3, 1).OnComplete([&] { ++completed; });
  // An endless yoyo has no last pass to finish, so killing it with completion needs a rule: it
  // takes the end value, 90.
  DOLocalRotate(obj.transform(), 90, 1).SetLoops(-1, LoopType::Yoyo);
  Tween unrelated = FloatTo(1, 1);
  Frame::StepFrames(10);
  // The kill goes through the transform here and through the object above; both reach the tweens
  // bound to the object.
  Tweens::Kill(obj.transform(), /*complete=*/true);
  EXPECT_EQ(obj.transform().localScale(), (Vec2{3, 3}));
  EXPECT_EQ(obj.transform().localRotation(), 90) << "an endless tween jumps to its end value";
  // The scale tween's callback is the one counted; the move killed without completion never adds
  // to it.
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Tweens::IsTweening(&obj));
  EXPECT_TRUE(unrelated.active());

  // Completing a tween that has not started yet (still in its delay) reads the
  // start value first and still lands on the end.
  value = 4;
  // Relative means the end is added to the start value: 4 + 2 = 6. No frame may be stepped before
  // the check, because the unrelated tween is still active and writes to the same value.
  Tween later = FloatTo(2, 1).SetDelay(5).SetRelative().OnComplete([&] { ++completed; });
  later.Kill(true);
  later.Kill(true);
  EXPECT_EQ(value, 6);
  EXPECT_EQ(completed, 2) << "the callback runs once";
}

TEST_F(TweenTest, PunchScaleSwingsAndReturnsExactlyToRest) {
  GameObject& obj = GameObject::Create("obj");
  struct Case {
    int vibrato;
    float duration, elasticity;
  };
  // The bounce of buttons and buildings, the mouse's squash, and a softer one.
  const Case cases[] = {{10, 0.2f, 1}, {1, 0.5f, 1}, {6, 0.5f, 0.5f}, {10, 0.2f, 0}};
  for (const Case& c : cases) {
    // The punch returns to the scale it found at its start, so every case begins from the same
    // rest value.
    obj.transform().setLocalScale({1.5f, 1.5f});
    DOPunchScale(obj.transform(), {0.3f, 0.3f}, c.duration, c.vibrato, c.elasticity);
    float high = 1.5f, low = 1.5f;
    // Rounds to the nearest frame, because a product just under a whole number would lose one if
    // cut off.
    int frames = static_cast<int>(std::lround(c.duration * 60));
    // Stops one frame before the end, so that the swing is measured here and the return to rest is
    // checked alone after the loop.
    for (int i = 0; i < frames - 1; ++i) {
      Frame::Step();
      float s = obj.transform().localScale().x;
      high = std::max(high, s);
      low = std::min(low, s);
    }
    std::string label = "vibrato " + std::to_string(c.vibrato) + ", elasticity " + std::to_string(c.elasticity);
    EXPECT_GT(high, 1.6f) << label;
    // Elasticity scales the swing below rest: with 0.5 the scale may fall to 1.5 - 0.3 * 0.5 =
    // 1.35, and with 0 it may not go below 1.5 at all.
    EXPECT_GE(low, 1.5f - 0.3f * c.elasticity - 1e-4f) << label << ": no further back than elasticity allows";
    if (c.elasticity > 0) {
      EXPECT_LT(low, 1.45f) << label << ": swings back past rest";
    } else {
      EXPECT_EQ(low, 1.5f) << label;
    }
    Frame::Step();
    EXPECT_EQ(obj.transform().localScale(), (Vec2{1.5f, 1.5f})) << label;
  }

  // Killed with completion half-way, it is at rest too.
  DOPunchScale(obj.transform(), {1, 1}, 1);
  Frame::StepFrames(7);
  // Completing a punch means going back to rest, not to the punch size, so the scale is 1.5 again.
  Tweens::Kill(&obj, true);
  EXPECT_EQ(obj.transform().localScale(), (Vec2{1.5f, 1.5f}));
}

TEST_F(TweenTest, SequenceRunsItemsOnItsTimeline) {
  std::vector<std::string> log;
  float other = 0;
  auto seq = Sequence::Create();
  // Join starts its tween together with the one appended before it, and the next item waits for
  // the longer of the two. The first callback is therefore due at 1 s, the interval lasts until
  // 1.5 s and the last tween until 2 s.
  seq.Append(FloatTo(1, 0.5f).SetEase(Ease::Linear))
      .Join(Tween::To([&] { return other; }, [&](float v) { other = v; }, 2, 1).SetEase(Ease::Linear))
      .AppendCallback([&] { log.push_back("joined done " + std::to_string(Clock::frameCount())); })
      .AppendInterval(0.5f)
      .Append(FloatTo(0, 0.5f).SetEase(Ease::Linear))  // starts from wherever the first left it
      .AppendCallback([&] { log.push_back("end " + std::to_string(Clock::frameCount())); });
  seq.OnComplete([&] { log.push_back("complete"); });
  EXPECT_EQ(seq.duration(), 2.0f);

  Frame::StepFrames(30);
  EXPECT_NEAR(value, 1, 1e-4f);
  EXPECT_NEAR(other, 1, 1e-3f);
  Frame::StepFrames(30);
  EXPECT_NEAR(other, 2, 1e-4f);
  // Frame 105 is 1.75 s, half-way through the last tween from 1 to 0.
  Frame::StepFrames(45);
  EXPECT_NEAR(value, 0.5f, 1e-3f);
  Frame::StepFrames(40);
  EXPECT_EQ(value, 0);
  // The callback at the very end of the timeline runs before the sequence's own completion.
  EXPECT_EQ(log, (std::vector<std::string>{"joined done 60", "end 120", "complete"}));
  EXPECT_EQ(Tweens::count(), 0u);
}

TEST_F(TweenTest, SequenceKilledWithCompletionRunsPendingCallbacksOnce) {
  std::vector<std::string> log;
  auto seq = Sequence::Create();
  seq.AppendCallback([&] { log.push_back("a"); })
      .Append(FloatTo(5, 1))
      .AppendCallback([&] { log.push_back("b"); });
  seq.OnComplete([&] { log.push_back("done"); });
  // Three frames are enough for the callback at time 0 to run, so the kill must run just the one
  // still pending.
  Frame::StepFrames(3);
  seq.Kill(true);
  // Plenty of further frames show that neither the tween nor a callback comes back after the kill.
  Frame::StepFrames(100);
  EXPECT_EQ(value, 5);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "done"}));
}

TEST_F(TweenTest, LoopedSequenceReplaysItsTimeline) {
  struct Case {
    LoopType type;
    int callbacks;  // forward passes only
    float end;
  };
  // Over 4 passes a restart runs the callback 4 times. Yoyo runs it on passes 1 and 3 but not on
  // the way back, so twice, and the even count ends at 0.
  const Case cases[] = {{LoopType::Restart, 4, 1}, {LoopType::Yoyo, 2, 0}};
  for (const Case& c : cases) {
    value = 0;
    int calls = 0, done = 0;
    auto seq = Sequence::Create();
    seq.AppendCallback([&] { ++calls; }).Append(FloatTo(1, 0.25f).SetEase(Ease::Linear));
    seq.SetLoops(4, c.type).OnComplete([&] { ++done; });
    Frame::StepFrames(15 + 5);  // a third into the second pass
    // One pass lasts 15 frames, so frame 20 is a third into the second: 1/3 going up again, or 2/3
    // coming back.
    EXPECT_NEAR(value, c.type == LoopType::Restart ? 1.0f / 3 : 2.0f / 3, 1e-3f);
    Frame::StepFrames(60);
    EXPECT_EQ(calls, c.callbacks);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(value, c.end);
  }
}

TEST_F(TweenTest, DelayAndStartValueReadWhenTheTweenStarts) {
  GameObject& obj = GameObject::Create("obj");
  DOLocalMoveBy(obj.transform(), {0, 4}, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
  Frame::StepFrames(15);
  obj.transform().setLocalPosition({1, 1});  // moved before the delay ends
  Frame::StepFrames(15);
  // The delay has just ended, so the object is still where the test put it.
  EXPECT_NEAR(obj.transform().localPosition().y, 1, 1e-4f);
  Frame::StepFrames(30);
  // 1 + 4 = 5: the start was read after the delay. Had it been read when the tween was made, the
  // end would be 4.
  EXPECT_NEAR(obj.transform().localPosition().y, 5, 1e-4f);
}

TEST_F(TweenTest, TweenBoundToObjectDiesWithIt) {
  GameObject& obj = GameObject::Create("obj");
  GameObject& child = GameObject::Create("child", &obj);
  int completed = 0;
  Tween t = DOMove(child.transform(), {5, 5}, 1).OnComplete([&] { ++completed; });
  // The sequence is given no target of its own; just the tween inside it is bound to the child.
  auto seq = Sequence::Create();
  seq.Append(DOScale(child.transform(), 2, 1));
  Frame::StepFrames(5);
  // Destroying the parent takes the child with it, so tweens on the child must end too.
  GameObject::Destroy(obj);
  Frame::StepFrames(2);  // the object is freed; its tweens must never touch it
  EXPECT_FALSE(t.active());
  Tweens::Kill(&child, true);
  t.Kill(true);
  seq.Kill(true);
  // The kills above ask for completion, yet a tween that died with its object must not report
  // success.
  EXPECT_EQ(completed, 0);
  EXPECT_EQ(Tweens::count(), 0u);

  // A tween made for an object already destroyed never starts.
  GameObject& doomed = GameObject::Create("doomed");
  GameObject::Destroy(doomed);
  EXPECT_FALSE(DOScale(doomed.transform(), 2, 1).active());

  // A sequence that reaches a child after its object is gone must not start it:
  // starting reads the current value, which would touch the freed object.
  GameObject& later = GameObject::Create("later");
  // Counts calls of the getter, since reading the start value is the first thing that would touch
  // the object.
  int reads = 0, after = 0;
  auto delayed = Sequence::Create();
  delayed.AppendInterval(0.5f)
      .Append(Tween::To([&] { ++reads; return 0.0f; }, [](float) {}, 1, 0.5f).SetTarget(&later))
      .AppendCallback([&] { ++after; });
  GameObject::Destroy(later);
  // 1.5 s, well past the 0.5 s interval and the 0.5 s tween, so the last callback has had time to
  // run.
  Frame::StepFrames(90);
  EXPECT_EQ(reads, 0);
  EXPECT_EQ(after, 1);  // the rest of the sequence still runs
}

TEST_F(TweenTest, EveryTransformHelperIsBoundToItsObject) {
  using Helper = Tween (*)(Transform&);
  // The lambdas capture nothing, so they convert to plain function pointers and fit one table. A
  // new transform helper should get a row here.
  const Helper helpers[] = {
      [](Transform& t) { return DOMove(t, {1, 1}, 1); },       [](Transform& t) { return DOLocalMove(t, {1, 1}, 1); },
      [](Transform& t) { return DOLocalMoveBy(t, {1, 1}, 1); }, [](Transform& t) { return DORotate(t, 90, 1); },
      [](Transform& t) { return DOLocalRotate(t, 90, 1); },    [](Transform& t) { return DOScale(t, 2, 1); },
      [](Transform& t) { return DOPunchScale(t, {1, 1}, 1); },
  };
  for (size_t i = 0; i < std::size(helpers); ++i) {
    GameObject& obj = GameObject::Create("obj");
    Tween t = helpers[i](obj.transform());
    // The key is the address of the GameObject, not of its transform, which is what lets a kill by
    // object find the tween.
    EXPECT_EQ(t.key(), &obj) << "helper " << i;
    GameObject::Destroy(obj);
    Frame::StepFrames(2);
    EXPECT_FALSE(t.active()) << "helper " << i;
  }
}

TEST_F(TweenTest, CallbacksMayKillAndStartTweens) {
  GameObject& obj = GameObject::Create("obj");
  // Declared outside the callback so that the tween started inside it can be checked afterwards.
  Tween second;
  FloatTo(1, 0.1f).OnComplete([&] {
    // Changes the set of running tweens while one of them is completing, which the update has to
    // survive.
    Tweens::Kill(&obj, true);
    second = FloatTo(0, 0.1f).SetEase(Ease::Linear);
  });
  DOScale(obj.transform(), 4, 10);
  Frame::StepFrames(6);
  // The scale tween would need 10 s, so reaching 4 after 6 frames shows that the kill completed
  // it.
  EXPECT_EQ(obj.transform().localScale(), (Vec2{4, 4}));
  // The new tween starts from 1 and does not move in the frame that created it; its own 6 frames
  // come next.
  EXPECT_EQ(value, 1);
  Frame::StepFrames(6);
  EXPECT_EQ(value, 0);
  EXPECT_FALSE(second.active());
}

}  // namespace
}  // namespace vt
