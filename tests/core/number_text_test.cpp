/*
 * Checks the number writer and its readers from both directions. Fixed tables pin the exact text
 * of chosen floats and doubles and the grammar the readers accept. Two seeded random runs then
 * cover what tables cannot: one compares the float text with std::to_chars, the other sends floats
 * and doubles through text and back.
 */
#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace prank {
namespace {

TEST(NumberTextTest, ShortestTextOfFloats) {
  struct Case {
    float value;
    const char* text;
  };
  // The plain form wins unless the exponent form is strictly shorter: 0.0001 takes six characters
  // against five for 1e-04, while 0.001 ties with 1e-03 and stays plain. Digits stop as soon as
  // the value is unambiguous, so the smallest denormal, about 1.4e-45, needs just one.
  const Case cases[] = {
      {0.0f, "0"},
      {-0.0f, "-0"},
      {0.1f, "0.1"},
      {-2.5f, "-2.5"},
      {1.0f / 3.0f, "0.33333334"},
      {195.0f, "195"},
      {90.0f, "90"},  // not "9e+01": the form without an exponent when it is no longer
      {1200.0f, "1200"},
      {1e5f, "1e+05"},  // shorter than "100000"
      {0.0001f, "1e-04"},
      {0.001f, "0.001"},
      {1e20f, "1e+20"},
      {2.5e-7f, "2.5e-07"},
      {16777216.0f, "16777216"},
      {std::numeric_limits<float>::max(), "3.4028235e+38"},
      {std::numeric_limits<float>::denorm_min(), "1e-45"},
      {std::nextafter(1.0f, 2.0f), "1.0000001"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortestText(c.value), c.text) << "the shortest text of " << c.text;
  }
  // These three can be written but not read back: the parse table below refuses "inf" and "nan".
  EXPECT_EQ(ShortestText(std::numeric_limits<float>::infinity()), "inf") << "infinity";
  EXPECT_EQ(ShortestText(-std::numeric_limits<float>::infinity()), "-inf") << "-infinity";
  EXPECT_EQ(ShortestText(std::numeric_limits<float>::quiet_NaN()), "nan") << "not a number";
}

TEST(NumberTextTest, ShortestTextOfDoubles) {
  struct Case {
    double value;
    const char* text;
  };
  // The float 0.1f widened to double must show its own digits, not "0.1", because the shortest
  // text depends on the type's precision.
  const Case cases[] = {
      {0.1, "0.1"},      {1.0 / 60.0, "0.016666666666666666"},
      {12.35, "12.35"},  {0.1 + 0.2, "0.30000000000000004"},
      {1e300, "1e+300"}, {static_cast<double>(0.1f), "0.10000000149011612"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortestText(c.value), c.text) << "the shortest text of " << c.text;
  }
}

// The desktop library's shortest to_chars writes the same text (the browser's has none, which is
// why the game writes its own): scene documents and recordings read the same from both builds.
TEST(NumberTextTest, ShortestTextIsWhatToCharsWrites) {
  std::mt19937 random(11);
  std::uniform_int_distribution<std::uint32_t> bits;
  int differ = 0;
  std::string first;
  for (int i = 0; i < 20000; ++i) {
    float v = 0.0f;
    // Random bit patterns spread the values over all exponents, where random decimals would
    // cluster in size. Patterns for infinity and NaN are skipped. The short decimals run from -100
    // to 100 in hundredths: a remainder of 12345 becomes 2345, then 23.45.
    const std::uint32_t b = bits(random);
    std::memcpy(&v, &b, sizeof v);
    if (!std::isfinite(v)) continue;
    // Every fifth value a short decimal, the kind a scene file holds.
    if (i % 5 == 0) v = static_cast<float>(static_cast<int>(b % 20001) - 10000) / 100.0f;
    char buf[64];
    const auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    ASSERT_EQ(ec, std::errc()) << "to_chars of value " << i;
    // differ++ runs only when the texts disagree, so it counts every mismatch while the block
    // keeps just the first for the message.
    if (ShortestText(v) != std::string(buf, end) && differ++ == 0) {
      first = ShortestText(v) + " against " + std::string(buf, end);
    }
  }
  EXPECT_EQ(differ, 0) << "texts unlike to_chars's, the first: " << first;
}

// Every text goes back to the very same bits, over many values of every size.
TEST(NumberTextTest, TextReadsBackAsTheSameBits) {
  std::mt19937 random(7);
  int failures = 0;
  // Stops early after about five failures, so that a broken writer does not flood the log.
  for (int i = 0; i < 20000 && failures < 5; ++i) {
    const std::uint32_t bits = static_cast<std::uint32_t>(random());
    float f;
    std::memcpy(&f, &bits, sizeof f);
    if (!std::isfinite(f)) continue;
    float back = 0.0f;
    const std::string text = ShortestText(f);
    // The bytes are compared because == would accept 0 for -0 and lose the sign unnoticed.
    if (!ParseFloat(text, back) || std::memcmp(&back, &f, sizeof f) != 0) {
      ADD_FAILURE() << "float bits " << bits << " wrote \"" << text << "\", read back " << back;
      ++failures;
    }
    // The factor fills digits beyond a float's precision, so the double writer is tried on more
    // than widened floats.
    const double d = static_cast<double>(f) * 1.000000123456789;
    double backD = 0.0;
    const std::string textD = ShortestText(d);
    if (!ParseDouble(textD, backD) || backD != d) {
      ADD_FAILURE() << "double " << d << " wrote \"" << textD << "\", read back " << backD;
      ++failures;
    }
  }
}

TEST(NumberTextTest, ParseTakesOnlyAWholePlainNumber) {
  struct Case {
    const char* text;
    bool ok;
    float value;
  };
  // At least one digit must stand beside the point and after an "e". Too small a number is
  // accepted as zero, but too large a one is refused.
  const Case cases[] = {
      {"12", true, 12.0f},
      {"-0.5", true, -0.5f},
      {".5", true, 0.5f},
      {"5.", true, 5.0f},
      {"1e3", true, 1000.0f},
      {"1E-2", true, 0.01f},
      {"2.5e+07", true, 2.5e7f},
      {"1e-50", true, 0.0f},  // below the smallest float: zero, as the
                              // readers before did
      {"", false, 0.0f},
      {"-", false, 0.0f},
      {".", false, 0.0f},
      {"+1", false, 0.0f},
      {" 1", false, 0.0f},
      {"1 ", false, 0.0f},
      {"1x", false, 0.0f},
      {"0x10", false, 0.0f},
      {"1e", false, 0.0f},
      {"1e+", false, 0.0f},
      {"e5", false, 0.0f},
      {"inf", false, 0.0f},
      {"nan", false, 0.0f},
      {"1e39", false, 0.0f},  // past the largest float
      {"1,5", false, 0.0f},
  };
  for (const Case& c : cases) {
    // No case holds -99, so finding it afterwards proves that a refused text left the output
    // untouched.
    float out = -99.0f;
    EXPECT_EQ(ParseFloat(c.text, out), c.ok) << "\"" << c.text << "\"";
    EXPECT_EQ(out, c.ok ? c.value : -99.0f) << "\"" << c.text << "\" read as";
  }
  double d = -99.0;
  EXPECT_TRUE(ParseDouble("1e39", d)) << "1e39 fits a double";
  EXPECT_EQ(d, 1e39) << "1e39 as a double";
  EXPECT_FALSE(ParseDouble("1e309", d)) << "1e309 is past the largest double";
}

}  // namespace
}  // namespace prank
