// The painters: each knows a family of pictures and paints one file of it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/picture_gen/canvas.h"

namespace pg {

// A rectangle of a picture and what it shows.
struct Part {
  int x = 0, y = 0, w = 0, h = 0;
  std::string what;
};

// The mission select's screen: its entry window stands at (22, 20), 270
// wide, and the popups' windows begin at x 380; the globe's area label
// shows in the gap between them.
constexpr int kSelectEntryRight = 22 + 270;
constexpr int kSelectPopupLeft = 380;

// One picture to paint.
struct Job {
  std::string file;  // as the game names it
  std::string key;   // the name in lower case, '/' separated, without "./"
  int w = 0, h = 0;
  enum Role { Whole, Sheet, Grid, Measured } role = Whole;
  std::vector<Part> parts;
  std::string hint;
  std::vector<int> groups;

  std::string Base() const;  // the file name without folders, lower case
  std::string Folder() const;  // the lower-case folder, without the file name
  bool In(const std::string& folder) const;  // the key begins with folder + '/'
  // The number in the file name (texture405.bmp: 405), or -1.
  int Number() const;
};

// Each returns false when the job is none of its pictures.
bool PaintGround(const Job& job, Canvas& c);
bool PaintMachine(const Job& job, Canvas& c);
bool PaintScenery(const Job& job, Canvas& c);
bool PaintEffect(const Job& job, Canvas& c);
bool PaintSky(const Job& job, Canvas& c);
bool PaintCockpit(const Job& job, Canvas& c);
bool PaintInterface(const Job& job, Canvas& c);
// A plain but clean picture for anything no painter claims.
void PaintFallback(const Job& job, Canvas& c);

// The pictures of the scenes, HUDs and menus, which no texture recipe names:
// file, size and what they show.
struct SceneEntry {
  std::string file;
  int w, h;
  std::string what;
};
std::vector<SceneEntry> ScenePictures();

// ---- shared by the painters ----

// A machine's colour scheme: the picture of (model folder, texture number).
struct Scheme {
  Rgb base, second, third;  // main paint, camouflage colours
  int pattern = 0;          // 0 plain, 1 blotches, 2 stripes, 3 splinter, 4 two-tone
  Rgb marking = {230, 230, 220};
  Rgb accent = {200, 40, 30};
  int number = 0;  // the unit number painted on
};
Scheme SchemeOf(const std::string& folder, int texture_number);
// Paints the camouflage of a scheme over a rectangle; (ox, oy) offsets the pattern.
Rgb SchemeColour(const Scheme& s, float x, float y, std::uint32_t seed);

// Terrain colour by role (tools/terrain/tile_roles.py), for maps and previews.
Rgb RoleColour(const std::string& role);
// The terrain map of an entry's ground, seen from above with north up, less
// `inset_cells` on every side; false (nothing painted) for a map without tiles.
bool TerrainMapPicture(Canvas& c, int mission, int inset_cells);

// A landscape: sky gradient, then ranges of hills with a tree line, seamless
// across the width when `wrap` is set.
struct Landscape {
  Rgb skyTop, skyHorizon, haze;
  Rgb hillNear, hillFar;
  float horizon = 0.6f;  // of the height
  int ranges = 3;
  bool snow = false, night = false, desert = false, city = false;
  float roughness = 1;
};
void PaintLandscape(Canvas& c, const Landscape& l, std::uint32_t seed, bool wrap, bool sky = true);

}  // namespace pg
