/*
 * Starts each tween routine on a behaviour, steps a scene frame by frame and compares the values
 * seen with worked-out sequences. A routine makes its first step inside the start call with the
 * delta of the frame run before, so tests that depend on time run one frame of a known length
 * first. Fades that differ only in component and goal share one table, used both to check their
 * motion and to destroy their target while they run. Other tests take the edges: nothing to do, a
 * time without length, a missing label and the full integer range.
 */
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/audio/sound_source.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/services/log.h"
#include "platform/ui/widgets.h"
#include "tween/lerp_functions.h"
#include "tween_fixture.h"

namespace prank::test {
namespace {

using L = LerpFunctions;

// Adds two ways of recording a routine to the shared fixture: one sample per frame for numbers and
// one entry per change for label texts. Both stop at a frame limit, so a routine that never ends
// fails a test instead of hanging it.
class FadeTest : public TweenTest {
 protected:
  // Steps until the routine ends (at most limit frames) and returns the value read after the
  // start and after each frame; the last entry is read after the finishing step.
  std::vector<float> Trace(RoutineHandle h, float dt, const std::function<float()>& read,
                           std::size_t limit = 2000) {
    // The first sample already holds the result of the step made inside the start, because the
    // handle belongs to a routine that has been started. Ten frames therefore give eleven samples.
    std::vector<float> seen{read()};
    while (Running(h) && seen.size() <= limit) {
      scene.RunFrame(dt);
      seen.push_back(read());
    }
    return seen;
  }

  // The texts the label shows, one entry per change from before (its text before the start),
  // until the routine ends.
  std::vector<std::string> Shown(TextLabel& label, const std::string& before, RoutineHandle h) {
    std::vector<std::string> shown;
    std::string last = before;
    auto note = [&] {
      if (label.text != last) shown.push_back(label.text);
      last = label.text;
    };
    // Picks up the text written inside the start, before any frame runs. The caller has to pass
    // the earlier text because the label may already have changed by now.
    note();
    for (int i = 0; i < 100 && Running(h); ++i) {
      scene.RunFrame(1.0f / 60);
      note();
    }
    return shown;
  }
};

TEST_F(FadeTest, FromAlphaToAlphaFadesLinearlyFromTheLiveAlphaAndLogsItsStart) {
  LogCapture log;
  SceneObject& o = NewObject();
  ImageWidget& img = o.AddComponent<ImageWidget>();
  img.color = {0.2f, 0.4f, 0.6f, 0.0f};
  PrimeDelta(1.0f / 60);
  // from = 0.5 is ignored: the fade starts from the live alpha 0.
  const RoutineHandle h = Start(L::fromAlphaToAlpha(img, 0.5f, 0.7f, 0.5f));
  EXPECT_EQ(log.Count("from alpha to alpha"), 1) << "the line is written inside StartRoutine";
  // Sample i is write i + 1, each adding 0.7 / 30. Write 29 gives 0.7 x 29 / 30 = 0.677, still
  // more than 0.01 short of the goal; write 30 gives 0.7, and the next step only finds the goal
  // reached, which makes 31 samples.
  const std::vector<float> alphas = Trace(h, 1.0f / 60, [&] { return img.color.a; });

  ASSERT_EQ(alphas.size(), 31u) << "thirty writes over 0.5 s, then the finishing step";
  // The last sample is left out: the finishing step writes nothing, so it repeats write 30, while
  // the formula would ask for 0.7 x 31 / 30.
  for (std::size_t i = 0; i + 1 < alphas.size(); ++i) {
    EXPECT_NEAR(alphas[i], 0.7f * static_cast<float>(i + 1) / 30.0f, 1e-5f)
        << "linear from 0 toward 0.7, write " << i + 1;
  }
  EXPECT_LT(alphas[28], 0.69f) << "the write before the end was still short of 0.69";
  EXPECT_GE(alphas.back(), 0.69f) << "finished at the first step that found 0.69 or more";
  EXPECT_EQ(img.color.r, 0.2f) << "red untouched";
  EXPECT_EQ(img.color.b, 0.6f) << "blue untouched";
  EXPECT_EQ(log.Count("from alpha to alpha"), 1) << "the line is written on start only";
}

TEST_F(FadeTest, FromAlphaToAlphaAlreadyThereOnlyLogs) {
  LogCapture log;
  SceneObject& o = NewObject();
  ImageWidget& img = o.AddComponent<ImageWidget>();
  const Rgba before{0.1f, 0.2f, 0.3f, 0.7f};
  img.color = before;
  PrimeDelta(1.0f / 60);
  for (int start = 1; start <= 2; ++start) {
    const RoutineHandle h = Start(L::fromAlphaToAlpha(img, 0.0f, 0.705f, 1.0f));
    EXPECT_FALSE(Running(h)) << "within 0.01 of the target: finished at once";
    EXPECT_EQ(log.Count("from alpha to alpha"), start) << "the line is written on every start";
  }
  EXPECT_EQ(img.color, before) << "nothing written";
}

TEST_F(FadeTest, FadeKeepsRedGreenBlueChangedMeanwhile) {
  SceneObject& o = NewObject();
  ImageWidget& img = o.AddComponent<ImageWidget>();
  img.color = {1.0f, 1.0f, 1.0f, 1.0f};
  PrimeDelta(0.125f);
  const RoutineHandle h = Start(L::alphaToZero(img, 0.5f));
  // The start has already written alpha 0.75, a quarter of the way. A fade that kept the whole
  // colour from its start would put red back to 1 on its next write.
  img.color.r = 0.2f;  // someone else tints the image while it fades
  scene.RunFrame(0.125f);
  EXPECT_EQ(img.color.r, 0.2f) << "the new red survives the fade's write";
  EXPECT_EQ(img.color.a, 0.5f) << "alpha still follows the fade";
  scene.RunFrame(0.125f);
  scene.RunFrame(0.125f);
  EXPECT_EQ(img.color, (Rgba{0.2f, 1.0f, 1.0f, 0.0f})) << "ends at alpha 0, tint kept";
  scene.RunFrame(0.125f);
  EXPECT_FALSE(Running(h)) << "finished once the alpha is 0";
}

// One row per fade. The functions add and make meet only through the object: one puts the
// component on it, the other looks it up there again, so both must name the same component type.
struct FadeCase {
  const char* name;
  float startAlpha;
  float endAlpha;
  std::function<Rgba*(SceneObject&)> add;  // adds the faded component, returns its colour
  std::function<RoutinePtr(SceneObject&, float time)> make;
};

template <class T>
Rgba* AddColoured(SceneObject& o) {
  return &o.AddComponent<T>().color;
}

// Every fade with a start alpha it moves from: its end value and the frames it takes.
const std::vector<FadeCase>& FadeCases() {
  // Built on the first call and kept until the program ends, so references to its rows stay valid
  // inside the functions that tests build from them.
  static const std::vector<FadeCase> cases = {
      {"alphaToZero", 1.0f, 0.0f, AddColoured<ImageWidget>,
       [](SceneObject& o, float t) { return L::alphaToZero(*o.GetComponent<ImageWidget>(), t); }},
      {"alphaToOne", 0.0f, 1.0f, AddColoured<ImageWidget>,
       [](SceneObject& o, float t) { return L::alphaToOne(*o.GetComponent<ImageWidget>(), t); }},
      {"fromAlphaToAlpha", 0.0f, 0.5f, AddColoured<ImageWidget>,
       [](SceneObject& o, float t) {
         return L::fromAlphaToAlpha(*o.GetComponent<ImageWidget>(), 0.0f, 0.5f, t);
       }},
      // A limit that start + (limit - start) overshoots in floats: the fade must still end.
      {"alphaToZeroRaw", 1.0f, 0.003f, AddColoured<TextureWidget>,
       [](SceneObject& o, float t) {
         return L::alphaToZeroRaw(*o.GetComponent<TextureWidget>(), t, 0.003f);
       }},
      {"alphaToOneRaw", 0.0f, 1.0f, AddColoured<TextureWidget>,
       [](SceneObject& o, float t) {
         return L::alphaToOneRaw(*o.GetComponent<TextureWidget>(), t);
       }},
      {"alphaToZeroSprite", 1.0f, 0.0f, AddColoured<SceneSprite>,
       [](SceneObject& o, float t) {
         return L::alphaToZeroSprite(*o.GetComponent<SceneSprite>(), t);
       }},
      {"alphaToOneSprite", 0.0f, 1.0f, AddColoured<SceneSprite>,
       [](SceneObject& o, float t) {
         return L::alphaToOneSprite(*o.GetComponent<SceneSprite>(), t);
       }},
      // A start from which start + (dest - start) falls short of dest in floats.
      {"alphaToFloatSprite", 0.058f, 0.7f, AddColoured<SceneSprite>,
       [](SceneObject& o, float t) {
         return L::alphaToFloatSprite(*o.GetComponent<SceneSprite>(), 0.7f, t);
       }},
      {"alphaToZeroText", 1.0f, 0.0f, AddColoured<TextLabel>,
       [](SceneObject& o, float t) { return L::alphaToZeroText(*o.GetComponent<TextLabel>(), t); }},
      {"alphaToOneText", 0.0f, 1.0f, AddColoured<TextLabel>,
       [](SceneObject& o, float t) { return L::alphaToOneText(*o.GetComponent<TextLabel>(), t); }},
  };
  return cases;
}

TEST_F(FadeTest, EveryFadeMovesAlphaLinearlyOntoItsGoal) {
  // One priming frame is enough for the whole table: each trace ends with a frame of 0.125 as
  // well, so the next fade starts with the same delta.
  PrimeDelta(0.125f);
  for (const FadeCase& c : FadeCases()) {
    SCOPED_TRACE(c.name);
    SceneObject& o = NewObject();
    Rgba* colour = c.add(o);
    *colour = {0.3f, 0.5f, 0.7f, c.startAlpha};
    // Steps of a quarter of the time: three writes on the way, the fourth on the goal.
    const RoutineHandle h = Start(c.make(o, 0.5f));
    const std::vector<float> alphas = Trace(
        h, 0.125f, [&] { return colour->a; }, 20);
    ASSERT_EQ(alphas.size(), 5u) << "four writes, then the finishing step";
    // From 0.058 to 0.7, for example, the three writes are 0.2185, 0.379 and 0.5395.
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(alphas[i], Lerp(c.startAlpha, c.endAlpha, 0.25f * static_cast<float>(i + 1)),
                  1e-6f)
          << "write " << i + 1;
    }
    // Equality and not nearness is needed here: start + (goal - start) can round to a neighbour of
    // the goal, and a fade that waits for the goal itself might then never end.
    EXPECT_EQ(alphas[3], c.endAlpha) << "the write with ratio 1 lands on the goal itself";
    EXPECT_EQ(alphas[4], c.endAlpha) << "the finishing step writes nothing";
    EXPECT_EQ(colour->g, 0.5f) << "only alpha is driven";
  }
}

TEST_F(FadeTest, FadeWithNothingToDoFinishesAtOnce) {
  struct Case {
    const char* name;
    float alpha;
    std::function<RoutinePtr(SceneObject&)> make;
  };
  // The last row shows that alphaToFloatSprite only raises alpha: at 0.8 with a goal of 0.5 it
  // ends at once instead of fading down.
  const Case cases[] = {
      {"alphaToZero on a transparent image", 0.0f,
       [](SceneObject& o) { return L::alphaToZero(*o.GetComponent<ImageWidget>(), 1.0f); }},
      {"alphaToOne on an opaque image", 1.0f,
       [](SceneObject& o) { return L::alphaToOne(*o.GetComponent<ImageWidget>(), 1.0f); }},
      {"alphaToFloatSprite below the current alpha", 0.8f,
       [](SceneObject& o) {
         return L::alphaToFloatSprite(*o.GetComponent<SceneSprite>(), 0.5f, 1.0f);
       }},
  };
  PrimeDelta(1.0f / 60);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SceneObject& o = NewObject();
    o.AddComponent<ImageWidget>().color.a = c.alpha;
    o.AddComponent<SceneSprite>().color.a = c.alpha;
    const RoutineHandle h = Start(c.make(o));
    EXPECT_FALSE(Running(h)) << "the first step's test fails";
    EXPECT_EQ(o.GetComponent<ImageWidget>()->color.a, c.alpha) << "alpha unchanged";
    EXPECT_EQ(o.GetComponent<SceneSprite>()->color.a, c.alpha) << "alpha unchanged";
  }
}

TEST_F(FadeTest, ValueEasesEndWithinTheirTolerance) {
  SceneObject& o = NewObject();
  SoundSource& sound = o.AddComponent<SoundSource>();
  ImageWidget& img = o.AddComponent<ImageWidget>();
  UiRect& rect = o.AddComponent<UiRect>();
  sound.volume = 1.0f;
  img.fillAmount = 0.0f;
  rect.width = 100.0f;
  rect.height = 40.0f;
  PrimeDelta(0.125f);

  // Start runs while the arguments are worked out, so the first sample is already 1 - 0.125 / 0.5
  // = 0.75. The last frame of this trace also supplies the delta for the first step of the next
  // routine.
  const std::vector<float> volumes =
      Trace(Start(L::smoothAudioFloat(sound, 0.0f, 0.5f)), 0.125f, [&] { return sound.volume; });
  EXPECT_EQ(volumes, (std::vector<float>{0.75f, 0.5f, 0.25f, 0.0f, 0.0f}))
      << "linear volume over 0.5 s";

  const std::vector<float> fills =
      Trace(Start(L::smoothFillAmount(img, 1.0f, 0.5f)), 0.125f, [&] { return img.fillAmount; });
  EXPECT_EQ(fills, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.0f, 1.0f}))
      << "linear fill over 0.5 s";

  // Half of the remaining width each frame, until it is within 1 of 200.
  const std::vector<float> widths = Trace(Start(L::smoothChangeSizeDelta(rect, 200.0f, 0.5f, 1.0f)),
                                          1.0f / 60, [&] { return rect.width; });
  // The gap to 200 halves each step: 50, 25, 12.5, 6.25, 3.125, 1.5625, 0.78125. The last is under
  // 1, so the following step ends without writing. The first step ran with a delta of 0.125 and
  // the others with 1/60, yet each covers half, so the pace depends on the number of frames and
  // not on time.
  EXPECT_EQ(widths, (std::vector<float>{150.0f, 175.0f, 187.5f, 193.75f, 196.875f, 198.4375f,
                                        199.21875f, 199.21875f}))
      << "fixed-fraction approach, not snapped";
  EXPECT_EQ(rect.height, 40.0f) << "the height is never changed";
}

TEST_F(FadeTest, SmoothFloatOnlyTakesItsTime) {
  PrimeDelta(0.001f);
  const RoutineHandle h = Start(L::smoothFloat(0.0f, 1.0f, 1.0f));
  int frames = 0;
  // About 990 frames are expected: 0.99 of the distance at 0.001 a frame. The step made inside the
  // start is not counted, and the allowance of 0.003 leaves room for it and for the finishing
  // step.
  while (Running(h) && frames < 5000) {
    scene.RunFrame(0.001f);
    ++frames;
  }
  EXPECT_NEAR(frames * 0.001f, 0.99f, 0.003f) << "runs for time x (1 - 0.01 / |end - start|)";
  EXPECT_FALSE(Running(Start(L::smoothFloat(0.0f, 0.005f, 1.0f))))
      << "ends at once when start and end are within 0.01";
}

TEST_F(FadeTest, NumberChangeCountsFastThenSlowOntoTheGoal) {
  struct Case {
    std::int32_t from;
    std::int32_t to;
    std::vector<std::string> shown;
  };
  // Each step moves 1 plus a tenth of the remaining distance, the tenth rounded down: 0 goes to 1
  // + 10 = 11, then 1 + 8 = 9 further to 20. Below a distance of 10 it moves by 1, but a remaining
  // distance of 2 is closed in one step, so 98 is followed by 100 and 5 to 7 shows 7 alone.
  // Counting down mirrors this: 2 to -20 starts with 2 - (1 + 2) = -1.
  const Case cases[] = {
      {0, 100, {"11", "20", "29", "37", "44", "50", "56", "61", "65", "69", "73", "76", "79",
                "82", "84", "86", "88", "90", "92", "93", "94", "95", "96", "97", "98", "100"}},
      {100, 0, {"89", "80", "71", "63", "56", "50", "44", "39", "35", "31", "27", "24", "21",
                "18", "16", "14", "12", "10", "8",  "7",  "6",  "5",  "4",  "3",  "2",  "0"}},
      {5, 7, {"7"}},
      {3, 3, {}},
      {2,
       -20,
       {"-1", "-3", "-5", "-7", "-9", "-11", "-12", "-13", "-14", "-15", "-16", "-17", "-18",
        "-20"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
    SceneObject& o = NewObject("Counter");
    TextLabel& label = o.AddComponent<TextLabel>();
    label.text = "untouched";
    const RoutineHandle h = Start(L::smoothNumberChange(o, c.from, c.to, 7));
    // Every step changes the text, so counting changes counts steps.
    const std::vector<std::string> shown = Shown(label, "untouched", h);
    EXPECT_EQ(shown, c.shown) << "one value per step, the start value never shown";
    EXPECT_FALSE(Running(h)) << "finished once on the goal";
    if (c.shown.empty()) {
      EXPECT_EQ(label.text, "untouched") << "nothing written";
    }
  }
}

TEST_F(FadeTest, NumberChangeAcrossTheWholeIntRange) {
  SceneObject& o = NewObject("Counter");
  TextLabel& label = o.AddComponent<TextLabel>();
  const std::int32_t lo = std::numeric_limits<std::int32_t>::min();
  const std::int32_t hi = std::numeric_limits<std::int32_t>::max();
  const RoutineHandle h = Start(L::smoothNumberChange(o, lo, hi, 1));
  // The distance is 4294967295, too large for a signed 32-bit integer, so the step needs a wider
  // type: 429496729 + 1 = 429496730, added to -2147483648, gives -1717986918.
  EXPECT_EQ(label.text, "-1717986918") << "one plus a tenth of the full distance";
  for (int i = 0; i < 500 && Running(h); ++i) scene.RunFrame(1.0f / 60);
  EXPECT_FALSE(Running(h)) << "reaches the goal";
  EXPECT_EQ(label.text, "2147483647") << "shows the goal";
}

// Without a TextLabel the counter goes on without showing anything; a label added meanwhile
// shows the count from then on, and the count takes as many frames as with a label.
TEST_F(FadeTest, NumberChangeWithoutLabelCountsSilently) {
  SceneObject& o = NewObject("Counter");
  const RoutineHandle h = Start(L::smoothNumberChange(o, 0, 100, 1));
  // The start makes step 1 and ten frames make steps 2 to 11, bringing the count to 73. The label
  // has to be looked up again after the start, or the one added now would not show step 12.
  for (int i = 0; i < 10; ++i) scene.RunFrame(1.0f / 60);
  EXPECT_TRUE(Running(h)) << "still counting, 11 steps in";
  TextLabel& label = o.AddComponent<TextLabel>();
  scene.RunFrame(1.0f / 60);
  EXPECT_EQ(label.text, "76") << "the twelfth value of the count";
  // Fourteen more frames make steps 13 to 26, and step 26 lands on 100.
  for (int i = 0; i < 14; ++i) scene.RunFrame(1.0f / 60);
  EXPECT_EQ(label.text, "100") << "26 steps to the goal";
  EXPECT_TRUE(Running(h)) << "the step after the goal finishes";
  scene.RunFrame(1.0f / 60);
  EXPECT_FALSE(Running(h)) << "finished";
}

TEST_F(FadeTest, TimeWithoutLengthPutsTheValueOnItsGoalAtOnce) {
  struct Case {
    const char* name;
    std::function<RoutinePtr(SceneObject&, float)> make;
    std::function<float(SceneObject&)> read;
    float goal;
  };
  auto imageAlpha = [](SceneObject& o) { return o.GetComponent<ImageWidget>()->color.a; };
  auto spriteAlpha = [](SceneObject& o) { return o.GetComponent<SceneSprite>()->color.a; };
  auto textureAlpha = [](SceneObject& o) { return o.GetComponent<TextureWidget>()->color.a; };
  auto textAlpha = [](SceneObject& o) { return o.GetComponent<TextLabel>()->color.a; };
  const Case cases[] = {
      {"alphaToZero",
       [](SceneObject& o, float t) { return L::alphaToZero(*o.GetComponent<ImageWidget>(), t); },
       imageAlpha, 0.0f},
      {"fromAlphaToAlpha",
       [](SceneObject& o, float t) {
         return L::fromAlphaToAlpha(*o.GetComponent<ImageWidget>(), 0.0f, 0.2f, t);
       },
       imageAlpha, 0.2f},
      {"alphaToZeroRaw",
       [](SceneObject& o, float t) {
         return L::alphaToZeroRaw(*o.GetComponent<TextureWidget>(), t, 0.25f);
       },
       textureAlpha, 0.25f},
      {"alphaToZeroSprite",
       [](SceneObject& o, float t) {
         return L::alphaToZeroSprite(*o.GetComponent<SceneSprite>(), t);
       },
       spriteAlpha, 0.0f},
      {"alphaToZeroText",
       [](SceneObject& o, float t) { return L::alphaToZeroText(*o.GetComponent<TextLabel>(), t); },
       textAlpha, 0.0f},
      {"smoothAudioFloat",
       [](SceneObject& o, float t) {
         return L::smoothAudioFloat(*o.GetComponent<SoundSource>(), 0.3f, t);
       },
       [](SceneObject& o) { return o.GetComponent<SoundSource>()->volume; }, 0.3f},
      {"smoothFillAmount",
       [](SceneObject& o, float t) {
         return L::smoothFillAmount(*o.GetComponent<ImageWidget>(), 0.4f, t);
       },
       [](SceneObject& o) { return o.GetComponent<ImageWidget>()->fillAmount; }, 0.4f},
  };
  // No frame has run: the first step sees a frame delta of 0 too.
  for (float time : {0.0f, -1.0f, std::numeric_limits<float>::denorm_min()}) {
    // At a delta of 0 a plain ratio of delta to time fails for these times: 0 / 0 is not a number,
    // and 0 divided by the smallest positive float is 0, which would leave the value at its start.
    // That last time also passes a test for being above 0.
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << c.name << " with time " << time);
      SceneObject& o = NewObject();
      o.AddComponent<ImageWidget>();
      o.AddComponent<SceneSprite>();
      o.AddComponent<TextureWidget>();
      o.AddComponent<TextLabel>();
      o.AddComponent<SoundSource>();
      const RoutineHandle h = Start(c.make(o, time));
      EXPECT_FALSE(Running(h)) << "finished in its first step";
      EXPECT_EQ(c.read(o), c.goal) << "on the goal, nothing undefined written";
    }
    EXPECT_FALSE(Running(Start(L::smoothFloat(0.0f, 1.0f, time)))) << "smoothFloat ends at once";
  }
}

// A target destroyed while its routine runs ends the routine at its next step.
TEST_F(FadeTest, DestroyedTargetEndsEveryRoutineQuietly) {
  // The goals are far enough away for the helper's check that a routine is still running after one
  // frame: the fades get 10 s, the size closes a thousandth of its gap per step and the counter
  // has 100000 to go.
  std::vector<std::function<RoutinePtr(SceneObject&)>> makers;
  for (const FadeCase& c : FadeCases()) {
    makers.push_back([&c](SceneObject& o) { return c.make(o, 10.0f); });
  }
  makers.push_back([](SceneObject& o) {
    return L::smoothAudioFloat(*o.GetComponent<SoundSource>(), 0.0f, 10.0f);
  });
  makers.push_back([](SceneObject& o) {
    return L::smoothFillAmount(*o.GetComponent<ImageWidget>(), 0.0f, 10.0f);
  });
  makers.push_back([](SceneObject& o) {
    return L::smoothChangeSizeDelta(*o.GetComponent<UiRect>(), 1000.0f, 0.001f, 0.1f);
  });
  makers.push_back([](SceneObject& o) { return L::smoothNumberChange(o, 0, 100000, 1); });
  PrimeDelta(1.0f / 60);
  for (std::size_t i = 0; i < makers.size(); ++i) {
    SCOPED_TRACE(testing::Message() << "routine " << i);
    SceneObject& o = NewObject();
    // An alpha of 0.45 leaves every fade in the table some way to go: it is above the goals 0 and
    // 0.003 and below 0.5, 0.7 and 1. A fade already at its goal would end in its first step, and
    // the helper's check would fail.
    o.AddComponent<ImageWidget>().color.a = 0.45f;
    o.AddComponent<SceneSprite>().color.a = 0.45f;
    o.AddComponent<TextureWidget>().color.a = 0.45f;
    o.AddComponent<TextLabel>().color.a = 0.45f;
    o.AddComponent<SoundSource>();
    o.AddComponent<UiRect>();
    ExpectEndsWhenDestroyed(o, makers[i](o));
  }
}

}  // namespace
}  // namespace prank::test
