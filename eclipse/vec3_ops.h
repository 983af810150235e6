// Plain vector arithmetic for the shadow geometry, written out component by
// component so that every operation is the one the formulas name.
#pragma once

#include <cmath>

#include "astro/astro.h"

namespace umbrax::vec {

inline Vec3 make(double x, double y, double z) {
  Vec3 v;
  v.x = x;
  v.y = y;
  v.z = z;
  return v;
}
inline Vec3 add(const Vec3& a, const Vec3& b) {
  return make(a.x + b.x, a.y + b.y, a.z + b.z);
}
inline Vec3 sub(const Vec3& a, const Vec3& b) {
  return make(a.x - b.x, a.y - b.y, a.z - b.z);
}
inline Vec3 scale(const Vec3& a, double s) {
  return make(a.x * s, a.y * s, a.z * s);
}
inline Vec3 divide(const Vec3& a, double s) {
  return make(a.x / s, a.y / s, a.z / s);
}
inline double dot(const Vec3& a, const Vec3& b) {
  return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(const Vec3& a, const Vec3& b) {
  return make(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline double length(const Vec3& a) {
  return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
}

// Takes a cosine computed in floating point; returns it clamped to [-1, 1].
inline double clampCosine(double c) {
  if (c > 1.0) return 1.0;
  if (c < -1.0) return -1.0;
  return c;
}

}  // namespace umbrax::vec
