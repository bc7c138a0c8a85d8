// The atlas cache and the atlas worker: a second start reads what the first wrote, a changed
// font gets a new file, a broken or unreadable file is one RENDER: line and a rebuild, and a
// worker that fails still reaches the log.
#include "platform/render/text/render_atlases.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>

#include "platform/render/text/font_files.h"
#include "platform/services/log.h"
#include "support/temp_dir.h"

namespace prank {
namespace {

namespace fs = std::filesystem;
using test::TempDir;

// Lists the folder's entries in sorted order, because directory order is unspecified and a test
// compares the list with a fixed one. A missing folder sets the error code and gives an empty list
// instead of throwing.
std::vector<fs::path> CacheFiles(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec))
    files.push_back(it->path());
  std::sort(files.begin(), files.end());
  return files;
}

// Identifies the file behind a path, so a test can see whether another file has been put in its
// place. A failed stat gives 0; the caller checks that the files exist before it compares numbers.
ino_t Inode(const fs::path& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_ino : 0;
}

// Both atlases hold the same pictures, glyphs and levels.
void ExpectSameAtlases(const AtlasImages& a, const AtlasImages& b, const std::string& what) {
  EXPECT_EQ(a.emojis.FromFont(), b.emojis.FromFont()) << what;
  EXPECT_EQ(a.emojis.Width(), b.emojis.Width()) << what;
  EXPECT_EQ(a.emojis.Pixels(), b.emojis.Pixels()) << what << ": emoji pixels";
  EXPECT_EQ(a.emojiLevels, b.emojiLevels) << what << ": emoji levels";
  for (std::string_view name : EmojiAtlas::Names()) {
    // An assertion, because the next line dereferences both pointers. On failure it leaves only
    // this helper, and the calling test goes on.
    ASSERT_TRUE(a.emojis.Find(name) && b.emojis.Find(name)) << what << ": " << name;
    // The rectangles are compared by value, since each atlas returns a pointer to its own.
    EXPECT_EQ(*a.emojis.Find(name), *b.emojis.Find(name)) << what << ": cell of " << name;
  }
  EXPECT_EQ(a.glyphs.Ready(), b.glyphs.Ready()) << what;
  EXPECT_EQ(a.glyphs.Width(), b.glyphs.Width()) << what;
  EXPECT_EQ(a.glyphs.Height(), b.glyphs.Height()) << what;
  EXPECT_EQ(a.glyphs.Pixels(), b.glyphs.Pixels()) << what << ": glyph pixels";
  EXPECT_EQ(a.glyphLevels, b.glyphLevels) << what << ": glyph levels";
  EXPECT_EQ(a.glyphs.Metrics(), b.glyphs.Metrics()) << what << ": glyph metrics";
  EXPECT_EQ(a.glyphs.LineHeight(), b.glyphs.LineHeight()) << what;
  EXPECT_EQ(a.glyphs.Ascender(), b.glyphs.Ascender()) << what;
}

class AtlasCache : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::string text = FindFontFile(kTextFontFile);
    const std::string emoji = FindFontFile(kEmojiFontFile);
    if (text.empty() || emoji.empty())
      GTEST_SKIP() << "the interface and emoji fonts are not installed";
    // A copy of the text font that a test may change, and the emoji font where it is.
    fs::copy_file(text, fonts_ / "text.ttf");
    // The cache folder is a subfolder that nothing has made yet, so the first start in a test has
    // to create it as well as fill it.
    sources_ = {(fonts_ / "text.ttf").string(), emoji, cache_.Path() / "cache", ""};
    // The reference for ExpectSameAtlases: with an empty cache folder in the sources it can come
    // only from the fonts.
    plain_ = PrepareAtlases({sources_.textFontPath, sources_.emojiFontPath, "", ""});
    ASSERT_TRUE(plain_.glyphs.Ready() && plain_.emojis.FromFont()) << "the fonts must load";
  }
  // The name depends on the font file as it is at the moment of the call. Calling this again after
  // changing the font gives another path, so tests keep the old path if they still need it.
  fs::path CacheFile(std::string_view atlas, const std::string& font) const {
    return AtlasCacheFile(sources_.cacheDir, atlas, font);
  }

  TempDir fonts_;
  TempDir cache_;
  AtlasSources sources_;
  AtlasImages plain_;  // built from the fonts with no cache
};

TEST_F(AtlasCache, TheSecondStartReadsWhatTheFirstWrote) {
  const AtlasImages first = PrepareAtlases(sources_);
  EXPECT_TRUE(first.notes.empty()) << "a first start with no cache has nothing to say";
  const fs::path glyphs = CacheFile("glyphs", sources_.textFontPath);
  const fs::path emojis = CacheFile("emoji", sources_.emojiFontPath);
  // Emoji comes first because CacheFiles sorts by name. Comparing the whole list also rules out
  // leftovers such as temporary files.
  EXPECT_EQ(CacheFiles(sources_.cacheDir), (std::vector<fs::path>{emojis, glyphs}))
      << "one file per atlas, named by its font";
  ExpectSameAtlases(first, plain_, "built on the first start");

  // Taken between the two starts, so a file replaced by the second one would show another number.
  const ino_t glyphFile = Inode(glyphs);
  const ino_t emojiFile = Inode(emojis);
  const AtlasImages second = PrepareAtlases(sources_);
  EXPECT_TRUE(second.notes.empty()) << "a sound cache has nothing to say";
  EXPECT_EQ(Inode(glyphs), glyphFile) << "the second start writes no glyph file";
  EXPECT_EQ(Inode(emojis), emojiFile) << "nor an emoji file";
  ExpectSameAtlases(second, plain_, "read from the cache");
}

TEST_F(AtlasCache, AFontThatChangesGetsANewFileAndTheOldOneGoes) {
  PrepareAtlases(sources_);
  // Worked out before the font is overwritten; afterwards the same call would name the new file.
  const fs::path before = CacheFile("glyphs", sources_.textFontPath);
  ASSERT_TRUE(fs::exists(before)) << "the first start caches the glyphs";

  // Another version of the font: other bytes, other size and time.
  fs::copy_file(FindFontFile("DejaVuSans.ttf").empty() ? FindFontFile(kTextFontFile)
                                                       : FindFontFile("DejaVuSans.ttf"),
                sources_.textFontPath, fs::copy_options::overwrite_existing);
  // The temporary stream closes at the end of this statement, so the added bytes are on disk
  // before the next line looks at the font.
  std::ofstream(sources_.textFontPath, std::ios::app) << "more";  // the size changes in any case
  const fs::path after = CacheFile("glyphs", sources_.textFontPath);
  ASSERT_NE(after, before) << "a changed font names another cache file";

  AtlasImages fresh = PrepareAtlases(sources_);
  EXPECT_TRUE(fresh.notes.empty()) << "a new font is no problem";
  EXPECT_TRUE(fs::exists(after)) << "the new font's atlas is cached";
  EXPECT_FALSE(fs::exists(before)) << "the old font's file is removed";
  // Built without a cache from the changed font. Matching it shows that the fresh atlas did not
  // come from the old file.
  AtlasImages rebuilt = PrepareAtlases({sources_.textFontPath, sources_.emojiFontPath, "", ""});
  EXPECT_EQ(fresh.glyphs.Pixels(), rebuilt.glyphs.Pixels())
      << "the glyphs are those of the font as it is now";
  EXPECT_EQ(fresh.glyphs.Metrics(), rebuilt.glyphs.Metrics()) << "and so are their metrics";
}

TEST_F(AtlasCache, ABrokenFileIsReportedRebuiltAndReplaced) {
  // One way to damage the cache: spoil edits the file's bytes in memory, and reason is the text
  // expected inside the note's brackets.
  struct Case {
    const char* what;
    std::function<void(std::string&)> spoil;
    const char* reason;
  };
  // The cases fail at different checks: length, then the opening eight bytes, then the checksum.
  // Flipping a bit with XOR always changes the byte, and the shortened file keeps over 1000 bytes,
  // so it is refused for its checksum and not its length.
  const std::vector<Case> cases = {
      {"empty", [](std::string& b) { b.clear(); }, "it is too short"},
      {"another file", [](std::string& b) { b.replace(0, 8, "NOTATLAS"); },
       "it is not an atlas cache"},
      {"one byte flipped", [](std::string& b) { b[b.size() / 2] ^= 0x40; },
       "its checksum does not match"},
      {"cut short", [](std::string& b) { b.resize(b.size() - 1000); },
       "its checksum does not match"},
  };
  const fs::path file = CacheFile("glyphs", sources_.textFontPath);
  for (const Case& c : cases) {
    // Makes sure a sound file is there to spoil: the first round writes it, and later rounds find
    // the one that replaced the damaged file.
    PrepareAtlases(sources_);
    std::string bytes;
    {
      std::ifstream in(file, std::ios::binary);
      bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Guards the edits below: resize(size - 1000) would wrap round to a huge size on a shorter
    // file, and the middle byte needs a file that is not empty.
    ASSERT_GT(bytes.size(), 2000u) << c.what << ": the cache holds the glyphs";
    c.spoil(bytes);
    // The stream is a temporary, closed at the semicolon, so the damaged bytes are complete on
    // disk before the next start reads them.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

    const AtlasImages again = PrepareAtlases(sources_);
    // Comparing the whole list means one note and no more: the emoji cache is untouched and must
    // not be mentioned.
    EXPECT_EQ(again.notes, std::vector<std::string>{"RENDER: atlas cache " + file.string() +
                                                    " is unusable (" + c.reason +
                                                    "); the glyphs atlas is built from its "
                                                    "font again"})
        << c.what;
    ExpectSameAtlases(again, plain_, c.what);
    // A start without notes shows that the rebuild also wrote a sound file; had the damaged one
    // stayed, it would be reported again.
    EXPECT_TRUE(PrepareAtlases(sources_).notes.empty()) << c.what << ": the file was replaced";
  }
}

TEST_F(AtlasCache, AFileFarTooLargeIsNotReadButRebuilt) {
  PrepareAtlases(sources_);
  const fs::path file = CacheFile("emoji", sources_.emojiFontPath);
  ASSERT_TRUE(fs::exists(file)) << "the first start cached the emoji atlas";
  // 64 << 20 is 67108864, so the file becomes 67108865 bytes, the number in the note below.
  // Growing a file this way need not write the added part.
  fs::resize_file(file, (std::uintmax_t{64} << 20) + 1);  // one byte over, mostly a hole
  const AtlasImages again = PrepareAtlases(sources_);
  EXPECT_EQ(again.notes,
            std::vector<std::string>{"RENDER: atlas cache " + file.string() +
                                     " is unusable (it is 67108865 bytes, more than the "
                                     "67108864 an atlas cache may take); the emoji atlas is "
                                     "built from its font again"})
      << "the size alone rules the file out, before any of it is read";
  ExpectSameAtlases(again, plain_, "after a file far too large");
  EXPECT_LT(fs::file_size(file), std::uintmax_t{64} << 20) << "and a sound file replaces it";
}

TEST_F(AtlasCache, AnUnreadableFileOrFolderStillGivesTheAtlases) {
  // A folder where the glyph file should be: it can be neither read nor replaced.
  const fs::path file = CacheFile("glyphs", sources_.textFontPath);
  // Makes the cache folder too, since it is the parent of this path.
  fs::create_directories(file);
  const AtlasImages blocked = PrepareAtlases(sources_);
  // Stops the test before notes[0] and notes[1] are read. The order matters: the failed read is
  // noted before the atlas is built and its write fails.
  ASSERT_EQ(blocked.notes.size(), 2u) << "one line for the read, one for the write";
  // Only the beginning is compared, because the reason in the brackets is left open here.
  EXPECT_EQ(blocked.notes[0].rfind("RENDER: atlas cache " + file.string() + " is unusable (", 0),
            0u)
      << blocked.notes[0];
  EXPECT_EQ(
      blocked.notes[1].rfind("RENDER: atlas cache " + file.string() + " cannot be written (", 0),
      0u)
      << blocked.notes[1];
  ExpectSameAtlases(blocked, plain_, "past an unreadable file");

  // A file where the cache folder should be.
  AtlasSources noFolder = sources_;
  noFolder.cacheDir = cache_.Path() / "taken";
  // Puts an ordinary file at the folder's path, so no cache file can be created below it.
  std::ofstream(noFolder.cacheDir) << "not a folder";
  const AtlasImages homeless = PrepareAtlases(noFolder);
  // One note per atlas, both about writing: a cache that is not there to be read is no problem,
  // just as on a first start.
  ASSERT_EQ(homeless.notes.size(), 2u) << "neither atlas can be cached";
  for (const std::string& note : homeless.notes) {
    EXPECT_NE(note.find("cannot be written"), std::string::npos) << note;
  }
  ExpectSameAtlases(homeless, plain_, "with no cache folder");
}

TEST_F(AtlasCache, AFontThatIsMissingIsSaidEveryStartAndNotCached) {
  // A changed copy; the text font stays valid, so one atlas fails while the other is built and
  // cached as usual.
  AtlasSources missing = sources_;
  missing.emojiFontPath = (fonts_ / "gone.ttf").string();
  // The second round finds the glyphs in the cache and must still name the missing emoji font.
  for (int start = 0; start < 2; ++start) {
    const AtlasImages images = PrepareAtlases(missing);
    ASSERT_EQ(images.notes.size(), 1u) << "start " << start << ": the font is named each time";
    EXPECT_NE(images.notes[0].find("gone.ttf unreadable; emoji bubbles show plain circles"),
              std::string::npos)
        << images.notes[0];
    EXPECT_FALSE(images.emojis.FromFont()) << "plain circles";
  }
  for (const fs::path& f : CacheFiles(missing.cacheDir)) {
    // rfind from position 0 tests the prefix. An emoji file here would mean that the plain circles
    // had been stored as if they came from a font.
    EXPECT_EQ(f.filename().string().rfind("glyphs-", 0), 0u) << "only the glyphs are cached";
  }
}

TEST(AtlasWorkerTest, GivesWhatPrepareGivesAndLeavesTheNotesToTheRenderer) {
  // Captures before the worker exists, so a line written at any point of its work would be seen.
  LogCapture log;
  AtlasWorker worker({"/nonexistent/text.ttf", "/nonexistent/emoji.ttf", "", ""});
  // Take hands over the finished atlases together with their notes, and it is left to the caller
  // to log them. Neither path exists, so the result is the same on any machine.
  const AtlasImages images = worker.Take();
  EXPECT_EQ(images.notes.size(), 2u) << "both missing fonts are noted";
  EXPECT_TRUE(log.Lines().empty()) << "the worker writes nothing itself";
  EXPECT_FALSE(images.glyphs.Ready()) << "no glyphs without the font";
  EXPECT_NE(images.emojis.Find("think"), nullptr) << "the circles stand in";
}

TEST(AtlasWorkerTest, AWorkerThatFailsIsLoggedAndTheAtlasesAreBuiltAnyway) {
  LogCapture log;
  // The second argument takes the place of the usual preparation. The return type must be written
  // out, because a lambda that only throws would otherwise be deduced to return void.
  AtlasWorker worker({"", "", "", ""}, [](const AtlasSources&) -> AtlasImages {
    throw std::runtime_error("out of file handles");
  });
  // Take must turn the worker's exception into a log line and build the atlases itself; if it
  // threw again, the test would fail here.
  const AtlasImages images = worker.Take();
  EXPECT_TRUE(
      log.Contains("RENDER: the atlases could not be prepared beside the window (out of "
                   "file handles); they are built from the fonts now"))
      << "the worker's failure reaches the log";
  EXPECT_NE(images.emojis.Find("think"), nullptr) << "and the renderer still gets its atlases";
  // The font paths are empty, so the rebuild has to look up the installed fonts. Glyphs are
  // therefore expected exactly when FindFontFile finds the text font.
  EXPECT_EQ(images.glyphs.Ready(), !FindFontFile(kTextFontFile).empty())
      << "the glyphs too, where the font is installed";
}

}  // namespace
}  // namespace prank
