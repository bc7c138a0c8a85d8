/*
 * Works out the parameter values of one prefab instance and writes them into a copy of the
 * prefab's object. ReadParameters merges the instance's values over the prefab's defaults, then
 * SubstituteParameters walks the copy and replaces each "${name}" in its strings. It returns the
 * texts that took an instance's value, which GivenTexts can tie to a place in the scene. Whoever
 * later reads such a text asks Of where its problems belong. These links go by node address, so
 * the filled copy must stay in place while they are in use.
 */
#include "platform/scenefile/prefab_parameters.h"

#include <algorithm>

namespace prank::scenefile {

namespace {

std::string Names(const ParameterValues& values) {
  std::string names;
  for (const auto& [name, value] : values) names += (names.empty() ? "" : ", ") + name;
  return names.empty() ? "none" : names;
}

// The text with every "${name}" read from values; the names of the given values it took are
// appended to given.
std::string Substitute(const std::string& text, const ParameterValues& values, const Where& w,
                       std::vector<std::string>& given) {
  std::string out;
  std::size_t from = 0;
  // from marks the end of what is already copied. With side as "left", "${side}_door" becomes
  // "left_door". The search goes on in the original text, so a "${" inside an inserted value is
  // not expanded.
  for (std::size_t at = text.find("${"); at != std::string::npos; at = text.find("${", from)) {
    const std::size_t end = text.find('}', at);
    // An opening without a closing brace ends the search, and the return below copies the rest as
    // written.
    if (end == std::string::npos) break;
    const std::string name = text.substr(at + 2, end - at - 2);
    out += text.substr(from, at - from);
    if (auto it = values.find(name); it != values.end()) {
      out += it->second.text;
      if (it->second.given && std::find(given.begin(), given.end(), name) == given.end())
        given.push_back(name);
    } else {
      w.Fail("\"${" + name + "}\" names no parameter of the prefab (it has: " + Names(values) +
             ")");
      out += text.substr(at, end + 1 - at);
    }
    from = end + 1;
  }
  return out + text.substr(from);
}

// Only string values are filled in, at any depth; the keys of objects stay as written.
void Walk(Json& v, const ParameterValues& values, const Where& w, std::vector<FilledText>& filled) {
  if (v.is_string()) {
    std::vector<std::string> given;
    v = Substitute(v.get_ref<const std::string&>(), values, w, given);
    // &v is the node inside the object being filled, so copying that object or resizing a list in
    // it afterwards would leave this pointer without its text.
    if (!given.empty()) filled.push_back({&v, std::move(given)});
  } else if (v.is_object()) {
    for (auto& item : v.items()) Walk(item.value(), values, w.Field(item.key()), filled);
  } else if (v.is_array()) {
    for (std::size_t i = 0; i < v.size(); ++i) Walk(v[i], values, w.Index(i), filled);
  }
}

}  // namespace

std::optional<ParameterValues> ReadParameters(const Json* declared, const Where& declaredAt,
                                              const Json* given, const Where& givenAt,
                                              const std::string& prefabName) {
  ParameterValues values;
  // Parameters declared null wait in needed until the instance gives them; values holds the
  // defaults, then the given texts. With side declared "left" and target null, an instance giving
  // only side "right" gets target reported as missing.
  ParameterValues needed;
  // Problems with single parameters clear this flag instead of returning, so one load reports them
  // all.
  bool sound = true;
  if (declared && !declared->is_object()) {
    declaredAt.Fail("expects an object of parameter names, got " + Describe(*declared));
    return std::nullopt;
  }
  if (declared) {
    for (const auto& item : declared->items()) {
      if (item.value().is_string()) {
        values[item.key()] = {item.value().get<std::string>(), false};
      } else if (item.value().is_null()) {
        needed[item.key()] = {};
      } else {
        const std::string why = "expects a default text or null (every instance gives it), got ";
        declaredAt.Field(item.key()).Fail(why + Describe(item.value()));
        sound = false;
      }
    }
  }
  if (given && !given->is_object()) {
    givenAt.Fail("expects an object of parameter values, got " + Describe(*given));
    return std::nullopt;
  }
  if (given) {
    for (const auto& item : given->items()) {
      const Where at = givenAt.Field(item.key());
      if (!values.count(item.key()) && !needed.count(item.key())) {
        ParameterValues all = values;
        all.insert(needed.begin(), needed.end());
        at.Fail("prefab \"" + prefabName + "\" has no parameter \"" + item.key() +
                "\" (it has: " + Names(all) + ")");
        // The name leaves needed before its type is checked, so a parameter given as a number is
        // reported as not a text but not as missing as well.
        sound = false;
      } else if (needed.erase(item.key()); !item.value().is_string()) {
        at.Fail("expects a text, got " + Describe(item.value()));
        sound = false;
      } else {
        values[item.key()] = {item.value().get<std::string>(), true};
      }
    }
  }
  for (const auto& [name, unused] : needed) {
    givenAt.Field(name).Fail("missing: prefab \"" + prefabName + "\" needs it from every instance");
    sound = false;
  }
  if (!sound) return std::nullopt;
  return values;
}

std::vector<FilledText> SubstituteParameters(Json& object, const ParameterValues& values,
                                             const Where& w) {
  std::vector<FilledText> filled;
  Walk(object, values, w, filled);
  return filled;
}

Where& GivenTexts::AddPlace(Where place) {
  // Each place has its own allocation, so the returned reference and the pointers kept by Add stay
  // valid when the vector grows.
  places_.push_back(std::make_unique<Where>(std::move(place)));
  return *places_.back();
}

Where GivenTexts::Of(const Json& v, const Where& w) const {
  // The lookup goes by the node's address, not its content: an equal text elsewhere, or a copy of
  // this one, keeps w unchanged.
  const auto it = texts_.find(&v);
  if (it == texts_.end()) return w;
  Where sent = w;
  sent.givenAt = it->second;
  return sent;
}

}  // namespace prank::scenefile
