// The renderer's two atlases (emoji pictures, interface glyphs) with their mipmap levels, made
// without GL on any thread: read from the atlas cache when it holds them for today's fonts, else
// rendered from the fonts and cached; AtlasWorker makes them while the window opens.
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "platform/render/gl/mip_chain.h"
#include "platform/render/text/emoji_atlas.h"
#include "platform/render/text/glyph_atlas.h"

namespace prank {

// Where the atlases come from.
struct AtlasSources {
  std::string textFontPath;   // "" finds the bold interface font in the standard folders
  std::string emojiFontPath;  // "" finds the colour emoji font in the standard folders
  // The atlas cache's folder (the game's is "cache" in its data folder); "" renders the atlases
  // from the fonts every time and keeps nothing.
  std::filesystem::path cacheDir;
  // Atlases made beforehand from the fonts (BakeAtlases), as the browser's page ships them:
  // when set, the atlases are read from this folder and no font is looked at.
  std::filesystem::path prebuiltDir;
};

struct AtlasImages {
  EmojiAtlas emojis;
  std::vector<TextureLevel> emojiLevels;  // mipmap levels 1 .. n of emojis.Pixels()
  GlyphAtlas glyphs;
  std::vector<TextureLevel> glyphLevels;  // of glyphs.Pixels(); none without a font
  // "RENDER:" lines for whoever builds the renderer to write (nothing here writes the log).
  std::vector<std::string> notes;
};

// The cache file of one atlas for one font file: named by the atlas, the font's path, size and
// time of change, and the cache's format, so a font that changes (or moves) gets a new file.
// "" when the font file cannot be looked at.
std::filesystem::path AtlasCacheFile(const std::filesystem::path& cacheDir, std::string_view atlas,
                                     const std::string& fontPath);

// Both atlases with their levels. From a cache file where it fits; otherwise from the fonts, then
// written to the cache (atomically, replacing older files of that atlas). A cache file that is
// unreadable or broken is one "RENDER:" note naming it and why, and the atlas is rendered again.
AtlasImages PrepareAtlases(const AtlasSources& sources);

// Renders both atlases from the fonts and writes them into dir as emoji.atlas and glyphs.atlas,
// for prebuiltDir. "" or why it failed (a font that is missing is a failure here).
std::string BakeAtlases(const AtlasSources& fonts, const std::filesystem::path& dir);

// PrepareAtlases on a worker thread, started at once (before the window opens) and joined by
// Take when the renderer is built.
class AtlasWorker {
 public:
  using Preparer = std::function<AtlasImages(const AtlasSources&)>;
  explicit AtlasWorker(AtlasSources sources, Preparer prepare = PrepareAtlases);
  ~AtlasWorker();  // waits for the worker if Take was not called
  AtlasWorker(const AtlasWorker&) = delete;
  AtlasWorker& operator=(const AtlasWorker&) = delete;

  // Waits for the worker's atlases. A worker that failed is one "RENDER:" log line saying why,
  // and the atlases are then prepared here, from the fonts and without the cache.
  AtlasImages Take();

 private:
  AtlasSources sources_;
  std::future<AtlasImages> result_;
};

}  // namespace prank
