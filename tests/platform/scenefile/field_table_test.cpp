// The field tables: a field's default read off a fresh instance for every kind, the Markdown the
// tables make, and writing them between a file's marker lines (and checking that they are there).
#include "platform/scenefile/field_table.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "sample_behaviours.h"
#include "support/temp_dir.h"

namespace prank::test {
namespace {

// Defaults of every kind that are not a zero, so that reading the wrong member or dropping a
// digit shows.
class Defaults : public Behaviour {
 public:
  PRANK_BEHAVIOUR(Defaults)
  static void Describe(TypeBuilder<Defaults>& t) {
    // The order of these calls is the order of the table's rows, and the number of them must match
    // the cases in the test of the defaults. The quotes in the description of "name" and the | in
    // that of "times" are there to meet the Markdown writer.
    t.Field("on", &Defaults::on, "a bool")
        .Field("count", &Defaults::count, "an int")
        .Field("speed", &Defaults::speed, "a float")
        .Field("tiny", &Defaults::tiny, "a small float")
        .Field("wide", &Defaults::wide, "a float of two digits")
        .Field("huge", &Defaults::huge, "a float past a plain number's reach")
        .Field("name", &Defaults::name, "a text, \"quoted\"")
        .Field("v2", &Defaults::v2, "a Vec2")
        .Field("up", &Defaults::up, "a Vec3")
        .Field("tint", &Defaults::tint, "an Rgba")
        .Field("mask", &Defaults::mask, "a layer set")
        .Field("target", &Defaults::target, "an object")
        .Field("probe", &Defaults::probe, "a behaviour")
        .Field("clip", &Defaults::clip, "a clip")
        .Field("picture", &Defaults::picture, "a picture")
        .Field("times", &Defaults::times, "seconds a | b")
        .Field("targets", &Defaults::targets, "objects")
        .Field("lines", &Defaults::lines, "texts");
  }

  bool on = true;
  std::int32_t count = -3;
  float speed = 0.25f;
  float tiny = 1e-4f;
  float wide = 90.0f;
  // Written plainly this value needs 21 digits, so the shortest form is 1e+20.
  float huge = 1e20f;
  std::string name = "Lamp \"big\"";
  Vec2 v2{1.5f, -2.0f};
  Vec3 up{0.0f, 1.0f, 0.0f};
  Rgba tint{1.0f, 0.5f, 0.0f, 0.75f};
  // Layer 3 is bit 3 of the mask, so the table shows 1 << 3 = 8, not the layer number.
  LayerSet mask = LayerSet::Of(3);
  // An unset reference is written as null, while the picture without a name further down is
  // written as an empty text.
  Ref<SceneObject> target;
  Ref<Probe> probe;
  SoundClip clip{"ding"};
  SpritePicture picture;
  std::vector<float> times{1.0f, 2.5f};
  std::vector<Ref<SceneObject>> targets;
  std::vector<std::string> lines{"a", "b"};
};

// A class without fields. Its name sorts before Defaults although the test registers it second.
class Bare : public Behaviour {
 public:
  PRANK_BEHAVIOUR(Bare)
  static void Describe(TypeBuilder<Bare>& /*t*/) {}
};

TEST(FieldTables, TheDefaultIsTheFreshInstancesValueAsAFileWritesIt) {
  // Kinds are the names a reader sees: a reference to a component adds its class in brackets, and
  // a list puts "list of" before the kind of its elements. Values are in the JSON form of a scene
  // file, so texts keep their quotes and escapes.
  const struct {
    const char* field;
    const char* kind;
    const char* value;
  } cases[] = {
      {"on", "Bool", "true"},
      {"count", "Int", "-3"},
      {"speed", "Float", "0.25"},
      {"tiny", "Float", "1e-04"},  // the shorter form, as to_chars writes it
      {"wide", "Float", "90"},
      {"huge", "Float", "1e+20"},
      {"name", "String", R"("Lamp \"big\"")"},
      {"v2", "Vec2", "[1.5, -2]"},
      {"up", "Vec3", "[0, 1, 0]"},
      {"tint", "Rgba", "[1, 0.5, 0, 0.75]"},
      {"mask", "Layers", "8"},
      {"target", "Object", "null"},
      {"probe", "Component (Probe)", "null"},
      {"clip", "Clip", "\"ding\""},
      {"picture", "Sprite", "\"\""},
      {"times", "list of Float", "[1, 2.5]"},
      {"targets", "list of Object", "[]"},
      {"lines", "list of String", R"(["a", "b"])"},
  };
  const TypeInfo& type = Defaults::StaticType();
  // Without this count a field added to Defaults but not to the cases would go untested. It also
  // stops the test before the loop if the two have drifted apart.
  ASSERT_EQ(type.fields.size(), std::size(cases)) << "a case for every field";
  for (const auto& c : cases) {
    const FieldInfo* f = type.FindField(c.field);
    ASSERT_NE(f, nullptr) << c.field;
    EXPECT_EQ(FieldKindText(*f), c.kind) << c.field;
    EXPECT_EQ(FieldDefaultText(type, *f), c.value) << c.field;
  }
}

TEST(FieldTables, EveryClassIsAHeadingWithItsFieldsInOrder) {
  TypeRegistry registry;
  registry.Add(Defaults::StaticType());
  // Added after Defaults on purpose: finding Bare first in the text shows that the output is
  // sorted by name and does not follow registration.
  registry.Add(Bare::StaticType());
  const std::string md = FieldTablesMarkdown(registry);
  // The search text begins with a line break, so the heading must stand at the start of a line
  // with a blank or finished line before it.
  const std::size_t bare = md.find("\n### Bare\n\nNo fields.\n");
  const std::size_t defaults = md.find("\n### Defaults\n\n| field | kind | default | meaning |\n");
  ASSERT_NE(bare, std::string::npos) << "a class without fields says so:\n" << md;
  ASSERT_NE(defaults, std::string::npos) << "a class with fields has a table:\n" << md;
  EXPECT_LT(bare, defaults) << "the classes in name order";
  EXPECT_NE(md.find("| `on` | Bool | `true` | a bool |\n"), std::string::npos)
      << "a row: name, kind, default, meaning\n"
      << md;
  // The C++ literal \\| is a backslash and a bar in the Markdown. A bare bar would end the cell
  // and push the rest of the description into a fifth column.
  EXPECT_NE(md.find("| `times` | list of Float | `[1, 2.5]` | seconds a \\| b |\n"),
            std::string::npos)
      << "a | in a description stays inside its cell\n"
      << md;
  EXPECT_LT(md.find("`count`"), md.find("`speed`")) << "fields in declaration order";
  // find gives npos, which is larger than any size, when the text is absent, so being below the
  // size means it was found.
  EXPECT_LT(md.find("`lines`"), md.size()) << "down to the last field";
}

TEST(FieldTables, TheTablesGoBetweenTheMarkerLinesAndNowhereElse) {
  const std::string begin(kFieldTablesBegin), end(kFieldTablesEnd);
  const std::string text = "# Doc\n\nbefore\n" + begin + "\nold tables\n" + end + "\nafter\n";
  std::string error;
  const std::optional<std::string> out = WithFieldTables(text, "\n### New\n", error);
  ASSERT_TRUE(out) << error;
  // The tables bring their own leading line break, and one more is added before the closing
  // marker. That makes one blank line on each side of the heading block.
  EXPECT_EQ(*out, "# Doc\n\nbefore\n" + begin + "\n\n### New\n\n" + end + "\nafter\n")
      << "the old tables replaced, the rest kept";
  // Feeds the result back in. The added blank line lies between the markers and is replaced with
  // the rest, so repeated runs do not pile up blank lines.
  const std::optional<std::string> again = WithFieldTables(*out, "\n### New\n", error);
  ASSERT_TRUE(again) << error;
  EXPECT_EQ(*again, *out) << "writing the same tables again changes nothing";

  // Each text breaks one rule about the markers, and the last column is the part of the message
  // that tells which marker was not found. A closing marker above the opening one counts as no
  // closing marker, and a marker must fill its line to count.
  const struct {
    const char* what;
    std::string text;
    const char* error;
  } bad[] = {
      {"no opening line", "a\n" + end + "\n", "opens the field tables"},
      {"no closing line", "a\n" + begin + "\nb\n", "closes the field tables"},
      {"closing before opening", end + "\n" + begin + "\n", "closes the field tables"},
      {"the marker inside a line", "x " + begin + "\n" + end + "\n", "opens the field tables"},
  };
  for (const auto& c : bad) {
    error.clear();
    EXPECT_FALSE(WithFieldTables(c.text, "T", error)) << c.what;
    EXPECT_NE(error.find(c.error), std::string::npos) << c.what << ": " << error;
  }
}

// Reads in binary so that the comparison is byte for byte, line endings included. A file that
// cannot be opened gives an empty text.
std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The bool argument chooses the mode: true only checks, false writes. The exit code is 0 when the
// tables are or become current, 1 when the check finds them stale, and 2 when the document is
// missing or has no markers. The steps build on each other, since the check that passes needs the
// write before it.
TEST(FieldTables, TheCommandWritesTheTablesAndItsCheckFindsThemStale) {
  TypeRegistry registry;
  registry.Add(Defaults::StaticType());
  const TempDir dir;
  const std::filesystem::path doc = dir.Path() / "doc.md";
  const std::string stale =
      "top\n" + std::string(kFieldTablesBegin) + "\nstale\n" + std::string(kFieldTablesEnd) + "\n";
  { std::ofstream(doc, std::ios::binary) << stale; }
  std::ostringstream out, err;
  EXPECT_EQ(RunFieldTables(registry, doc, true, out, err), 1) << "the check finds stale tables";
  EXPECT_NE(out.str().find("doc.md: the field tables are out of date"), std::string::npos)
      << out.str();
  EXPECT_EQ(ReadAll(doc), stale) << "the check writes nothing";

  EXPECT_EQ(RunFieldTables(registry, doc, false, out, err), 0) << err.str();
  EXPECT_NE(ReadAll(doc).find("### Defaults"), std::string::npos) << "the tables are written";
  // rfind with position 0 can only match at the very start, so this tests that the file begins
  // with the line above the marker.
  EXPECT_EQ(ReadAll(doc).rfind("top\n", 0), 0u) << "the text around them is kept";
  EXPECT_EQ(RunFieldTables(registry, doc, true, out, err), 0) << "now the check passes";

  // A fresh stream, so that the message looked for can only come from this call.
  std::ostringstream missingErr;
  EXPECT_EQ(RunFieldTables(registry, dir.Path() / "none.md", false, out, missingErr), 2)
      << "a missing file";
  EXPECT_NE(missingErr.str().find("none.md"), std::string::npos) << missingErr.str();
  { std::ofstream(doc, std::ios::binary) << "no markers\n"; }
  std::ostringstream markerErr;
  EXPECT_EQ(RunFieldTables(registry, doc, false, out, markerErr), 2) << "a file without markers";
  EXPECT_NE(markerErr.str().find("opens the field tables"), std::string::npos) << markerErr.str();
  EXPECT_EQ(ReadAll(doc), "no markers\n") << "and it is left as it was";
}

}  // namespace
}  // namespace prank::test
