/*
 * Compares a part model with the values expected of it and returns each mismatch as a line of
 * text. CheckPartModel first looks at counts, extents and pinned points, then walks the faces
 * once. That walk gathers textures, palettes, used points and directed edges, and the sets and the
 * triangle count are compared at the end. A face with bad corners is reported and left out of the
 * later steps, so one defect may show up again as a loose point or a missing triangle.
 */
#include "tests/game/part_model_check.h"

#include <algorithm>
#include <sstream>

namespace {

// 64 bits, because a product of two 32-bit differences may not fit in 32: 50000 x 50000 is already
// 2.5 billion.
struct V {
  std::int64_t x, y, z;
};
V Sub(const CubPartPoint& a, const CubPartPoint& b) {
  return {std::int64_t{a.x} - b.x, std::int64_t{a.y} - b.y, std::int64_t{a.z} - b.z};
}
V Cross(V a, V b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// A zero cross product means that the three points lie on one line or coincide.
bool Zero(V v) { return v.x == 0 && v.y == 0 && v.z == 0; }

std::string Where(const char* name, std::size_t face) {
  std::ostringstream s;
  s << name << " face " << face << ": ";
  return s.str();
}

}  // namespace

// Both ends are included and overlaps merge: {3, 5} and {5, 6} give 3, 4, 5, 6.
std::set<std::int32_t> Spans(std::initializer_list<std::pair<std::int32_t, std::int32_t>> spans) {
  std::set<std::int32_t> out;
  for (const auto& [a, b] : spans)
    for (std::int32_t v = a; v <= b; ++v) out.insert(v);
  return out;
}

std::vector<std::string> CheckPartModel(const CubPartModel& model, const CubPartExpectation& want) {
  std::vector<std::string> bad;
  auto fail = [&](const std::string& s) { bad.push_back(std::string(want.name) + ": " + s); };
  const auto n = static_cast<std::int32_t>(model.points.size());
  if (n != want.points) fail("points " + std::to_string(n));
  if (static_cast<std::int32_t>(model.faces.size()) != want.faces)
    fail("faces " + std::to_string(model.faces.size()));
  // The extents start from point 0, so an empty table has to stop here.
  if (n == 0) return bad;

  const char* axes = "xyz";
  for (int a = 0; a < 3; ++a) {
    auto c = [a](const CubPartPoint& p) { return a == 0 ? p.x : a == 1 ? p.y : p.z; };
    std::int32_t lo = c(model.points[0]), hi = lo;
    for (const CubPartPoint& p : model.points) {
      lo = std::min(lo, c(p));
      hi = std::max(hi, c(p));
    }
    if (lo != want.extents[a][0] || hi != want.extents[a][1])
      fail(std::string("extent ") + axes[a] + " " + std::to_string(lo) + ".." + std::to_string(hi));
  }
  for (const CubPinnedPoint& pin : want.pinned) {
    if (pin.index >= n) {
      fail("no point " + std::to_string(pin.index));
      continue;
    }
    const CubPartPoint& p = model.points[static_cast<std::size_t>(pin.index)];
    if (p.x != pin.at.x || p.y != pin.at.y || p.z != pin.at.z)
      fail("point " + std::to_string(pin.index) + " moved");
  }

  std::int32_t triangles = 0;
  std::set<std::int32_t> used, textures, palettes;
  std::set<std::pair<std::int32_t, std::int32_t>> edges;
  for (std::size_t f = 0; f < model.faces.size(); ++f) {
    const CubPartFace& face = model.faces[f];
    textures.insert(face.texture);
    palettes.insert(face.palette);
    const std::int32_t* c = face.corners;
    // Everything below indexes points by corner, so a bad face must leave the loop here.
    if (std::any_of(c, c + 4, [n](std::int32_t i) { return i < 0 || i >= n; })) {
      fail(Where(want.name, f) + "a corner outside the table");
      continue;
    }
    used.insert(c, c + 4);
    // A triangle names one point twice, in two neighbouring corners.
    std::vector<std::int32_t> ring(c, c + 4);
    // Dropping corner k keeps the order of the rest, and so the winding: 4,5,6,4 matches at k = 3
    // and becomes 4,5,6.
    for (int k = 0; k < 4; ++k) {
      if (c[k] != c[(k + 1) % 4]) continue;
      ring.clear();
      for (int j = 1; j < 4; ++j) ring.push_back(c[(k + j) % 4]);
      break;
    }
    const bool triangle = ring.size() == 3;
    std::set<std::int32_t> distinct(ring.begin(), ring.end());
    // Catches what one removal leaves over, as in 4,4,4,5, or a repeat across the quad, as in
    // 4,5,4,6.
    if (distinct.size() != ring.size()) {
      bad.push_back(Where(want.name, f) + "a point named twice");
      continue;
    }
    triangles += triangle;
    auto p = [&](std::size_t k) { return model.points[static_cast<std::size_t>(ring[k])]; };
    bool flat = Zero(Cross(Sub(p(1), p(0)), Sub(p(2), p(0))));
    // A quad is split along its diagonal from corner 0 to 2, and both halves need an area.
    if (!triangle) flat = flat || Zero(Cross(Sub(p(2), p(0)), Sub(p(3), p(0))));
    if (flat) bad.push_back(Where(want.name, f) + "no area");
    for (std::size_t k = 0; k < ring.size(); ++k) {
      const std::pair<std::int32_t, std::int32_t> e{ring[k], ring[(k + 1) % ring.size()]};
      // Edges are stored with their direction. Faces 0,1,2 and 2,1,3 share an edge as 1-2 and 2-1,
      // which is fine; 1,2,3 would insert 1-2 a second time.
      if (!edges.insert(e).second && want.oneWinding) bad.push_back(Where(want.name, f) + "winds against its neighbour");
    }
  }
  if (triangles != want.triangles) fail("triangles " + std::to_string(triangles));
  if (textures != want.textures) fail("texture indices differ");
  if (palettes != want.palettes) fail("palette entries differ");
  std::set<std::int32_t> loose;
  for (std::int32_t i = 0; i < n; ++i)
    if (!used.count(i)) loose.insert(i);
  if (loose != want.loosePoints) fail("points in no face differ");
  return bad;
}
