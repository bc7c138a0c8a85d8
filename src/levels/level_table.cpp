/*
 * Builds the level table at compile time, one entry of a number and two function pointers for each
 * director class. RegisterLevels passes the type of each entry to the registry, then installs
 * FromTable as the lookup that turns a level number into its live director. The static_assert
 * stops the build when the numbering has a gap, a duplicate or a wrong start, so the entry count
 * is also the highest level number.
 */
#include "levels/level_table.h"

#include <iterator>

#include "levels/level10_script.h"
#include "levels/level11_script.h"
#include "levels/level1_script.h"
#include "levels/level2_script.h"
#include "levels/level3_script.h"
#include "levels/level4_script.h"
#include "levels/level5_script.h"
#include "levels/level6_script.h"
#include "levels/level7_script.h"
#include "levels/level8_script.h"
#include "levels/level9_script.h"
#include "levels/level_script.h"

namespace prank {

namespace {

// Adding a level: its director's header above and one line here.
// clang-format off
constexpr LevelEntry kLevels[] = {
    Level<Level1Script>(1),
    Level<Level2Script>(2),
    Level<Level3Script>(3),
    Level<Level4Script>(4),
    Level<Level5Script>(5),
    Level<Level6Script>(6),
    Level<Level7Script>(7),
    Level<Level8Script>(8),
    Level<Level9Script>(9),
    Level<Level10Script>(10),
    Level<Level11Script>(11),
};
// clang-format on

// The lines number the levels 1, 2, 3... in order.
constexpr bool NumberedInOrder() {
  int n = 0;
  for (const LevelEntry& e : kLevels) {
    if (e.level != ++n) return false;
  }
  return true;
}
static_assert(NumberedInOrder(), "the level table numbers its lines 1, 2, 3... in order");
LevelDirector* FromTable(int level) {
  for (const LevelEntry& e : kLevels) {
    // Calls through the pointer at each lookup, so the table itself stores no director.
    if (e.level == level) return e.instance();
  }
  // Numbers outside the table, such as 0, end here.
  return nullptr;
}

}  // namespace

int NumberOfLevels() {
  return static_cast<int>(std::size(kLevels));
}

void RegisterLevels(TypeRegistry& registry) {
  for (const LevelEntry& e : kLevels) registry.Add(e.type());
  InstallLevels({NumberOfLevels(), &FromTable});
}

}  // namespace prank
