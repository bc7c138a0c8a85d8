#include "core/number_text.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <type_traits>

namespace prank {

namespace {

// The decimal form the readers accept: -?(digits)(.digits?)?([eE][+-]?digits)? with at least one
// digit before the exponent.
bool PlainDecimal(std::string_view t) {
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  std::size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
    std::size_t exponent = 0;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++exponent;
    if (exponent == 0) return false;
  }
  return i == t.size();
}

template <typename T>
T Read(const char* text, char** end) {
  if constexpr (std::is_same_v<T, float>) {
    return std::strtof(text, end);
  } else {
    return std::strtod(text, end);
  }
}

template <typename T>
bool Parse(std::string_view text, T& out) {
  if (text.size() > 400 || !PlainDecimal(text)) return false;
  const std::string copy(text);  // strto* needs the terminating zero
  char* end = nullptr;
  errno = 0;
  const T v = Read<T>(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || !std::isfinite(v)) return false;
  // ERANGE also marks an underflow to a denormal or zero, which is a sound value; only an
  // overflow (not finite, above) is refused.
  out = v;
  return true;
}

template <typename T>
std::string Shortest(T v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
  // The fewest significant digits that read back as the same value; max_digits10 always does.
  char scientific[48];
  int digits = 1;
  for (; digits < std::numeric_limits<T>::max_digits10; ++digits) {
    std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(v));
    T back{};
    if (Parse(scientific, back) && back == v && std::signbit(back) == std::signbit(v)) break;
  }
  std::snprintf(scientific, sizeof scientific, "%.*e", digits - 1, static_cast<double>(v));
  // Those digits written out without an exponent ("90", "0.25"), when that is no longer than the
  // exponent form ("9e+01", "2.5e-01"): the choice a C++ library's shortest to_chars makes.
  const int exponent = std::atoi(std::strchr(scientific, 'e') + 1);
  char fixed[400];
  std::snprintf(fixed, sizeof fixed, "%.*f", std::max(0, digits - 1 - exponent),
                static_cast<double>(v));
  return std::strlen(fixed) <= std::strlen(scientific) ? fixed : scientific;
}

}  // namespace

std::string ShortestText(float v) {
  return Shortest(v);
}

std::string ShortestText(double v) {
  return Shortest(v);
}

bool ParseFloat(std::string_view text, float& out) {
  return Parse(text, out);
}

bool ParseDouble(std::string_view text, double& out) {
  return Parse(text, out);
}

}  // namespace prank
