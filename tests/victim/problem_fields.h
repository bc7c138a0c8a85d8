// Runs a behaviour's level-data check and lists the fields it complains about, in order; every
// complaint must also say why.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/behaviour.h"

namespace prank::test {

inline std::vector<std::string> ProblemFields(const Behaviour& b) {
  std::vector<FieldProblem> problems;
  b.Type().validate(b, problems);
  std::vector<std::string> fields;
  for (const FieldProblem& p : problems) {
    EXPECT_FALSE(p.reason.empty()) << p.field << ": every problem says why";
    fields.push_back(p.field);
  }
  return fields;
}

}  // namespace prank::test
