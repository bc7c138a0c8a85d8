// prank_bake_atlases TEXT_FONT EMOJI_FONT DIR: renders the emoji and glyph atlases from the two
// fonts into DIR (emoji.atlas, glyphs.atlas), for the browser's page, which ships them instead of
// the fonts. Runs at build time under node, with the real file system.
#include <cstdio>

#include "platform/render/text/render_atlases.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: prank_bake_atlases TEXT_FONT EMOJI_FONT DIR\n");
    return 2;
  }
  prank::AtlasSources fonts;
  fonts.textFontPath = argv[1];
  fonts.emojiFontPath = argv[2];
  const std::string problem = prank::BakeAtlases(fonts, argv[3]);
  if (!problem.empty()) {
    std::fprintf(stderr, "prank_bake_atlases: %s\n", problem.c_str());
    return 1;
  }
  return 0;
}
