// Shared value types of the game (Vec2, Vec3, Rgba) and the maths every routine uses:
// clamped lerp, smoothstep and the shorter-way angle lerp, all in 32-bit floats.
#pragma once

#include <cmath>

namespace prank {

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;

  friend constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend constexpr Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend constexpr bool operator==(Vec2 a, Vec2 b) = default;
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;

  friend constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend constexpr Vec3 operator-(Vec3 a) { return {-a.x, -a.y, -a.z}; }
  friend constexpr Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vec3 operator*(float s, Vec3 a) { return {a.x * s, a.y * s, a.z * s}; }
  friend constexpr Vec3 operator/(Vec3 a, float s) { return {a.x / s, a.y / s, a.z / s}; }
  friend constexpr bool operator==(Vec3 a, Vec3 b) = default;
};

struct Rgba {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  friend constexpr bool operator==(Rgba a, Rgba b) = default;
};

inline constexpr float kPi = 3.1415927f;
inline constexpr float kDegToRad = 0.017453292f;

inline float Clamp01(float r) {
  return r < 0.0f ? 0.0f : (r > 1.0f ? 1.0f : r);
}

// a + (b - a) * r with r clamped to [0, 1].
inline float Lerp(float a, float b, float r) {
  return a + (b - a) * Clamp01(r);
}
inline Vec3 Lerp(Vec3 a, Vec3 b, float r) {
  const float c = Clamp01(r);
  return {a.x + (b.x - a.x) * c, a.y + (b.y - a.y) * c, a.z + (b.z - a.z) * c};
}

// 3x^2 - 2x^3 with x clamped to [0, 1].
inline float SmoothStep01(float x) {
  const float c = Clamp01(x);
  return c * c * (3.0f - 2.0f * c);
}

// Turns from a towards b the shorter way; the result may leave [0, 360).
inline float LerpAngle(float a, float b, float r) {
  float d = b - a;
  d = d - std::floor(d / 360.0f) * 360.0f;
  if (d < 0.0f) d = 0.0f;
  if (d > 360.0f) d = 360.0f;
  if (d > 180.0f) d -= 360.0f;
  return a + d * Clamp01(r);
}

inline float Dot(Vec3 a, Vec3 b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline float Length(Vec3 v) {
  return std::sqrt(Dot(v, v));
}
inline float SqrLength(Vec3 v) {
  return Dot(v, v);
}
inline float Distance(Vec3 a, Vec3 b) {
  return Length(a - b);
}
inline float Length(Vec2 v) {
  return std::sqrt(v.x * v.x + v.y * v.y);
}

// Unit vector; a vector of length 0.00001 or less becomes (0, 0, 0).
inline Vec3 Normalized(Vec3 v) {
  const float len = Length(v);
  return len > 0.00001f ? v / len : Vec3{};
}

// Unsigned angle in degrees between two directions, 0 when either is (0, 0, 0).
inline float AngleBetween(Vec3 from, Vec3 to) {
  const float denom = std::sqrt(SqrLength(from) * SqrLength(to));
  if (denom < 1e-15f) return 0.0f;
  float c = Dot(from, to) / denom;
  c = c < -1.0f ? -1.0f : (c > 1.0f ? 1.0f : c);
  return std::acos(c) * 57.29578f;
}

}  // namespace prank
