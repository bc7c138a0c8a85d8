// Prefab parameters: a prefab names the texts an instance fills in ("parameters" in both files),
// and every "${name}" in the prefab's strings reads the instance's value.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/scenefile/value_reader.h"

namespace prank::scenefile {

struct ParameterValue {
  std::string text;
  bool given = false;  // written by the instance, not the prefab's default
};
using ParameterValues = std::map<std::string, ParameterValue, std::less<>>;

// The values for one instance: what it gives, else the prefab's default. A declared parameter
// is a default text, or null for one every instance must give. Nothing when a value is missing,
// not text, or names no parameter of the prefab (each problem reported at its place).
std::optional<ParameterValues> ReadParameters(const Json* declared, const Where& declaredAt,
                                              const Json* given, const Where& givenAt,
                                              const std::string& prefabName);

// A text of a filled prefab that took values its instance gave, and their names in text order.
struct FilledText {
  const Json* text = nullptr;
  std::vector<std::string> given;
};

// Replaces each "${name}" in the strings of object (a copy of the prefab's object) in place; a
// name the prefab does not declare is reported at its place and left as written. Returns the
// texts that took a value the instance gave.
std::vector<FilledText> SubstituteParameters(Json& object, const ParameterValues& values,
                                             const Where& w);

// The texts of the filled prefabs that took values their instances gave, each with the place in
// the scene that gave them: a problem with such a text is the scene's, and is reported there.
class GivenTexts {
 public:
  // A new place in a scene that gives values; it stays put until the scene is built, so its
  // object and field may be corrected once the instance's root is named.
  Where& AddPlace(Where place);
  // The problems of text (a node of a filled prefab) go to place (one that AddPlace made).
  void Add(const Json& text, const Where& place) { texts_[&text] = &place; }
  // w, sending its problems to the scene's place when v is one of the texts.
  Where Of(const Json& v, const Where& w) const;

 private:
  std::vector<std::unique_ptr<Where>> places_;
  std::unordered_map<const Json*, const Where*> texts_;
};

}  // namespace prank::scenefile
