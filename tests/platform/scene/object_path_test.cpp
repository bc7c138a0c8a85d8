// Object paths: Scene::Find takes the first of several objects of one name at each step, the
// loader's unique walk refuses them, and both say which name failed and where.
#include "platform/scene/object_path.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/scene.h"

namespace prank {
namespace {

using Problem = ObjectPathResult::Problem;

// Checks how slash-separated names are followed through a tree with deliberate duplicates. There
// are two roots named Room; the first has two Lamps with a Shade each, and the later one holds the
// only Table. Scene::Find and the unique walk run on this same tree, so a path that one accepts
// can be refused by the other.
class ObjectPathTest : public ::testing::Test {
 protected:
  ObjectPathTest() {
    room = &scene.CreateObject("Room", nullptr);
    // The inner call creates the first Lamp before its Shade. Creation order decides which object
    // is first, so this has to stay ahead of secondLamp.
    shade = &scene.CreateObject("Shade", &scene.CreateObject("Lamp", room));
    secondLamp = &scene.CreateObject("Lamp", room);
    scene.CreateObject("Shade", secondLamp);
    laterRoom = &scene.CreateObject("Room", nullptr);
    scene.CreateObject("Table", laterRoom);
  }

  Scene scene{"paths"};
  SceneObject* room = nullptr;
  SceneObject* shade = nullptr;
  SceneObject* secondLamp = nullptr;
  SceneObject* laterRoom = nullptr;
};

TEST_F(ObjectPathTest, FindTakesTheFirstOfEachNameAndRefusesBrokenPaths) {
  EXPECT_EQ(scene.Find("Room"), room) << "the first root of that name";
  EXPECT_EQ(scene.Find("Room/Lamp/Shade"), shade) << "the first lamp's shade";
  EXPECT_EQ(scene.Find("Room/Table"), nullptr) << "the first room only: the table is in the later";
  for (const char* path : {"", "Room//Lamp", "/Room", "Room/", "Attic", "Room/Lamp/Bulb"}) {
    EXPECT_EQ(scene.Find(path), nullptr) << "\"" << path << "\" names no object";
  }
}

TEST_F(ObjectPathTest, TheUniqueWalkSaysWhichNameFailedAndWhere) {
  struct Case {
    SceneObject* from;
    const char* path;
    Problem problem;
    std::string part;
    SceneObject* at;
    int count;
  };
  // The walk stops at the first name that fails. "Lamp//Shade" is therefore ambiguous at Lamp,
  // before its empty name is reached, while "Shade/" first steps into the single Shade and reports
  // the empty name there. A null start means the search begins at the roots, and a failure at that
  // level leaves the place null as well.
  const Case cases[] = {
      {nullptr, "Room", Problem::Ambiguous, "Room", nullptr, 2},
      {room, "Lamp/Shade", Problem::Ambiguous, "Lamp", room, 2},
      {room, "Lamp//Shade", Problem::Ambiguous, "Lamp", room, 2},
      {secondLamp, "Bulb", Problem::NotFound, "Bulb", secondLamp, 0},
      {secondLamp, "Shade/", Problem::EmptyName, "", secondLamp->Children()[0], 0},
      {nullptr, "", Problem::EmptyName, "", nullptr, 0},
  };
  for (const Case& c : cases) {
    const ObjectPathResult r = ResolveObjectPath(scene, c.from, c.path, PathMatch::Unique);
    EXPECT_EQ(r.object, nullptr) << c.path << ": no object";
    EXPECT_EQ(r.problem, c.problem) << c.path << ": the problem";
    EXPECT_EQ(std::string(r.part), c.part) << c.path << ": the failing name";
    EXPECT_EQ(r.at, c.at) << c.path << ": where it was looked for";
    // The count is compared for ambiguous names only; the zeros in the other rows are fillers.
    if (c.problem == Problem::Ambiguous) {
      EXPECT_EQ(r.count, c.count) << c.path << ": how many carry the name";
    }
  }
  const ObjectPathResult found = ResolveObjectPath(scene, secondLamp, "Shade", PathMatch::Unique);
  EXPECT_EQ(found.problem, Problem::None) << "one shade under the second lamp";
  EXPECT_EQ(found.object, secondLamp->Children()[0]) << "and it is found";
}

}  // namespace
}  // namespace prank
