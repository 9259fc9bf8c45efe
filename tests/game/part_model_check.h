// One check of a jointed machine's part model against what its tables promise:
// counts, triangles, exact extents, pinned points, the points in no face, the
// texture and palette entries used, no degenerate face but the triangle form
// (one point repeated in two neighbouring corners), and faces that meet along
// an edge run it in opposite directions (where the model asks for it). Fed by
// each machine's tables.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Object/cub_part_model.h"

struct CubPinnedPoint {
  std::int32_t index;
  CubPartPoint at;
};

// Sets written as ranges, a single value as {v, v}.
std::set<std::int32_t> Spans(std::initializer_list<std::pair<std::int32_t, std::int32_t>> spans);

struct CubPartExpectation {
  const char* name = "";
  std::int32_t points = 0, faces = 0, triangles = 0;
  std::int32_t extents[3][2] = {};  // x, y, z: lowest and highest
  std::set<std::int32_t> textures;
  std::set<std::int32_t> palettes;
  std::set<std::int32_t> loosePoints;  // in no face
  std::vector<CubPinnedPoint> pinned;
  // Off where a table cannot wind one way: panels carrying their backs as
  // faces of their own, or faces nothing culls that share an edge one way.
  bool oneWinding = true;
};

// Every way the model falls short, one line each; empty when it holds.
std::vector<std::string> CheckPartModel(const CubPartModel& model, const CubPartExpectation& want);
