/*
 * Prepares the emoji and glyph atlases with their smaller texture levels, from prebuilt files,
 * from a cache keyed by the font, or from the fonts themselves. PrepareAtlases picks the source;
 * the Encode and Decode pairs turn an atlas into file bytes and back through Writer and Reader,
 * and CheckedBody vets a file before anything is decoded. Problems are gathered as notes in the
 * result instead of being logged, so the work can run on AtlasWorker's thread. BakeAtlases writes
 * the files that the prebuilt path reads.
 */
#include "platform/render/text/render_atlases.h"

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <system_error>
#include <utility>

#include "platform/render/text/font_files.h"
#include "platform/services/log.h"

namespace prank {

namespace {

namespace fs = std::filesystem;

// Bumped whenever what an atlas holds or how it is stored changes, so older files are not read.
constexpr std::uint32_t kFormatVersion = 3;
// Stored without a terminating zero, exactly 8 bytes, and compared by memcmp in CheckedBody.
constexpr char kMagic[8] = {'P', 'R', 'K', 'A', 'T', 'L', 'A', 'S'};
constexpr std::string_view kEmojiAtlas = "emoji";
constexpr std::string_view kGlyphAtlas = "glyphs";
// Bounds each side before sizes are multiplied: 16384 x 16384 x 4 bytes is 2^30, which cannot
// overflow the size arithmetic.
constexpr int kLargestSide = 1 << 14;
// A cache file larger than this is not read at all (both atlases take about 3 MB).
constexpr std::uintmax_t kLargestFile = std::uintmax_t{64} << 20;

// Passing an earlier result as h continues that hash, so several pieces can be chained into one
// value. With size 0 it returns h unchanged.
std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

// The checksum of a whole file: four interleaved multiply-xor lanes over 8-byte words, so that
// checking megabytes of pixels takes a fraction of a millisecond (Fnv1a goes byte by byte).
std::uint64_t Checksum(const void* data, std::size_t size) {
  const auto* p = static_cast<const unsigned char*>(data);
  std::uint64_t lane[4] = {0x9e3779b97f4a7c15ull, 0xc2b2ae3d27d4eb4full, 0x165667b19e3779f9ull,
                           0x27d4eb2f165667c5ull};
  constexpr std::uint64_t kPrime = 1099511628211ull;
  std::size_t i = 0;
  // Whole 32-byte blocks only, one word to each lane: 100 bytes make three rounds, and the last 4
  // bytes go to Fnv1a below.
  for (; i + 32 <= size; i += 32) {
    for (int k = 0; k < 4; ++k) {
      std::uint64_t word = 0;
      // Copied out because p + i need not be aligned for a 64-bit read.
      std::memcpy(&word, p + i + 8 * static_cast<std::size_t>(k), sizeof word);
      lane[k] = (lane[k] ^ word) * kPrime;
    }
  }
  // The different shifts make each lane's place count; with a plain xor, two lanes could trade
  // values unnoticed.
  const std::uint64_t h =
      Fnv1a(p + i, size - i, lane[0] ^ (lane[1] << 1) ^ (lane[2] << 2) ^ (lane[3] << 3));
  return Fnv1a(&size, sizeof size, h);
}

// A cache file: the header, plain values in this machine's order (the cache never leaves it),
// then a checksum of all of it.
class Writer {
 public:
  // Writes the header that CheckedBody expects, so the magic and version must stay first and in
  // this order.
  Writer() {
    bytes_.append(kMagic, sizeof kMagic);
    Put(kFormatVersion);
  }
  template <typename T>
  void Put(T value) {
    // The raw bytes of T, so the argument's type sets the file format. Callers cast sizes and
    // flags to fixed-width types, and the matching Get must use the same type.
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof value);
  }
  // The length goes in front, for GetBytes to compare with the size it expects.
  void PutBytes(const std::vector<std::uint8_t>& v) {
    Put(static_cast<std::uint64_t>(v.size()));
    bytes_.append(reinterpret_cast<const char*>(v.data()), v.size());
  }
  // The finished file: everything so far and its checksum.
  std::string Finish() {
    // The sum is computed before Put appends it, so it covers the header and body but not itself.
    // The next line moves the bytes out, so a Writer is finished only once.
    Put(Checksum(bytes_.data(), bytes_.size()));
    return std::move(bytes_);
  }

 private:
  std::string bytes_;
};

// Reads what Writer wrote; any read past the end or a wrong length fails the whole file.
class Reader {
 public:
  // Keeps a view, not a copy: the bytes must outlive the Reader.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  template <typename T>
  bool Get(T& value) {
    // at_ never passes the end, so this subtraction cannot wrap, whereas at_ + size might.
    if (bytes_.size() - at_ < sizeof value) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof value);
    at_ += sizeof value;
    return true;
  }
  // The caller works out the expected size; the stored length has to equal it, and the bytes have
  // to be there, before anything is allocated.
  bool GetBytes(std::vector<std::uint8_t>& v, std::size_t expected) {
    std::uint64_t n = 0;
    if (!Get(n) || n != expected || bytes_.size() - at_ < expected) return false;
    v.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
             bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + expected));
    at_ += expected;
    return true;
  }
  // The decoders require this, so a file with bytes left over is refused.
  bool AtEnd() const { return at_ == bytes_.size(); }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

// Zero-padded to 16 digits, so cache file names have one length; the 17th char is the terminator.
std::string Hex(std::uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

// The smaller levels go without their width and height, because GetImage derives them again by
// halving.
void PutImage(Writer& w, int width, int height, int channels,
              const std::vector<std::uint8_t>& pixels, const std::vector<TextureLevel>& levels) {
  w.Put(static_cast<std::int32_t>(width));
  w.Put(static_cast<std::int32_t>(height));
  w.Put(static_cast<std::int32_t>(channels));
  w.PutBytes(pixels);
  w.Put(static_cast<std::uint32_t>(levels.size()));
  for (const TextureLevel& l : levels) w.PutBytes(l.pixels);
}

// An image and its levels, checked: every size follows from the width and height.
bool GetImage(Reader& r, int channels, int& width, int& height, std::vector<std::uint8_t>& pixels,
              std::vector<TextureLevel>& levels) {
  std::int32_t w = 0, h = 0, c = 0;
  if (!r.Get(w) || !r.Get(h) || !r.Get(c) || c != channels || w <= 0 || h <= 0 ||
      w > kLargestSide || h > kLargestSide)
    return false;
  const auto bytes = [&](int lw, int lh) {
    return static_cast<std::size_t>(lw) * static_cast<std::size_t>(lh) *
           static_cast<std::size_t>(channels);
  };
  if (!r.GetBytes(pixels, bytes(w, h))) return false;
  std::uint32_t count = 0;
  if (!r.Get(count)) return false;
  levels.clear();
  int lw = w, lh = h;
  // Halves each side, never below 1, until both are 1: an 8 x 2 image has the levels 4 x 1, 2 x 1
  // and 1 x 1. SmallerLevels has to follow the same sequence, or its files are refused.
  while (lw > 1 || lh > 1) {
    TextureLevel l;
    l.width = lw = std::max(1, lw / 2);
    l.height = lh = std::max(1, lh / 2);
    // Running out of stored levels early fails here; a count larger than the sequence fails at the
    // final comparison.
    if (levels.size() >= count || !r.GetBytes(l.pixels, bytes(l.width, l.height))) return false;
    levels.push_back(std::move(l));
  }
  width = w;
  height = h;
  return levels.size() == count;
}

std::string EncodeEmojis(const EmojiAtlas& atlas, const std::vector<TextureLevel>& levels) {
  Writer w;
  PutImage(w, atlas.Width(), atlas.Height(), 4, atlas.Pixels(), levels);
  return w.Finish();
}

// Restore comes last, so a bad file leaves the atlas as it was. The levels may already be partly
// filled by then, and the callers clear them.
bool DecodeEmojis(Reader& r, EmojiAtlas& atlas, std::vector<TextureLevel>& levels) {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  return GetImage(r, 4, width, height, pixels, levels) && r.AtEnd() &&
         atlas.Restore(width, height, std::move(pixels));
}

std::string EncodeGlyphs(const GlyphAtlas& atlas, const std::vector<TextureLevel>& levels) {
  Writer w;
  PutImage(w, atlas.Width(), atlas.Height(), 1, atlas.Pixels(), levels);
  w.Put(atlas.LineHeight());
  w.Put(atlas.Ascender());
  w.Put(static_cast<std::uint32_t>(atlas.Metrics().size()));
  // Nine floats and a flag byte, 37 bytes an entry, in the order DecodeGlyphs reads them. Absent
  // entries are written too, because the position in the table is the code point.
  for (const GlyphMetrics& m : atlas.Metrics()) {
    for (float v :
         {m.advance, m.left, m.top, m.width, m.height, m.uv.u0, m.uv.v0, m.uv.u1, m.uv.v1})
      w.Put(v);
    w.Put(static_cast<std::uint8_t>(m.present ? 1 : 0));
  }
  return w.Finish();
}

bool DecodeGlyphs(Reader& r, GlyphAtlas& atlas, std::vector<TextureLevel>& levels) {
  int width = 0, height = 0;
  std::vector<std::uint8_t> pixels;
  float lineHeight = 0.0f, ascender = 0.0f;
  std::uint32_t count = 0;
  // The count is bounded before it sizes the vector below, so a wrong number cannot ask for a huge
  // allocation.
  if (!GetImage(r, 1, width, height, pixels, levels) || !r.Get(lineHeight) || !r.Get(ascender) ||
      !r.Get(count) || count > 0x110000)
    return false;
  std::vector<GlyphMetrics> metrics(count);
  for (GlyphMetrics& m : metrics) {
    std::uint8_t present = 0;
    for (float* v :
         {&m.advance, &m.left, &m.top, &m.width, &m.height, &m.uv.u0, &m.uv.v0, &m.uv.u1, &m.uv.v1})
      if (!r.Get(*v)) return false;
    // Only 0 and 1 are ever written, so another value means the data is not what EncodeGlyphs
    // made.
    if (!r.Get(present) || present > 1) return false;
    m.present = present == 1;
  }
  return r.AtEnd() &&
         atlas.Restore(width, height, std::move(pixels), lineHeight, ascender, std::move(metrics));
}

// The file's body after its header and before its checksum, or a reason it cannot be used.
std::string CheckedBody(const std::string& bytes, std::string_view& body) {
  // 8 bytes of magic and 4 of version; with the 8-byte checksum a file has at least 20. In a
  // 100-byte file the body is the 80 bytes from offset 12.
  constexpr std::size_t kHeader = sizeof kMagic + sizeof kFormatVersion;
  if (bytes.size() < kHeader + sizeof(std::uint64_t)) return "it is too short";
  if (std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return "it is not an atlas cache";
  std::uint32_t version = 0;
  std::memcpy(&version, bytes.data() + sizeof kMagic, sizeof version);
  // Tested before the checksum, so a file of another format is reported as that and not as
  // damaged.
  if (version != kFormatVersion) return "it is of another format";
  std::uint64_t sum = 0;
  std::memcpy(&sum, bytes.data() + bytes.size() - sizeof sum, sizeof sum);
  if (sum != Checksum(bytes.data(), bytes.size() - sizeof sum))
    return "its checksum does not match";
  // A view into bytes, valid only while that string lives unchanged.
  body = std::string_view(bytes).substr(kHeader, bytes.size() - kHeader - sizeof sum);
  return {};
}

// Reads a whole file: "" and missing set when there is none, else the reason it cannot be read.
std::string ReadFile(const fs::path& path, std::string& bytes, bool& missing) {
  std::error_code ec;
  // Missing means a clear answer that nothing is there. If the question itself fails, missing
  // stays false and the file is reported as a problem.
  missing = !fs::exists(path, ec) && !ec;
  if (missing) return {};
  if (!fs::is_regular_file(path, ec)) return "it is not a file";
  const std::uintmax_t size = fs::file_size(path, ec);
  if (ec) return ec.message();
  // Checked before the resize, which would otherwise allocate whatever size the file has.
  if (size > kLargestFile)
    return "it is " + std::to_string(size) + " bytes, more than the " +
           std::to_string(kLargestFile) + " an atlas cache may take";
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::strerror(errno);
  bytes.resize(static_cast<std::size_t>(size));
  in.read(bytes.data(), static_cast<std::streamsize>(size));
  // Fewer bytes than file_size reported, as when the file shrinks in between, count as a failure.
  if (static_cast<std::uintmax_t>(in.gcount()) != size) return "a read failed";
  return {};
}

// Writes the file through a temporary one and a rename, so a reader never sees half of it, and
// removes the older files of the same atlas. "" or the reason it failed.
std::string WriteCacheFile(const fs::path& path, std::string_view atlas, const std::string& bytes) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  if (ec) return ec.message();
  // In the same folder as the target, so the rename stays within one file system. Its extension is
  // .tmp, so the sweep below passes over it.
  const fs::path temporary = fs::path(path).concat(".tmp");
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) return std::strerror(errno);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a full disk may show only now; the stream is tested after it,
    // not just after write.
    out.close();
    if (!out) {
      fs::remove(temporary, ec);
      return "the write failed";
    }
  }
  fs::rename(temporary, path, ec);
  if (ec) {
    fs::remove(temporary, ec);
    return ec.message();
  }
  // The dash keeps this to hashed cache names: "emoji-" matches older emoji caches but neither the
  // glyph ones nor a baked emoji.atlas.
  const std::string prefix = std::string(atlas) + "-";
  for (fs::directory_iterator it(path.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (it->path() != path && name.rfind(prefix, 0) == 0 && it->path().extension() == ".atlas") {
      // A leftover that cannot be removed does no harm to the new file, so its error is dropped
      // and the sweep goes on.
      std::error_code ignored;
      fs::remove(it->path(), ignored);
    }
  }
  return {};
}

std::string JoinNotes(const std::vector<std::string>& notes) {
  std::string all;
  for (const std::string& n : notes) all += (all.empty() ? "" : "; ") + n;
  return all;
}

// One atlas read from its file: "" when it was read, else why not (nothing when missing is set).
template <typename Atlas, typename Decode>
std::string ReadAtlasFile(const fs::path& file, Atlas& atlas, std::vector<TextureLevel>& levels,
                          Decode decode, bool& missing) {
  // Must stay alive until decode returns, since body and reader only view it.
  std::string bytes;
  std::string problem = ReadFile(file, bytes, missing);
  if (missing) return {};
  std::string_view body;
  if (problem.empty()) problem = CheckedBody(bytes, body);
  if (!problem.empty()) return problem;
  Reader reader(body);
  if (decode(reader, atlas, levels)) return {};
  return "what it holds does not fit the atlas";
}

// One atlas made with the game's files: read from dir, else (with a note) what Build makes of no
// font at all.
template <typename Atlas, typename Decode>
void PrebuiltAtlas(const fs::path& dir, std::string_view name, Atlas& atlas,
                   std::vector<TextureLevel>& levels, std::vector<std::string>& notes,
                   Decode decode) {
  const fs::path file = dir / (std::string(name) + ".atlas");
  bool missing = false;
  std::string problem = ReadAtlasFile(file, atlas, levels, decode, missing);
  if (problem.empty() && !missing) return;
  // Unlike an absent cache file, an absent prebuilt file is worth a note: it was expected to be
  // there.
  notes.push_back("RENDER: the " + std::string(name) + " atlas " + file.string() +
                  (missing ? " is missing" : " is unusable (" + problem + ")"));
  // Start again from a fresh atlas and no levels, because a failed decode can leave some levels
  // behind.
  atlas = Atlas();
  levels.clear();
  atlas.Build("", &notes);
}

// One atlas: from its cache file when that is there and sound, else built and cached.
template <typename Atlas, typename Build, typename Encode, typename Decode>
void CachedAtlas(const fs::path& cacheDir, std::string_view name, const std::string& fontPath,
                 Atlas& atlas, std::vector<TextureLevel>& levels, std::vector<std::string>& notes,
                 Build build, Encode encode, Decode decode) {
  // An empty path means no caching: the atlas is then neither read from a file nor written to one.
  const fs::path file = cacheDir.empty() ? fs::path() : AtlasCacheFile(cacheDir, name, fontPath);
  if (!file.empty()) {
    bool missing = false;
    const std::string problem = ReadAtlasFile(file, atlas, levels, decode, missing);
    if (problem.empty() && !missing) return;
    // A missing file is the normal first start and gets no note; only a file that is there but
    // unusable does.
    if (!missing) {
      notes.push_back("RENDER: atlas cache " + file.string() + " is unusable (" + problem +
                      "); the " + std::string(name) + " atlas is built from its font again");
      atlas = Atlas();
      levels.clear();
    }
  }
  // The build step returns false for a result not worth keeping, so a fallback made without a font
  // never reaches the cache.
  if (!build(atlas, levels) || file.empty()) return;
  // A failed write costs only time at the next start; the atlas just built is still used.
  if (const std::string problem = WriteCacheFile(file, name, encode(atlas, levels));
      !problem.empty()) {
    notes.push_back("RENDER: atlas cache " + file.string() + " cannot be written (" + problem +
                    "); the next start builds the " + std::string(name) + " atlas again");
  }
}

}  // namespace

// The name carries a hash of the format version, atlas name, font path, size and modification
// time, so a changed font leads to a different file and the old one is not read. An empty path,
// when the font cannot be examined, turns caching off in CachedAtlas.
fs::path AtlasCacheFile(const fs::path& cacheDir, std::string_view atlas,
                        const std::string& fontPath) {
  std::error_code ec;
  const fs::path font = fs::absolute(fontPath, ec);
  if (ec) return {};
  const std::uintmax_t size = fs::file_size(font, ec);
  if (ec) return {};
  const auto changed = fs::last_write_time(font, ec);
  if (ec) return {};
  const auto ticks = static_cast<std::int64_t>(changed.time_since_epoch().count());
  const std::string path = font.string();
  // Each call continues from the last hash. The order is part of the key: changing it orphans the
  // existing cache files.
  std::uint64_t h = Fnv1a(&kFormatVersion, sizeof kFormatVersion);
  h = Fnv1a(atlas.data(), atlas.size(), h);
  h = Fnv1a(path.data(), path.size(), h);
  h = Fnv1a(&size, sizeof size, h);
  h = Fnv1a(&ticks, sizeof ticks, h);
  return cacheDir / (std::string(atlas) + "-" + Hex(h) + ".atlas");
}

AtlasImages PrepareAtlases(const AtlasSources& sources) {
  AtlasImages out;
  // Prebuilt files win over everything else: with this folder set, font paths and the cache folder
  // are not consulted here.
  if (!sources.prebuiltDir.empty()) {
    PrebuiltAtlas(sources.prebuiltDir, kEmojiAtlas, out.emojis, out.emojiLevels, out.notes,
                  DecodeEmojis);
    PrebuiltAtlas(sources.prebuiltDir, kGlyphAtlas, out.glyphs, out.glyphLevels, out.notes,
                  DecodeGlyphs);
    return out;
  }
  // Resolved here because the cache key needs the font's real path even when no path was given.
  const std::string emojiFont =
      sources.emojiFontPath.empty() ? FindFontFile(kEmojiFontFile) : sources.emojiFontPath;
  const std::string textFont =
      sources.textFontPath.empty() ? FindFontFile(kTextFontFile) : sources.textFontPath;
  // Without a font there is nothing to key a cache file by, so the cache is left out.
  const fs::path emojiCache = emojiFont.empty() ? fs::path() : sources.cacheDir;
  const fs::path textCache = textFont.empty() ? fs::path() : sources.cacheDir;
  CachedAtlas(
      emojiCache, kEmojiAtlas, emojiFont, out.emojis, out.emojiLevels, out.notes,
      [&](EmojiAtlas& a, std::vector<TextureLevel>& levels) {
        // The name as given ("" looks again and says so when there is none).
        a.Build(sources.emojiFontPath.empty() ? emojiFont : sources.emojiFontPath, &out.notes);
        levels = SmallerLevels(a.Pixels().data(), a.Width(), a.Height(), 4);
        return a.FromFont();  // plain circles are not kept: the note must come every time
      },
      EncodeEmojis, DecodeEmojis);
  CachedAtlas(
      textCache, kGlyphAtlas, textFont, out.glyphs, out.glyphLevels, out.notes,
      [&](GlyphAtlas& a, std::vector<TextureLevel>& levels) {
        a.Build(sources.textFontPath.empty() ? textFont : sources.textFontPath, &out.notes);
        // A glyph atlas that is not ready may have no pixels to shrink.
        if (a.Ready()) levels = SmallerLevels(a.Pixels().data(), a.Width(), a.Height(), 1);
        return a.Ready();
      },
      EncodeGlyphs, DecodeGlyphs);
  return out;
}

std::string BakeAtlases(const AtlasSources& fonts, const fs::path& dir) {
  AtlasSources plain = fonts;
  // Both folders are cleared so that the images come from the fonts, not from an earlier bake or
  // cache.
  plain.cacheDir.clear();
  plain.prebuiltDir.clear();
  AtlasImages images = PrepareAtlases(plain);
  // Both atlases are checked before either is written, so a missing font leaves the folder
  // untouched.
  if (!images.emojis.FromFont()) return "no emoji font: " + JoinNotes(images.notes);
  if (!images.glyphs.Ready()) return "no text font: " + JoinNotes(images.notes);
  // The plain name without a hash, which is what PrebuiltAtlas looks for.
  const fs::path emoji = dir / (std::string(kEmojiAtlas) + ".atlas");
  if (std::string problem =
          WriteCacheFile(emoji, kEmojiAtlas, EncodeEmojis(images.emojis, images.emojiLevels));
      !problem.empty()) {
    return emoji.string() + ": " + problem;
  }
  const fs::path glyphs = dir / (std::string(kGlyphAtlas) + ".atlas");
  if (std::string problem =
          WriteCacheFile(glyphs, kGlyphAtlas, EncodeGlyphs(images.glyphs, images.glyphLevels));
      !problem.empty()) {
    return glyphs.string() + ": " + problem;
  }
  return {};
}

// The task gets its own copy of the sources, so sources_ stays free for Take to fall back on. The
// async policy starts the work at once on another thread instead of deferring it to the first get.
AtlasWorker::AtlasWorker(AtlasSources sources, Preparer prepare) : sources_(std::move(sources)) {
  result_ = std::async(std::launch::async, std::move(prepare), sources_);
}

// Waits for a result nobody took, so the preparation does not outlive the worker.
AtlasWorker::~AtlasWorker() {
  if (result_.valid()) result_.wait();
}

// Blocks until the worker is done. The result can be taken once: get leaves the future invalid, so
// a later call prepares the atlases again on the calling thread.
AtlasImages AtlasWorker::Take() {
  if (result_.valid()) {
    try {
      // Rethrows whatever the preparer threw, which the handlers log before the fallback runs.
      return result_.get();
    } catch (const std::exception& e) {
      Log::Write(std::string("RENDER: the atlases could not be prepared beside the window (") +
                 e.what() + "); they are built from the fonts now");
    } catch (...) {
      Log::Write(
          "RENDER: the atlases could not be prepared beside the window (an unknown error); they "
          "are built from the fonts now");
    }
  }
  // The second attempt goes without the cache, which may have been what failed; a prebuilt folder,
  // if set, is still used.
  AtlasSources plain = sources_;
  plain.cacheDir.clear();
  return PrepareAtlases(plain);
}

}  // namespace prank
