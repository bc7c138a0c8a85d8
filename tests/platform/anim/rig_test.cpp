// Rig files: the shipped characters and props load and are consistent; broken files give an
// error naming the file, the place and the reason; keys interpolate as the file asks.
#include "platform/anim/rig.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "support/temp_dir.h"
#include "support/text_checks.h"

namespace prank {
namespace {

using test::Contains;

// The path is put together from the PRANK_SOURCE_DIR macro, which the build has to define, so
// these tests read the rig files in the source tree itself. An edit to an asset is tested without
// copying it anywhere first.
std::filesystem::path RigDir() {
  return std::filesystem::path(PRANK_SOURCE_DIR) / "assets" / "rigs";
}

// The name is passed without its extension. A failed load is recorded with EXPECT because gtest's
// ASSERT macros can't be used in a function that returns a value. The caller then gets an empty
// RigDefinition instead of an empty optional, so it can go on without a bad dereference, and its
// own size checks fail as well.
RigDefinition LoadShipped(const std::string& name) {
  std::string error;
  auto rig = LoadRigFile(RigDir() / (name + ".json"), error);
  EXPECT_TRUE(rig.has_value()) << name << " must load: " << error;
  return rig.value_or(RigDefinition{});
}

// What one state of a shipped rig must look like. An empty param means that the state must have no
// condition at all, not that it has a condition with an empty name.
struct StateExpectation {
  std::string name;
  std::string param;  // "" for the fallback
};

// One row of the shipped-rig table. The file is the name without ".json" and also the name the
// loaded rig must report. The states are compared index by index, so their order here is part of
// what is tested.
struct ShippedRig {
  std::string file;
  std::vector<StateExpectation> states;  // in priority order
};

// An empty fixture: TEST_P needs a class of this name to hang its parameter on, and no state is
// shared between the rigs.
class ShippedRigs : public ::testing::TestWithParam<ShippedRig> {};

// Runs once for each ShippedRig in the table below. The first loop compares the states with the
// table, and the second checks rules that hold for whatever clips the file has, so a new clip
// needs no change here while a new state does.
TEST_P(ShippedRigs, LoadWithStatesInPriorityOrderOverExistingClips) {
  const ShippedRig& expected = GetParam();
  const RigDefinition rig = LoadShipped(expected.file);
  EXPECT_EQ(rig.name, expected.file) << "the rig is named after its file";
  // This has to be an ASSERT: the loop below uses the index of rig.states on expected.states as
  // well, and would read past its end if the file had more states than the table.
  ASSERT_EQ(rig.states.size(), expected.states.size()) << "the states of " << expected.file;
  for (std::size_t i = 0; i < rig.states.size(); ++i) {
    const RigState& s = rig.states[i];
    EXPECT_EQ(s.name, expected.states[i].name) << "state " << i << " of " << expected.file;
    // A state refers to its clip by name, so the name must be a key of the rig's clip map.
    EXPECT_TRUE(rig.clips.count(s.clip)) << s.name << " plays clip \"" << s.clip << "\"";
    if (expected.states[i].param.empty()) {
      EXPECT_FALSE(s.when.has_value()) << s.name << " is the fallback and needs no condition";
    } else {
      // The lines after this read through the optional, so the test must stop here when the
      // condition is missing.
      ASSERT_TRUE(s.when.has_value()) << s.name << " is chosen by a parameter";
      EXPECT_EQ(s.when->param, expected.states[i].param) << "the parameter of " << s.name;
      EXPECT_FALSE(s.when->isBool) << s.name << ": the game sets these parameters as floats";
      // With a threshold of 0.5 a float used as a switch lies well clear on both sides: 0 is below
      // it and 1 is above it, with no need for an exact comparison.
      EXPECT_FLOAT_EQ(s.when->above, 0.5f) << s.name << " holds once the float is set to 1";
    }
  }
  for (const auto& [clipName, clip] : rig.clips) {
    EXPECT_FALSE(clip.tracks.empty()) << "clip " << clipName << " moves something";
    for (const RigTrack& t : clip.tracks) {
      // A track holds the index of its part, not the name, so the index must lie inside rig.parts,
      // which includes the implicit "." at 0.
      EXPECT_LT(t.part, rig.parts.size()) << "clip " << clipName << " names a listed part";
      // Only looping clips are held to this rule. A clip that plays once may end in another pose
      // than the one it began in.
      if (clip.loop) {
        // Sample holds the last value after the last key, so this also works for a track whose
        // keys stop before the clip's length: the held value is what gets compared with the start.
        float jump = t.Sample(clip.length) - t.Sample(0.0f);
        // Angles are in degrees, and only they may differ by whole turns. A position or a scale
        // has to come back to the same number.
        const bool turns = t.channel == RigChannel::RotationX ||
                           t.channel == RigChannel::RotationY || t.channel == RigChannel::RotationZ;
        // std::remainder takes off the nearest multiple of 360, so 720 becomes 0 and 359.9999
        // becomes about -0.0001, which passes. std::fmod would leave 359.9999 as it is and fail a
        // track that does join up.
        if (turns) jump = std::remainder(jump, 360.0f);  // whole turns join up
        EXPECT_NEAR(jump, 0.0f, 1e-3f)
            << "looping clip " << clipName << " on " << rig.parts[t.part].name
            << " ends where it starts, or it would jump at each loop";
      }
    }
  }
}

// Each row becomes one test instance, named by the lambda at the end. A rig file that has no row
// here isn't covered by the test above, so a new shipped rig needs a row with its states in the
// file's order.
INSTANTIATE_TEST_SUITE_P(Files, ShippedRigs,
                         ::testing::Values(ShippedRig{"prankster",
                                                      {{"walk", "startwalk"}, {"idle", ""}}},
                                           ShippedRig{"victim",
                                                      {{"pranked", "victimjustaprankbutton"},
                                                       {"defeat", "victimdefeat"},
                                                       {"searching", "victimsearching"},
                                                       {"walk", "victimstartwalk"},
                                                       {"idle", ""}}},
                                           ShippedRig{"item-idle", {{"float", ""}}}),
                         [](const auto& info) {
                           // gtest takes only letters, digits and underscores in the name of a
                           // test instance, so "item-idle" is reported as "item_idle". The names
                           // must also differ from each other after this change.
                           std::string n = info.param.file;
                           for (char& c : n) {
                             if (c == '-') c = '_';
                           }
                           return n;
                         });

// A plain TEST beside the parameterized one. The two don't clash, because instantiated tests are
// reported under the "Files/" prefix and this one is not.
TEST(ShippedRigs, ItemRigHasNoPartsAndMovesOnlyItsOwnObject) {
  const RigDefinition rig = LoadShipped("item-idle");
  // The implicit part counts, so a rig whose file lists no parts still has one. ASSERT keeps the
  // next line from indexing an empty list.
  ASSERT_EQ(rig.parts.size(), 1u) << "only the implicit \".\" part";
  EXPECT_EQ(rig.parts[0].name, ".") << "part 0 is the driver's own object";
}

// One faulty rig text and what its error must say. The label becomes the test's name and appears
// in failure messages, while place and reason are substrings to look for, not whole messages.
struct BrokenRig {
  std::string label;
  std::string text;
  std::string place;
  std::string reason;
};

class BrokenRigs : public ::testing::TestWithParam<BrokenRig> {};

// The error is checked in three pieces: the file at the very start, then the place and the reason
// anywhere in it. Words around the place and the reason may change without breaking the test, but
// the "file: " prefix may not.
TEST_P(BrokenRigs, ErrorNamesFilePlaceAndReason) {
  const BrokenRig& c = GetParam();
  std::string error;
  // The path is only a name for the messages here. The JSON comes from the string, so no such file
  // has to exist.
  const auto rig = ParseRigText(c.text, "rigs/broken.json", error);
  EXPECT_FALSE(rig.has_value()) << c.label << " must be refused";
  // Searching backwards from position 0 can match only at position 0, so this is a "starts with"
  // test. A plain find would also accept the path further along in the message.
  EXPECT_EQ(error.rfind("rigs/broken.json: ", 0), 0u) << "the file comes first: " << error;
  EXPECT_TRUE(Contains(error, c.place)) << "names the place \"" << c.place << "\": " << error;
  EXPECT_TRUE(Contains(error, c.reason)) << "gives the reason \"" << c.reason << "\": " << error;
}

// A clip "walk" on part "Leg" with the given track text.
std::string WithTrack(const std::string& track) {
  // The given text becomes the clip's only track, which is why the places expected in the cases
  // below begin with clips.walk.tracks[0]. "Leg" is the one listed part, so a track naming another
  // part, such as "Tail", must be refused.
  return R"({"parts": [{"name": "Leg"}], "clips": {"walk": {"length": 1, "tracks": [)" + track +
         "]}}}";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenRigs,
    ::testing::Values(
        BrokenRig{"bad json", "{\"parts\": [\n  {\"name\": \"Head\",,}\n]}", "line 2", "parse"},
        BrokenRig{"not an object", "[1, 2]", "top level", "must be an object"},
        BrokenRig{"unknown parent", R"({"parts": [{"name": "Arm", "parent": "Body"}]})",
                  "parts[Arm].parent", "\"Body\" is not a part listed before it"},
        BrokenRig{"parent listed after its child",
                  R"({"parts": [{"name": "Arm", "parent": "Body"}, {"name": "Body"}]})",
                  "parts[Arm].parent", "not a part listed before it"},
        BrokenRig{"part without name", R"({"parts": [{"position": [0, 1, 0]}]})", "parts[0].name",
                  "needs a name"},
        BrokenRig{"part named twice", R"({"parts": [{"name": "Arm"}, {"name": "Arm"}]})",
                  "parts[Arm].name", "used by an earlier part"},
        BrokenRig{"part not an object", R"({"parts": [3]})", "parts[0]", "must be an object"},
        BrokenRig{"misspelt key", R"({"parts": [{"name": "Head", "postion": [0, 1, 0]}]})",
                  "parts[Head].postion", "unknown key"},
        BrokenRig{"bad vector", R"({"parts": [{"name": "Head", "position": [0, 1]}]})",
                  "parts[Head].position", "[x, y, z]"},
        BrokenRig{
            "bad colour",
            R"({"parts": [{"name": "Head", "mesh": {"primitive": "sphere", "color": "#12zz56"}}]})",
            "parts[Head].mesh.color", "#rrggbb"},
        BrokenRig{"unknown primitive",
                  R"({"parts": [{"name": "Head", "mesh": {"primitive": "torus"}}]})",
                  "parts[Head].mesh.primitive", "unknown primitive \"torus\""},
        BrokenRig{
            "unknown clip",
            R"({"clips": {"idle": {"tracks": []}}, "states": [{"name": "walk", "clip": "walk"}]})",
            "states[walk].clip", "unknown clip \"walk\""},
        BrokenRig{"keys going back", WithTrack(R"({"part": "Leg", "channel": "rotation.x",
                                "keys": [[0, 0], [0.5, 20], [0.25, 10]]})"),
                  "clips.walk.tracks[0].keys[2]", "must not go back"},
        BrokenRig{"unknown channel",
                  WithTrack(R"({"part": "Leg", "channel": "rotation.w", "keys": [[0, 0]]})"),
                  "clips.walk.tracks[0].channel", "unknown channel \"rotation.w\""},
        BrokenRig{"unknown part in a track",
                  WithTrack(R"({"part": "Tail", "channel": "rotation.x", "keys": [[0, 0]]})"),
                  "clips.walk.tracks[0].part", "unknown part \"Tail\""},
        BrokenRig{"track without keys",
                  WithTrack(R"({"part": "Leg", "channel": "rotation.x", "keys": []})"),
                  "clips.walk.tracks[0].keys", "at least one key"},
        BrokenRig{"key not a pair",
                  WithTrack(R"({"part": "Leg", "channel": "rotation.x", "keys": [[0, 0, 1]]})"),
                  "clips.walk.tracks[0].keys[0]", "[time, value]"},
        BrokenRig{"unknown interpolation",
                  WithTrack(R"({"part": "Leg", "channel": "scale", "interp": "cubic",
                                "keys": [[0, 1]]})"),
                  "clips.walk.tracks[0].interp", "\"cubic\""},
        BrokenRig{"zero clip length", R"({"clips": {"walk": {"length": 0}}})", "clips.walk.length",
                  "above 0"},
        BrokenRig{"length as text", R"({"clips": {"walk": {"length": "long"}}})",
                  "clips.walk.length", "must be a number"},
        BrokenRig{"condition on a bool given as text",
                  R"({"clips": {"idle": {}}, "states": [{"name": "s", "clip": "idle",
                      "when": {"param": "victimdefeat", "is": "yes"}}]})",
                  "states[s].when.is", "must be true/false"},
        BrokenRig{"condition without parameter",
                  R"({"clips": {"idle": {}}, "states": [{"name": "s", "clip": "idle",
                      "when": {"above": 0.5}}]})",
                  "states[s].when.param", "needs a parameter name"},
        BrokenRig{"negative blend", R"({"blend": -1})", "blend", "must not be negative"},
        BrokenRig{"layer over an unknown clip",
                  R"({"layers": [{"clip": "look", "when": {"param": "p", "above": 0.5}}]})",
                  "layers[0].clip", "unknown clip \"look\""},
        BrokenRig{"layer without a condition",
                  R"({"clips": {"look": {}}, "layers": [{"clip": "look"}]})", "layers[0]",
                  "needs a \"when\" condition"}),
    [](const auto& info) {
      // The labels hold spaces, which gtest doesn't allow in a test name: "bad json" becomes
      // "bad_json". Two labels that differ only in such characters would end up with the same
      // name, so keep them distinct in their letters and digits.
      std::string n = info.param.label;
      for (char& c : n) {
        // The cast matters: std::isalnum is undefined for negative values, which a plain char can
        // hold for characters outside ASCII.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return n;
    });

// Covers both ways a load from disk can fail: the file isn't there, or it is read and its content
// is refused. In both the error must give the full path, not just the file's name.
TEST(RigFiles, ReadErrorsNameThePath) {
  test::TempDir dir;
  std::string error;
  EXPECT_FALSE(LoadRigFile(dir / "missing.json", error).has_value()) << "no file, no rig";
  EXPECT_TRUE(Contains(error, (dir / "missing.json").string())) << error;
  EXPECT_TRUE(Contains(error, "cannot be read")) << error;

  // The JSON itself is sound and only the channel is unknown, so the error must name a place in
  // the rig and not a line of text.
  test::WriteText(dir / "knee.json", WithTrack(R"({"part": "Leg", "channel": "rotation.q",
                                                   "keys": [[0, 0]]})"));
  EXPECT_FALSE(LoadRigFile(dir / "knee.json", error).has_value()) << "a broken file is refused";
  // The error string still holds the text of the failed load above. Since it must now begin with
  // the new path, LoadRigFile has to replace the old text and not append to it.
  EXPECT_EQ(error.rfind((dir / "knee.json").string() + ": clips.walk.tracks[0].channel", 0), 0u)
      << "path, then place: " << error;
}

// The file gives no "name", so the rig is called after the file without its extension:
// "lamp-glow.json" gives "lamp-glow", with the hyphen kept.
TEST(RigFiles, NameDefaultsToTheFileStem) {
  test::TempDir dir;
  test::WriteText(dir / "lamp-glow.json", R"({"parts": [{"name": "Bulb"}]})");
  std::string error;
  const auto rig = LoadRigFile(dir / "lamp-glow.json", error);
  ASSERT_TRUE(rig.has_value()) << error;
  EXPECT_EQ(rig->name, "lamp-glow") << "a rig without a name takes its file's";
  ASSERT_EQ(rig->parts.size(), 2u) << "the implicit \".\" and Bulb";
  EXPECT_EQ(rig->parts[1].name, "Bulb") << "parts keep their file order after \".\"";
}

// One extension is laid over one base, and each kind of content is merged by its own rule. Parts
// are appended after the base's, clips are merged by name with the extension winning, states go in
// front of the base's and layers go behind them. The rest of the test checks bases that can't be
// used.
TEST(RigFiles, ARigThatExtendsAnotherAddsPartsClipsAndStatesBeforeTheBase) {
  test::TempDir dir;
  // The base has something of every kind to inherit. Its last state has no condition, so it is the
  // fallback that must stay at the end after the merge.
  test::WriteText(dir / "base.json", R"({"blend": 0.3, "parts": [{"name": "Leg"}],
    "clips": {"idle": {"tracks": [{"part": "Leg", "channel": "rotation.x", "keys": [[0, 1]]}]},
              "walk": {"tracks": [{"part": "Leg", "channel": "rotation.x", "keys": [[0, 2]]}]}},
    "states": [{"name": "walk", "clip": "walk", "when": {"param": "go", "above": 0.5}},
               {"name": "idle", "clip": "idle"}],
    "layers": [{"clip": "idle", "when": {"param": "rest", "is": true}}]})");
  // "walk" is in both files to show a replacement, and "fall" only in this one to show an
  // addition. Neither a name nor a blend is given, so the name must come from this file's stem and
  // the blend from the base.
  test::WriteText(dir / "level.json",
                  R"({"extends": "base", "parts": [{"name": "Hat", "parent": "Leg"}],
    "clips": {"walk": {"tracks": [{"part": "Hat", "channel": "rotation.y", "keys": [[0, 9]]}]},
              "fall": {"tracks": [{"part": "Leg", "channel": "scale", "keys": [[0, 3]]}]}},
    "states": [{"name": "fall", "clip": "fall", "when": {"param": "fall", "is": true}}],
    "layers": [{"clip": "fall", "when": {"param": "wobble", "above": 0.5}}]})");
  std::string error;
  const auto rig = LoadRigFile(dir / "level.json", error);
  ASSERT_TRUE(rig.has_value()) << error;
  EXPECT_EQ(rig->name, "level") << "the extension is named after its own file";
  EXPECT_FLOAT_EQ(rig->blend, 0.3f) << "the base's blend carries over";
  ASSERT_EQ(rig->parts.size(), 3u) << "\".\", the base's Leg and the added Hat";
  EXPECT_EQ(rig->parts[2].parent, "Leg") << "an added part may hang on a base part";
  ASSERT_EQ(rig->clips.count("walk"), 1u) << "walk is still there";
  // The index tells the two versions of walk apart. The parts are "." at 0, Leg at 1 and Hat at 2;
  // the base's walk moves Leg and this file's moves Hat. The index also shows that the extension's
  // tracks are resolved against the merged list of parts.
  EXPECT_EQ(rig->clips.at("walk").tracks.at(0).part, 2u)
      << "the extension's walk replaces the base's";
  EXPECT_EQ(rig->clips.count("idle"), 1u) << "the base's other clips carry over";
  // The expected order is fall, walk, idle. If the extension's states came after the base's, the
  // unconditional idle would be reached before fall and fall could not be chosen.
  ASSERT_EQ(rig->states.size(), 3u) << "own state plus the base's two";
  EXPECT_EQ(rig->states[0].name, "fall") << "own states are tried first";
  EXPECT_EQ(rig->states[2].name, "idle") << "the base's fallback stays last";
  // Layers are merged the other way round from states: the base's idle layer is at 0 and the
  // extension's fall layer at 1.
  ASSERT_EQ(rig->layers.size(), 2u) << "the base's layer and the extension's";
  EXPECT_EQ(rig->layers[1].clip, "fall") << "own layers come after the base's";

  // The shortest possible loop, a file that extends itself. The loader has to notice it, since
  // following "extends" blindly would never end.
  test::WriteText(dir / "loop.json", R"({"extends": "loop"})");
  EXPECT_FALSE(LoadRigFile(dir / "loop.json", error).has_value()) << "a loop is refused";
  EXPECT_TRUE(Contains(error, "extends")) << error;
  test::WriteText(dir / "orphan.json", R"({"extends": "nowhere"})");
  EXPECT_FALSE(LoadRigFile(dir / "orphan.json", error).has_value()) << "a missing base is refused";
  EXPECT_TRUE(Contains(error, "nowhere")) << error;
  // A base.json does exist in the temporary folder, but ParseRigText is given only text and a name
  // for messages, so it must refuse "extends" rather than look for a file.
  EXPECT_FALSE(ParseRigText(R"({"extends": "base"})", "text", error).has_value())
      << "text has no folder to find a base in";
}

// Checks Sample between two keys, outside them, and where two keys share a time.
TEST(RigTrackSample, SmoothEasesAtKeysLinearKeepsAnEvenPace) {
  RigTrack smooth;
  smooth.keys = {{0.0f, 0.0f}, {1.0f, 100.0f}};
  // A copy with the same keys, so the linear flag is the only difference between the two tracks.
  // It also shows that smooth is what a track does unless told otherwise.
  RigTrack linear = smooth;
  linear.linear = true;
  EXPECT_FLOAT_EQ(linear.Sample(0.25f), 25.0f) << "linear: a quarter of the way at a quarter";
  // With r = 0.25 the curve gives 3 * 0.0625 - 2 * 0.015625 = 0.15625 of the way from 0 to 100, so
  // 15.625. At r = 0.5 it gives exactly one half, the same as the linear track.
  EXPECT_FLOAT_EQ(smooth.Sample(0.25f), 15.625f) << "smooth: 3r^2 - 2r^3 at r = 0.25";
  EXPECT_FLOAT_EQ(smooth.Sample(0.5f), 50.0f) << "smooth passes the middle at half time";
  EXPECT_FLOAT_EQ(smooth.Sample(-1.0f), 0.0f) << "before the first key: the first value";
  EXPECT_FLOAT_EQ(linear.Sample(3.0f), 100.0f) << "after the last key: the last value";

  RigTrack step;
  // Two keys may share a time, which is why the loader refuses only keys that go back. Both keys
  // on each side of the step have the same value, so the easing can't blur it. The instant 0.5
  // itself is left unchecked, and the samples are taken just before and just after it.
  step.keys = {{0.0f, 1.0f}, {0.5f, 1.0f}, {0.5f, 4.0f}, {1.0f, 4.0f}};
  EXPECT_FLOAT_EQ(step.Sample(0.49f), 1.0f) << "two keys at one time make a step: before it";
  EXPECT_FLOAT_EQ(step.Sample(0.51f), 4.0f) << "and after it";
}

}  // namespace
}  // namespace prank
