// Entry point of the game binary. The level flow, scene files and the window are being built;
// until then this reports what the engine can run.
#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--version") == 0) {
      std::printf("prankster %s\n", PRANK_VERSION);
      return 0;
    }
  }
  std::printf(
      "prankster %s: the engine core (scene graph, frame routines, tweens) is built; "
      "no level can be played yet.\n",
      PRANK_VERSION);
  return 0;
}
