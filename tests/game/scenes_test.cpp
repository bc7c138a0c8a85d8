// The shipped level scenes load cleanly through the same check `prankster check` runs, each one's
// START PRANK calls the interface and then its director's own hook if it has one, and spoiled
// copies are refused with the file, the object and the field named.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/register_game_types.h"
#include "levels/level_table.h"
#include "platform/scenefile/scene_check.h"
#include "platform/scenefile/scene_loader.h"
#include "platform/ui/widgets.h"
#include "support/spoiled_scenes.h"

namespace prank {
namespace {

using test::ExpectEachRefused;
using test::ShippedScenes;

// Checks the shipped files as they are, so a rule of the check that a level breaks fails here
// first. The tests below spoil one thing at a time, and their refusals mean little unless this one
// passes.
TEST(ShippedScenes, EverySceneFilePassesTheCheck) {
  // Each test registers the types itself, so one picked out with a filter does not lean on another
  // having run. In a full run the call is therefore repeated within one process and has to bear
  // that.
  RegisterGameTypes();
  std::ostringstream out;
  // The check writes its findings to out and returns 0 when it has none; the text is shown only if
  // the comparison fails.
  const int code = RunCheck(ShippedScenes(), out);
  EXPECT_EQ(code, 0) << "problems in the shipped scenes:\n" << out.str();
}

// What a press of START PRANK calls in each shipped level, in order, as "Object:Class.Method".
std::vector<std::string> StartPrankCalls(int level) {
  // The number serves as both scene name and file stem: level 7 is scene "7", read from 7.json.
  Scene scene(std::to_string(level));
  std::vector<std::string> errors;
  const bool loaded =
      LoadSceneFile(ShippedScenes() / (std::to_string(level) + ".json"), scene, errors);
  // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that returns
  // a value. After a failed load the code therefore runs on, and the lookups below must cope with
  // a missing button.
  EXPECT_TRUE(loaded) << "level " << level << " loads: " << ::testing::PrintToString(errors);
  const SceneObject* button = scene.Find("Interface/Canvas/StartPrankButton");
  const ButtonWidget* widget = button ? button->GetComponent<ButtonWidget>() : nullptr;
  EXPECT_NE(widget, nullptr) << "level " << level << " has the START PRANK button";
  std::vector<std::string> calls;
  // An empty list equals no row of the expected table, since each row begins with the interface's
  // call, so the caller's comparison fails as well and names the level.
  if (!widget) return calls;
  // Keeps the order of onClick, which the caller's comparison depends on: entry 0 is the
  // interface's own handler and entry 1, where there is one, the director's hook.
  for (const MethodBinding& b : widget->onClick) {
    const Behaviour* target = b.target.Get();
    // A binding without a target or method is written as "(unbound)" instead of being skipped. A
    // level meant to call only the interface thus fails if a dead second binding is left on its
    // button.
    calls.push_back(target && b.method ? target->Object().Name() + ":" +
                                             std::string(target->TypeName()) + "." + b.method->name
                                       : "(unbound)");
  }
  return calls;
}

TEST(ShippedScenes, StartPrankCallsTheInterfaceThenTheDirectorsOwnHookIfItHasOne) {
  RegisterGameTypes();
  const std::string ui = "Interface:GameUIScript.StartPrankButtonClick";
  const std::vector<std::string> interfaceOnly = {ui};
  // Row n - 1 belongs to level n. Level 1's hook has a different method name from those of levels
  // 7 and 8, whose hooks share theirs with the interface's handler but sit on another object and
  // class.
  const std::vector<std::vector<std::string>> expected = {
      {ui, "Director:Level1Script.StartPrankClick"},
      interfaceOnly,
      interfaceOnly,
      interfaceOnly,
      interfaceOnly,
      interfaceOnly,
      {ui, "Director:Level7Script.StartPrankButtonClick"},
      {ui, "Director:Level8Script.StartPrankButtonClick"},
      interfaceOnly,
      interfaceOnly,
      interfaceOnly,
  };
  // Must stop the test on a mismatch, because the loop below indexes the table unchecked: with a
  // twelfth level and no new row it would read expected[11], past the end.
  ASSERT_EQ(expected.size(), static_cast<std::size_t>(NumberOfLevels())) << "a row for every level";
  for (int level = 1; level <= NumberOfLevels(); ++level) {
    EXPECT_EQ(StartPrankCalls(level), expected[static_cast<std::size_t>(level - 1)])
        << "what START PRANK calls in level " << level;
  }
}

// A value the scene gives the interface is named at the scene's instance, then where the
// interface uses it.
TEST(ShippedScenes, TheCheckRefusesAStartPrankHookTheDirectorLacks) {
  RegisterGameTypes();
  // Each row holds a label, the file to spoil, a pattern, its replacement and the expected
  // message, here in two strings: the scene's instance, then the place in the prefab. The faults
  // show at onClick[1] because entry 0 is the interface's own call. The second row spoils the
  // prefab's shared hook name, yet level 1 is the one named, as its director lacks the new method;
  // level 7 sets its own name.
  ExpectEachRefused({
      {"a hook level 7's director lacks", "7.json",
       R"("startPrankMethod":\s*"StartPrankButtonClick")", R"("startPrankMethod": "StartPrankTap")",
       "7.json: Interface: parameters: used at ",
       "prefabs/interface.json: Interface/Canvas/StartPrankButton: ButtonWidget.onClick[1]: "
       "Level7Script has no method \"StartPrankTap\""},
      {"the shared hook name for a director that has another", "prefabs/interface.json",
       R"("startPrankMethod":\s*"StartPrankClick")",
       R"("startPrankMethod": "StartPrankButtonClick")",
       "1.json: Interface: parameters.director: used at ",
       "prefabs/interface.json: Interface/Canvas/StartPrankButton: ButtonWidget.onClick[1]: "
       "Level1Script has no method \"StartPrankButtonClick\""},
      {"another level's director", "2.json", R"("director":\s*"Director:Level2Script")",
       R"("director": "Director:Level9Script")", "2.json: Interface: parameters.director: used at ",
       "prefabs/interface.json: Interface/Canvas/PrankButton: ButtonWidget.onClick[1]: "
       "\"Director\" has no Level9Script"},
  });
}

TEST(ShippedScenes, TheCheckRefusesASpoiledLevelOneNamingFileObjectAndField) {
  RegisterGameTypes();
  // The patterns quote shipped values such as 0.5, so retuning a scene means updating its row, or
  // the copy stays unspoiled. The last row edits the victim's prefab but expects the refusal at
  // the director, whose field needs a bubble that lists "think". The field name victrimEmoji must
  // match the message letter for letter.
  ExpectEachRefused({
      {"no wait before the victim's report", "1.json", R"("timeBeforeFinishEvent":\s*0\.5)",
       R"("timeBeforeFinishEvent": -1)",
       "1.json: Victim: EnemyMovementScript.timeBeforeFinishEvent"},
      {"the director's phone unset", "1.json", R"("phone":\s*"[^"]*")", R"("phone": null)",
       "1.json: Director: Level1Script.phone: must name an object of the scene"},
      {"the victim's bubble cannot show \"think\"", "prefabs/victim.json",
       R"("emojisName":\s*\[\s*"think",\s*)", R"("emojisName": [)",
       "1.json: Director: Level1Script.victrimEmoji: the bubble's emojisName lacks \"think\""},
  });
}

TEST(ShippedScenes, TheCheckRefusesSpoiledLevelsSixAndSeven) {
  RegisterGameTypes();
  // The "screaming" pattern needs the re delimiter, since it contains a bracket followed by a
  // quote, which would end a plain raw string. Its $1 puts back the list up to that name, and the
  // comma after the name goes too, so the JSON stays valid. The CD is pointed at another object
  // rather than at null, to reach the rule about the first child instead of the one about unset
  // fields.
  ExpectEachRefused({
      {"the controller unset", "6.json", R"("joystick":\s*"[^"]*")", R"("joystick": null)",
       "6.json: Director: Level6Script.joystick: must name an object of the scene"},
      {"a spider without the driver of its legs", "6.json",
       R"("type":\s*"AnimDriver",\s*"rig":\s*"spider",\s*"enabled":\s*false)",
       R"("type": "SoundSource")",
       "6.json: Director: Level6Script.spider: the spider itself must carry the AnimDriver"},
      {"a bubble that cannot scream", "prefabs/victim.json",
       R"re(("emojisName":\s*\[[^\]]*)"screaming",\s*)re", "$1",
       "6.json: Director: Level6Script.victimEmoji: the bubble's emojisName lacks \"screaming\""},
      {"the sleep effect unset", "7.json", R"("zzz":\s*"[^"]*")", R"("zzz": null)",
       "7.json: Director: Level7Script.zzz: must name an object of the scene"},
      {"a CD copy whose first child has no driver", "7.json", R"("cd":\s*"Level/CD")",
       R"("cd": "Level/Stereo")",
       "7.json: Director: Level7Script.cd: the copy's first child must carry an AnimDriver"},
      {"no wait before the sleeper's report", "7.json", R"("timeBeforeFinishEvent":\s*0\.5)",
       R"("timeBeforeFinishEvent": 0)",
       "7.json: Victim: EnemyMovementScript.timeBeforeFinishEvent"},
  });
}

TEST(ShippedScenes, TheCheckRefusesSpoiledLevelsTwoAndThree) {
  RegisterGameTypes();
  // The hinge pattern stops at the first closing brace and takes the comma after it, so it fits
  // only a HingeJoint entry that has no nested object and is not the last in its list.
  // "FinishPoint" has no slash in its path: it is a root object, which breaks the rule that the
  // water hangs under a parent.
  ExpectEachRefused({
      {"level 2's door without the hinge it loses", "2.json",
       R"(\{\s*"type": "HingeJoint",[^}]*\},)", "",
       "2.json: Director: Level2Script.door: the door's first child must carry a HingeJoint"},
      {"level 2's water unset", "2.json", R"("water":\s*"[^"]*")", R"("water": null)",
       "2.json: Director: Level2Script.water: must name an object of the scene"},
      {"level 2's water already free of a parent", "2.json", R"("water":\s*"[^"]*")",
       R"("water": "FinishPoint")",
       "2.json: Director: Level2Script.water: must hang under a parent until the victim's arrival"},
      {"level 3's copy is an object without a driver on its first child", "3.json",
       R"("money":\s*"[^"]*")", R"("money": "Level/Counter/Place")",
       "3.json: Director: Level3Script.money: the copy's first child must carry an AnimDriver"},
      {"level 3's victim reports at its arrival", "3.json", R"("timeBeforeFinishEvent":\s*0\.8)",
       R"("timeBeforeFinishEvent": 0)",
       "3.json: Victim: EnemyMovementScript.timeBeforeFinishEvent"},
  });
}

TEST(ShippedScenes, TheCheckRefusesSpoiledLevelsFourAndFive) {
  RegisterGameTypes();
  // The quote before balls keeps that pattern off "dropBalls". In the "overheat" row the comma is
  // taken from before the name, so the pattern works when the name ends the list but not when it
  // comes first.
  ExpectEachRefused({
      {"level 4's scattered balls unset", "4.json", R"("dropBalls":\s*"[^"]*")",
       R"("dropBalls": null)", "4.json: Director: Level4Script.dropBalls: must name an object"},
      {"level 4's copy without a driver on its first child", "4.json",
       R"("balls":\s*"Level/Balls")", R"("balls": "Level/Place")",
       "4.json: Director: Level4Script.balls: the copy's first child must carry an AnimDriver"},
      {"level 4's victim reporting at once", "4.json", R"("timeBeforeFinishEvent":\s*0\.3)",
       R"("timeBeforeFinishEvent": 0)",
       "4.json: Victim: EnemyMovementScript.timeBeforeFinishEvent"},
      {"level 5's fire unset", "5.json", R"("fire":\s*"[^"]*")", R"("fire": null)",
       "5.json: Director: Level5Script.fire: must name an object"},
      {"level 5's victim bubble cannot show \"overheat\"", "5.json",
       R"(("emojisName":\s*\[[^\]]*),\s*"overheat")", "$1",
       "5.json: Director: Level5Script.victimEmoji: the bubble's emojisName lacks \"overheat\""},
  });
}

TEST(ShippedScenes, TheCheckRefusesSpoiledLevelsTenAndEleven) {
  RegisterGameTypes();
  // Salt and spit are both pointed at "Level/Coffee" and refused for different reasons: the salt's
  // first child needs an AnimDriver, while the spit itself needs a ParticleEmitter. The wait is
  // tried at -1 here and in level 1, and at 0 in levels 3, 4 and 7, so both sides of the rule that
  // it be above zero are covered.
  ExpectEachRefused({
      {"the salt's copy unset", "10.json", R"("salt":\s*"[^"]*")", R"("salt": null)",
       "10.json: Director: Level10Script.salt: must name an object of the scene"},
      {"a copy without an AnimDriver on its first child", "10.json", R"("salt":\s*"[^"]*")",
       R"("salt": "Level/Coffee")",
       "10.json: Director: Level10Script.salt: the copy's first child must carry an AnimDriver"},
      {"the spit unset", "10.json", R"("spit":\s*"[^"]*")", R"("spit": null)",
       "10.json: Director: Level10Script.spit: must name an object of the scene"},
      {"a spit without its spray", "10.json", R"("spit":\s*"[^"]*")", R"("spit": "Level/Coffee")",
       "10.json: Director: Level10Script.spit: must carry a ParticleEmitter"},
      {"the horn's animator unset", "11.json", R"("hornAnimator":\s*"[^"]*")",
       R"("hornAnimator": null)",
       "11.json: Director: Level11Script.hornAnimator: must name an object of the scene"},
      {"the fridge door unset", "11.json", R"("fridgeDoor":\s*"[^"]*")", R"("fridgeDoor": null)",
       "11.json: Director: Level11Script.fridgeDoor: must name an object of the scene"},
      {"the horn's copy without an AnimDriver on its first child", "11.json",
       R"("horn":\s*"[^"]*")", R"("horn": "Level/Kitchen/Fridge")",
       "11.json: Director: Level11Script.horn: the copy's first child must carry an AnimDriver"},
      {"no wait before the victim's report", "11.json", R"("timeBeforeFinishEvent":\s*0\.5)",
       R"("timeBeforeFinishEvent": -1)",
       "11.json: Victim: EnemyMovementScript.timeBeforeFinishEvent"},
  });
}

}  // namespace
}  // namespace prank
