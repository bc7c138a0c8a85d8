// Prefab parameters: a prefab names the texts an instance fills in ("parameters" in both files),
// and every "${name}" in the prefab's strings reads the instance's value.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/scenefile/value_reader.h"

namespace prank::scenefile {

using ParameterValues = std::map<std::string, std::string, std::less<>>;

// The values for one instance: what it gives, else the prefab's default. A declared parameter
// is a default text, or null for one every instance must give. Nothing when a value is missing,
// not text, or names no parameter of the prefab (each problem reported at its place).
std::optional<ParameterValues> ReadParameters(const Json* declared, const Where& declaredAt,
                                              const Json* given, const Where& givenAt,
                                              const std::string& prefabName);

// A copy of the prefab's object with each "${name}" in its strings replaced; a name the prefab
// does not declare is reported at its place and left as written.
Json SubstituteParameters(const Json& object, const ParameterValues& values, const Where& w);

}  // namespace prank::scenefile
