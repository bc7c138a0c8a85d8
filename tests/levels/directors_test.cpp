// What every level's director does alike, from one table over the shipped levels: the winning
// placement is logged and shows the item's copy, a placement one letter's case or one name away
// is logged and stages nothing, and the prank button press gives the closing emojis and brings
// the finish screen at its time (two seconds, four in level 1). Each level's own file tests what
// only it does.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "flow/game_ui_script.h"
#include "levels/level_script.h"
#include "levels/level_table.h"
#include "platform/render/view/scene_sprite.h"
#include "platform/services/log.h"
#include "presentation/emojis_script.h"
#include "support/shipped_level.h"

namespace prank::test {
namespace {

struct DirectorCase {
  int number;
  const char* item;  // the winning placement: this item at this spot
  const char* spot;
  const char* copy;         // the director's field holding the item's copy at the spot
  const char* victimEmoji;  // the director's field of the victim's bubble
  // Placements that must stage nothing: one letter's case or one name away from the winning one.
  std::vector<std::pair<std::string, std::string>> misses;
  // The director's objects a near miss leaves as they were, also a second after it.
  std::vector<const char*> untouched;
  double finishAfter;  // seconds from the prank button press to the finish screen
};

void PrintTo(const DirectorCase& c, std::ostream* os) {
  *os << "level " << c.number;
}

const std::vector<DirectorCase>& Cases() {
  static const std::vector<DirectorCase> cases = {
      {.number = 1,
       .item = "Phone",
       .spot = "Lamp",
       .copy = "phone",
       .victimEmoji = "victrimEmoji",
       .misses = {{"Phone", "lamp"}, {"phone", "Lamp"}, {"Money", "Lamp"}, {"Phone", "Door"}},
       .untouched = {"lamp"},
       .finishAfter = 4.0},
      {.number = 2,
       .item = "Bucket",
       .spot = "Door",
       .copy = "bucket",
       .victimEmoji = "victimEmoji",
       .misses = {{"Bucket", "door"}, {"bucket", "Door"}, {"Money", "Door"}, {"Bucket", "Place"}},
       .untouched = {"door", "water"},
       .finishAfter = 2.0},
      {.number = 3,
       .item = "Money",
       .spot = "Place",
       .copy = "money",
       .victimEmoji = "victimEmoji",
       .misses = {{"Money", "place"}, {"money", "Place"}, {"Bucket", "Place"}, {"Money", "Door"}},
       .untouched = {"place"},
       .finishAfter = 2.0},
      {.number = 4,
       .item = "Balls",
       .spot = "Place",
       .copy = "balls",
       .victimEmoji = "victimEmoji",
       .misses = {{"Balls", "place"}, {"balls", "Place"}, {"Ball", "Place"}, {"Sauce", "Food"}},
       .untouched = {"place", "dropBalls"},
       .finishAfter = 2.0},
      {.number = 5,
       .item = "Sauce",
       .spot = "Food",
       .copy = "sauce",
       .victimEmoji = "victimEmoji",
       .misses = {{"Sauce", "food"}, {"sauce", "Food"}, {"Sauce", "Place"}, {"Balls", "Food"}},
       .untouched = {"food", "sauceOnFood"},
       .finishAfter = 2.0},
      {.number = 6,
       .item = "Spider",
       .spot = "Place",
       .copy = "spider",
       .victimEmoji = "victimEmoji",
       .misses = {{"Spider", "place"}, {"spider", "Place"}, {"CD", "Place"}, {"Spider", "Lamp"}},
       .untouched = {"joystick", "spiderGlow"},
       .finishAfter = 2.0},
      {.number = 7,
       .item = "CD",
       .spot = "Place",
       .copy = "cd",
       .victimEmoji = "victimEmoji",
       .misses = {{"CD", "place"}, {"cd", "Place"}, {"Glue", "Place"}, {"CD", "Lamp"}},
       .untouched = {"cdGlow", "notes"},
       .finishAfter = 2.0},
      {.number = 8,
       .item = "Glue",
       .spot = "Place",
       .copy = "glue",
       .victimEmoji = "victimEmoji",
       .misses = {{"Glue", "place"}, {"glue", "Place"}, {"Box", "Place"}, {"Glue", "Lamp"}},
       .untouched = {"glueParticle"},
       .finishAfter = 2.0},
      {.number = 9,
       .item = "Box",
       .spot = "Place",
       .copy = "box",
       .victimEmoji = "victimEmoji",
       .misses = {{"Box", "place"}, {"box", "Place"}, {"Glue", "Place"}, {"Box", "Lamp"}},
       .untouched = {"boxGlow"},
       .finishAfter = 2.0},
      {.number = 10,
       .item = "Salt",
       .spot = "Coffee",
       .copy = "salt",
       .victimEmoji = "victimEmoji",
       .misses = {{"Salt", "coffee"}, {"salt", "Coffee"}, {"Phone", "Coffee"}, {"Salt", "Lamp"}},
       .untouched = {"saltGlow", "coffee"},
       .finishAfter = 2.0},
      {.number = 11,
       .item = "Horn",
       .spot = "Fridge",
       .copy = "horn",
       .victimEmoji = "victimEmoji",
       .misses = {{"Horn", "fridge"}, {"horn", "Fridge"}, {"Phone", "Fridge"}, {"Horn", "Lamp"}},
       .untouched = {"hornGlow", "notes"},
       .finishAfter = 2.0},
  };
  return cases;
}

TEST(Directors, TheTableHoldsEveryLevelInOrder) {
  ASSERT_EQ(Cases().size(), static_cast<std::size_t>(NumberOfLevels())) << "a row a level";
  for (std::size_t i = 0; i < Cases().size(); ++i) {
    EXPECT_EQ(Cases()[i].number, static_cast<int>(i) + 1) << "row " << i;
  }
}

class Directors : public ::testing::TestWithParam<DirectorCase> {
 protected:
  static constexpr float kDt = 1.0f / 60.0f;

  void SetUp() override {
    ASSERT_TRUE(level_.Open(GetParam().number)) << "the level opens";
    director_ = static_cast<LevelScript*>(LevelDirectorOf(GetParam().number));
    ASSERT_NE(director_, nullptr) << "the level's director registered";
  }

  void Run(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.0 + 0.5); ++i) level_.Host().Frame(kDt);
  }
  // The object the director's field of that name holds, or nullptr (and the test fails).
  SceneObject* Obj(const char* field) {
    const FieldInfo* f = director_->Type().FindField(field);
    EXPECT_TRUE(f && f->kind == FieldKind::Object && !f->isList) << field << ": an object field";
    SceneObject* o = f ? static_cast<Ref<SceneObject>*>(f->address(*director_))->Get() : nullptr;
    EXPECT_NE(o, nullptr) << field << " is set in the scene";
    return o;
  }
  // The picture the bubble in the director's field of that name shows ("" for none).
  std::string Shown(const char* field) {
    const FieldInfo* f = director_->Type().FindField(field);
    EXPECT_TRUE(f && f->kind == FieldKind::Component && f->refType == EmojisScript::kTypeName)
        << field << ": a bubble field";
    const EmojisScript* bubble =
        f ? static_cast<Ref<EmojisScript>*>(f->address(*director_))->Get() : nullptr;
    const SceneSprite* sprite = bubble ? bubble->Object().GetComponent<SceneSprite>() : nullptr;
    return sprite ? sprite->picture.name : std::string();
  }
  void Call(const char* method) {
    const MethodInfo* m = director_->Type().FindMethod(method);
    ASSERT_NE(m, nullptr) << "the director has " << method;
    m->call(*director_);
  }

  LogCapture log_;
  ShippedLevel level_;
  LevelScript* director_ = nullptr;
};

TEST_P(Directors, TheWinningPlacementIsLoggedAndShowsTheCopy) {
  const DirectorCase& c = GetParam();
  SceneObject* copy = Obj(c.copy);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->ActiveSelf()) << "the copy waits hidden";
  director_->PlaceEvent(c.item, c.spot);
  EXPECT_TRUE(log_.Contains(std::string("What = ") + c.item + ", where = " + c.spot))
      << "the placement line";
  EXPECT_TRUE(copy->ActiveSelf()) << "the copy shows";
}

TEST_P(Directors, ANearMissIsLoggedAndStagesNothing) {
  const DirectorCase& c = GetParam();
  SceneObject* copy = Obj(c.copy);
  ASSERT_NE(copy, nullptr);
  std::vector<std::pair<SceneObject*, bool>> before;
  for (const char* field : c.untouched) {
    SceneObject* o = Obj(field);
    ASSERT_NE(o, nullptr);
    before.emplace_back(o, o->ActiveSelf());
  }
  for (const auto& [what, where] : c.misses) {
    const std::string line = "What = " + what + ", where = " + where;
    director_->PlaceEvent(what, where);
    EXPECT_TRUE(log_.Contains(line)) << line << ": logged";
    EXPECT_FALSE(copy->ActiveSelf()) << line << ": no copy";
    for (std::size_t i = 0; i < before.size(); ++i) {
      EXPECT_EQ(before[i].first->ActiveSelf(), before[i].second)
          << line << ": " << c.untouched[i] << " stays as it was";
    }
  }
  Run(1.0);
  EXPECT_FALSE(copy->ActiveSelf()) << "a second later still no copy";
  for (std::size_t i = 0; i < before.size(); ++i) {
    EXPECT_EQ(before[i].first->ActiveSelf(), before[i].second)
        << c.untouched[i] << " as it was a second later";
  }
}

TEST_P(Directors, ThePrankButtonGivesTheClosingEmojisAndTheFinishScreenAfterItsTime) {
  const DirectorCase& c = GetParam();
  GameUIScript& ui = *GameUIScript::Instance();
  Call("PrankButtonClick");
  EXPECT_EQ(Shown("playerEmoji"), "tongue-eye") << "the player teases";
  EXPECT_EQ(Shown(c.victimEmoji), "joytears") << "the victim laughs it off";
  Run(c.finishAfter - 0.1);
  EXPECT_FALSE(ui.finishPanel->ActiveSelf())
      << "no finish screen 0.1 s before " << c.finishAfter << " s";
  Run(0.2);
  EXPECT_TRUE(ui.finishPanel->ActiveSelf())
      << "the finish screen " << c.finishAfter << " s after the press";
}

INSTANTIATE_TEST_SUITE_P(Levels, Directors, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<DirectorCase>& info) {
                           return "Level" + std::to_string(info.param.number);
                         });

}  // namespace
}  // namespace prank::test
