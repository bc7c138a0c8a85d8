#include "platform/scenefile/prefab_parameters.h"

namespace prank::scenefile {

namespace {

std::string Names(const ParameterValues& values) {
  std::string names;
  for (const auto& [name, value] : values) names += (names.empty() ? "" : ", ") + name;
  return names.empty() ? "none" : names;
}

std::string Substitute(const std::string& text, const ParameterValues& values, const Where& w) {
  std::string out;
  std::size_t from = 0;
  for (std::size_t at = text.find("${"); at != std::string::npos; at = text.find("${", from)) {
    const std::size_t end = text.find('}', at);
    if (end == std::string::npos) break;
    const std::string name = text.substr(at + 2, end - at - 2);
    out += text.substr(from, at - from);
    if (auto it = values.find(name); it != values.end()) {
      out += it->second;
    } else {
      w.Fail("\"${" + name + "}\" names no parameter of the prefab (it has: " + Names(values) +
             ")");
      out += text.substr(at, end + 1 - at);
    }
    from = end + 1;
  }
  return out + text.substr(from);
}

Json Walk(const Json& v, const ParameterValues& values, const Where& w) {
  if (v.is_string()) return Substitute(v.get_ref<const std::string&>(), values, w);
  Json copy = v;
  if (v.is_object()) {
    for (auto& item : copy.items()) item.value() = Walk(item.value(), values, w.Field(item.key()));
  } else if (v.is_array()) {
    for (std::size_t i = 0; i < copy.size(); ++i) copy[i] = Walk(copy[i], values, w.Index(i));
  }
  return copy;
}

}  // namespace

std::optional<ParameterValues> ReadParameters(const Json* declared, const Where& declaredAt,
                                              const Json* given, const Where& givenAt,
                                              const std::string& prefabName) {
  ParameterValues values;
  ParameterValues needed;
  bool sound = true;
  if (declared && !declared->is_object()) {
    declaredAt.Fail("expects an object of parameter names, got " + Describe(*declared));
    return std::nullopt;
  }
  if (declared) {
    for (const auto& item : declared->items()) {
      if (item.value().is_string()) {
        values[item.key()] = item.value().get<std::string>();
      } else if (item.value().is_null()) {
        needed[item.key()] = "";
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
        sound = false;
      } else if (needed.erase(item.key()); !item.value().is_string()) {
        at.Fail("expects a text, got " + Describe(item.value()));
        sound = false;
      } else {
        values[item.key()] = item.value().get<std::string>();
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

Json SubstituteParameters(const Json& object, const ParameterValues& values, const Where& w) {
  return Walk(object, values, w);
}

}  // namespace prank::scenefile
