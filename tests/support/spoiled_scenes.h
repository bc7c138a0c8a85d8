// Spoiled copies of the shipped scenes for the `prankster check` suites: each copy with one
// shipped text replaced, expected refused with the file, the object and the field named.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <regex>
#include <sstream>
#include <string>

#include "platform/scenefile/scene_check.h"
#include "support/shipped_level.h"
#include "support/temp_dir.h"

namespace prank::test {

// A spoiled copy of a shipped file: the first match of pattern replaced, and what the check says.
struct Spoil {
  const char* what;
  const char* file;     // under the scene folder
  const char* pattern;  // the text of the shipped file to spoil
  const char* spoiled;
  const char* expected;         // part of the check's line
  const char* later = nullptr;  // a part further on in that line (past a path the check names)
};

// Each spoil on a fresh copy of the shipped scenes: the check refuses it, saying where and why.
inline void ExpectEachRefused(std::initializer_list<Spoil> cases) {
  for (const Spoil& c : cases) {
    TempDir dir;
    std::filesystem::copy(ShippedScenes(), dir.Path(), std::filesystem::copy_options::recursive);
    const std::string text = ReadText(dir.Path() / c.file);
    const std::string spoiled = std::regex_replace(text, std::regex(c.pattern), c.spoiled,
                                                   std::regex_constants::format_first_only);
    ASSERT_NE(spoiled, text) << c.what << ": the shipped " << c.file << " has the spoiled text";
    WriteText(dir.Path() / c.file, spoiled);
    std::ostringstream out;
    EXPECT_EQ(RunCheck(dir.Path(), out), 1) << c.what << ": refused";
    const std::string said = out.str();
    const std::size_t at = said.find(c.expected);
    EXPECT_NE(at, std::string::npos) << c.what << ": the check says where and why:\n" << said;
    if (c.later && at != std::string::npos) {
      const std::string line = said.substr(at, said.find('\n', at) - at);
      EXPECT_NE(line.find(c.later), std::string::npos)
          << c.what << ": the line goes on with \"" << c.later << "\":\n"
          << said;
    }
  }
}

}  // namespace prank::test
