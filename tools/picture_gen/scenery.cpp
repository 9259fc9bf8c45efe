// Buildings, props and plants: facades with windows and doors, roofs,
// containers, lattices and fences (see-through between the steel), trees and
// grass on black, signs and boards.
#include <cmath>
#include <cstdio>
#include <string_view>

#include "tools/picture_gen/painters.h"
#include "tools/picture_gen/text.h"

namespace pg {
namespace {

// Paints scenery in two layers: small helpers fill one box with a material or a plant, and a
// function per family arranges such boxes into the sheet a picture needs. PaintScenery is the way
// in: it tests the job's lower-case file name or folder in a fixed chain, where the first match
// paints and returns true, and a job that matches nothing comes back false with the canvas
// untouched. Random choices are seeded from a hash of job.key, so a name keeps its look from run
// to run. Sheets with several cells mostly set a clip before each cell and lift it afterwards,
// which stops paint from running into the neighbour.
constexpr float kPi = 3.14159265f;

// A pixel rectangle on the canvas: top-left corner and size. The helpers count from its corner, so
// the same code can paint any cell of a sheet.
struct Box {
  int x, y, w, h;
};

// Flat paint with a little grain and grime, lit from above.
void Wall(Canvas& c, const Box& b, const Rgb& col, std::uint32_t seed, float grain = 0.06f) {
  for (int j = 0; j < b.h; ++j) {
    // Brightness falls from 1.06 in the top row to 0.94 in the bottom row; the max keeps a box one
    // row high from dividing by zero.
    const float light = 1.06f - 0.12f * j / std::max(1, b.h - 1);
    for (int i = 0; i < b.w; ++i) {
      // The noise is sampled at canvas coordinates, not box coordinates, so neighbouring boxes
      // with the same seed share one continuous grain.
      const float n = Noise((b.x + i) / 9.f, (b.y + j) / 9.f, seed);
      c.Set(b.x + i, b.y + j, col * (light + (n - 0.5f) * grain * 2));
    }
  }
}

// The frame is laid down as a full rectangle and the glass is set one pixel inside it, which
// leaves the border. The middle bars are added from 8 pixels of width and 10 of height, since
// smaller panes would be mostly bar.
void Window(Canvas& c, int x, int y, int w, int h, const Rgb& frame, bool lit = false) {
  c.Rect(x, y, w, h, frame);
  const Rgb glass_top = lit ? Rgb{250, 220, 140} : Rgb{120, 150, 170};
  const Rgb glass_bottom = lit ? Rgb{200, 160, 90} : Rgb{40, 56, 70};
  c.GradientV(x + 1, y + 1, w - 2, h - 2, glass_top, glass_bottom);
  if (w >= 8) c.Rect(x + w / 2, y + 1, 1, h - 2, frame);
  if (h >= 10) c.Rect(x + 1, y + h / 2, w - 2, 1, frame);
  // A faint glint from the lower left to the top middle of the glass, drawn last so that it
  // crosses the bars too.
  c.Line(x + 2.f, y + h - 3.f, x + w * 0.5f, y + 2.f, 1, Rgb{220, 235, 245}, 0.35f);
}

void Door(Canvas& c, int x, int y, int w, int h, const Rgb& col) {
  c.Rect(x, y, w, h, col);
  c.Bevel(x, y, w, h, col * 1.3f, col * 0.6f);
  c.Rect(x + w - 4, y + h / 2, 2, 2, Rgb{200, 190, 120});
}

// Each course darkens downward, which makes it seem to overlap the next: with a course of 8 the
// factor runs from 1 to about 0.78 and jumps back. The course is a divisor and must be above zero.
void Roof(Canvas& c, const Box& b, const Rgb& col, int course, bool vertical_tiles) {
  for (int j = 0; j < b.h; ++j)
    for (int i = 0; i < b.w; ++i) {
      const int row = j / course;
      float k = 1 - 0.25f * static_cast<float>(j % course) / course;
      // Odd rows shift their joints by half a course. With a course of 8 the joints fall at 0, 8,
      // 16 in even rows and at 4, 12, 20 in odd ones.
      if (vertical_tiles && ((i + (row & 1) * course / 2) % course) == 0) k *= 0.7f;
      c.Set(b.x + i, b.y + j, col * k);
    }
}

void Corrugated(Canvas& c, const Box& b, const Rgb& col, int pitch, bool vertical) {
  for (int j = 0; j < b.h; ++j)
    for (int i = 0; i < b.w; ++i) {
      const int p = vertical ? i : j;
      // The absolute sine repeats every `pitch` pixels, so that is the width of one rib;
      // brightness swings between 0.82 and 1.12. With `vertical` it varies along x, so the ribs
      // run up and down.
      const float k = 0.82f + 0.3f * std::fabs(std::sin(p * kPi / pitch));
      c.Set(b.x + i, b.y + j, col * k);
    }
}

// A facade: a wall with a grid of windows and, when `door`, a door at the bottom middle.
void Facade(Canvas& c, const Box& b, const Rgb& wall, std::uint32_t seed, int floors, int bays, bool door,
            const Rgb& frame = {70, 70, 72}) {
  Wall(c, b, wall, seed);
  Random rnd(seed);
  // Integer division can leave a strip of bare wall at the right and bottom. A 64 by 64 box with
  // one floor and two bays gives bays 32 wide, with windows 16 by 32 at x 8 and 40, y 16.
  const int fh = b.h / std::max(1, floors), bw = b.w / std::max(1, bays);
  for (int f = 0; f < floors; ++f)
    for (int k = 0; k < bays; ++k) {
      const int x = b.x + k * bw + bw / 4, y = b.y + f * fh + fh / 4;
      // With an even number of bays the door goes to the one right of the middle: bay 1 of 2. With
      // a single bay it takes the place of the only window on that floor.
      if (door && f == floors - 1 && k == bays / 2) {
        // The height is what remains below the top fifth of the storey, so the door reaches the
        // floor line. For a storey of 64 it starts at 12 and is 52 high.
        Door(c, b.x + k * bw + bw / 4, b.y + f * fh + fh / 5, bw / 2, fh - fh / 5, Rgb{90, 70, 50});
        continue;
      }
      // The minimum of 4 keeps the glass inside the frame from vanishing in small bays. About one
      // window in eight is lit; the door's bay draws no random number, so adding a door also
      // shifts the choices after it.
      Window(c, x, y, std::max(4, bw / 2), std::max(4, fh / 2), frame, rnd.Chance(0.12f));
    }
  // A ledge under each floor.
  for (int f = 1; f < floors; ++f) c.Rect(b.x, b.y + f * fh - 1, b.w, 2, wall * 0.75f);
}

void Lattice(Canvas& c, const Box& b, const Rgb& steel, int bays, float width) {
  // Clears the box to the black that stands for see-through, so the gaps between the bars stay
  // open.
  c.Rect(b.x, b.y, b.w, b.h, Rgb{});
  // Each bay is one panel with a crossbar at its top and two crossing diagonals. The step is
  // fractional so that the panels fill the height exactly; `bays` must be at least 1.
  const float step = static_cast<float>(b.h) / bays;
  // The uprights stand 1.5 pixels inside the edges, so that their thickness is not cut off by the
  // side of the box.
  c.Line(b.x + 1.5f, b.y, b.x + 1.5f, b.y + b.h, width + 1, steel);
  c.Line(b.x + b.w - 1.5f, b.y, b.x + b.w - 1.5f, b.y + b.h, width + 1, steel);
  for (int k = 0; k < bays; ++k) {
    const float y0 = b.y + k * step, y1 = y0 + step;
    c.Line(b.x, y0, b.x + b.w, y0, width, steel * 0.9f);
    c.Line(b.x, y0, b.x + b.w, y1, width, steel * 0.8f);
    c.Line(b.x + b.w, y0, b.x, y1, width, steel * 0.8f);
  }
}

// ---- plants on black ----

void Leaves(Canvas& c, float cx, float cy, float rx, float ry, const Rgb& leaf, std::uint32_t seed, int clusters) {
  Random rnd(seed);
  for (int k = 0; k < clusters; ++k) {
    // The square root spreads the clusters evenly over the ellipse; a plain random radius would
    // crowd them in the middle.
    const float a = rnd.Range(0, 2 * kPi), d = std::sqrt(rnd.Unit());
    const float x = cx + std::cos(a) * rx * d, y = cy + std::sin(a) * ry * d;
    // The lower limit of 1.5 pixels keeps the leaves visible in very flat or small crowns.
    const float r = std::max(1.5f, std::min(rx, ry) * rnd.Range(0.18f, 0.32f));
    // Clusters toward the upper left get more light. Straight above the centre at the rim the
    // value is 1 and the leaf colour is scaled by 1.3; straight below it is 0 and the scale is
    // 0.6.
    const float light = Clamp01(0.5f - (x - cx) / rx * 0.3f - (y - cy) / ry * 0.5f);
    c.Disc(x, y, r, leaf * (0.6f + 0.7f * light), 1);
    c.Disc(x - r * 0.3f, y - r * 0.3f, r * 0.45f, leaf * (0.9f + 0.5f * light), 0.8f);
  }
}

// Tapers from 0.7 of the width at the top to 1.2 at the foot, with a lighter line left of the
// middle to make it look round.
void Trunk(Canvas& c, float x, float top, float bottom, float width, const Rgb& bark) {
  c.Polygon({x - width * 0.35f, top, x + width * 0.35f, top, x + width * 0.6f, bottom, x - width * 0.6f, bottom}, bark);
  c.Line(x - width * 0.15f, top, x - width * 0.25f, bottom, 1, bark * 1.3f, 0.6f);
}

void Conifer(Canvas& c, const Box& b, const Rgb& needles, std::uint32_t seed, bool snow, int tiers) {
  const float cx = b.x + b.w / 2.f;
  // The trunk goes first, so the lowest tiers cover its upper end.
  Trunk(c, cx, b.y + b.h * 0.7f, b.y + b.h - 1.f, b.w * 0.12f, Rgb{80, 56, 40});
  Random rnd(seed);
  for (int t = 0; t < tiers; ++t) {
    const float f = static_cast<float>(t) / tiers;
    // Tiers are painted from the tip down and overlap. With five tiers the first spans 0.02 to
    // 0.28 of the height and the second starts at about 0.18, so each lower tier hides part of the
    // hem above it.
    const float top = b.y + b.h * (0.02f + 0.78f * f), bottom = top + b.h * 0.26f;
    // Adding one tier's share makes the last tier reach a half width of 0.48, so the tree nearly
    // fills its box whatever the number of tiers.
    const float half = b.w * (0.14f + 0.34f * (f + 1.f / tiers));
    std::vector<float> xy{cx, top};
    const int teeth = 5;
    // Walks the hem from right to left in six points and lifts every odd one by 2% of the height,
    // which gives the ragged edge.
    for (int k = 0; k <= teeth; ++k) {
      const float x = cx + half - 2 * half * k / teeth;
      xy.push_back(x);
      xy.push_back(bottom - (k % 2 ? b.h * 0.02f : 0));
    }
    c.Polygon(xy, needles * (0.75f + 0.15f * f));
    c.Polygon({cx, top, cx - half * 0.9f, bottom, cx - half * 0.2f, bottom}, needles * 1.2f, 0.6f);
    // Snow covers the upper half of each tier. It is painted within the loop, so the next tier
    // down lies on top of it.
    if (snow) c.Polygon({cx, top, cx + half * 0.5f, top + (bottom - top) * 0.5f, cx - half * 0.5f, top + (bottom - top) * 0.5f}, Rgb{236, 240, 248});
  }
  (void)rnd;
}

// `crown_share` is how far down the box the crown reaches. With 0.7 the leaves are centred at
// about 0.39 of the height and extend to about 0.75.
void Broadleaf(Canvas& c, const Box& b, const Rgb& leaf, std::uint32_t seed, float crown_share, float width_share) {
  const float cx = b.x + b.w / 2.f;
  // The trunk starts at 0.8 of the crown's depth, inside the leaves. Trunk and branches are
  // painted before the leaves, which hide where they end.
  Trunk(c, cx, b.y + b.h * (crown_share * 0.8f), b.y + b.h - 1.f, b.w * 0.1f, Rgb{84, 64, 46});
  // A few branches into the crown.
  c.Line(cx, b.y + b.h * crown_share * 0.95f, cx - b.w * 0.2f, b.y + b.h * crown_share * 0.6f, std::max(1.f, b.w * 0.04f), Rgb{84, 64, 46});
  c.Line(cx, b.y + b.h * crown_share * 0.9f, cx + b.w * 0.22f, b.y + b.h * crown_share * 0.55f, std::max(1.f, b.w * 0.04f), Rgb{84, 64, 46});
  // The number of clusters grows with the area so that large crowns do not look thin: a 64 by 128
  // box gets 204 + 20 = 224.
  Leaves(c, cx, b.y + b.h * crown_share * 0.55f, b.w * width_share / 2, b.h * crown_share * 0.52f, leaf, seed,
         static_cast<int>(b.w * b.h / 40) + 20);
}

void Palm(Canvas& c, const Box& b, std::uint32_t seed) {
  const float cx = b.x + b.w / 2.f, top = b.y + b.h * 0.3f;
  c.Line(cx + b.w * 0.06f, b.y + b.h - 1.f, cx, top, std::max(2.f, b.w * 0.08f), Rgb{120, 96, 66});
  for (float y = top + 6; y < b.y + b.h; y += 5) c.Line(cx - b.w * 0.04f, y, cx + b.w * 0.08f, y, 1, Rgb{90, 72, 50});
  Random rnd(seed);
  // Fronds arch out from the crown and droop at their tips.
  for (int k = 0; k < 11; ++k) {
    // Fronds alternate sides, six to the left and five to the right. `spread` sets how far out a
    // frond reaches and, further down, how steeply it drops.
    const float dir = k % 2 ? 1.f : -1.f, spread = 0.25f + 0.75f * rnd.Unit();
    const float len = b.w * rnd.Range(0.38f, 0.5f);
    float px = cx, py = top;
    for (int s = 1; s <= 6; ++s) {
      const float f = s / 6.f;
      const float nx = cx + dir * spread * len * f * 1.1f;
      // The sine lifts the frond and the squared term pulls it down. At spread 1 it is about 0.25
      // of its length above the crown halfway along, and 0.12 below it at the tip. A smaller
      // spread droops more.
      const float ny = top - len * 0.35f * std::sin(f * kPi * 0.8f) + len * 0.55f * f * f * (1.2f - spread * 0.6f);
      c.Line(px, py, nx, ny, 2.5f * (1.2f - f), Rgb{60, 110, 40} * (0.8f + 0.3f * spread));
      // Leaflets hanging from the frond.
      c.Line(nx, ny, nx + dir * 2, ny + b.h * 0.05f * (1 - f * 0.5f), 1, Rgb{80, 134, 50}, 0.8f);
      // The next segment starts where this one ended, which keeps the frond unbroken.
      px = nx;
      py = ny;
    }
  }
}

void Grass(Canvas& c, const Box& b, const Rgb& col, std::uint32_t seed, int blades) {
  Random rnd(seed);
  for (int k = 0; k < blades; ++k) {
    // A lean of up to 0.35 of the width can carry a tip outside the box, so the caller has to clip
    // to the tile.
    const float x = b.x + rnd.Range(0.1f, 0.9f) * b.w, lean = rnd.Range(-0.35f, 0.35f) * b.w;
    const float h = rnd.Range(0.4f, 0.95f) * b.h;
    // The lower piece covers 60% of the height with half the lean and the upper piece the
    // remaining 40% with the other half, so the blade bends over toward its tip.
    c.Line(x, b.y + b.h - 1.f, x + lean * 0.5f, b.y + b.h - h * 0.6f, 1.4f, col * rnd.Range(0.7f, 1.1f));
    c.Line(x + lean * 0.5f, b.y + b.h - h * 0.6f, x + lean, b.y + b.h - h, 1, col * rnd.Range(0.8f, 1.2f));
  }
}

void Dead(Canvas& c, const Box& b, std::uint32_t seed) {
  const float cx = b.x + b.w / 2.f;
  Random rnd(seed);
  Trunk(c, cx, b.y + b.h * 0.2f, b.y + b.h - 1.f, b.w * 0.14f, Rgb{100, 90, 80});
  for (int k = 0; k < 7; ++k) {
    const float y = b.y + b.h * rnd.Range(0.15f, 0.6f), dir = k % 2 ? 1.f : -1.f;
    // Branches alternate sides and rise outward. With the twig added, one can reach 0.55 of the
    // width from the middle, beyond the box, so this too relies on the caller's clip.
    const float ex = cx + dir * b.w * rnd.Range(0.2f, 0.45f), ey = y - b.h * rnd.Range(0.05f, 0.2f);
    c.Line(cx, y, ex, ey, 1.5f, Rgb{100, 90, 80});
    c.Line(ex, ey, ex + dir * b.w * 0.1f, ey - b.h * 0.06f, 1, Rgb{110, 100, 90});
  }
}

// The plant of a tree file; `view` 0 and 1 are the two tiles, 2 the far sprite.
void Plant(Canvas& c, const Job& job) {
  const std::string b = job.Base();
  const std::uint32_t seed = HashText(job.key);
  c.Fill(Rgb{});
  // Two tiles stand side by side, each half the picture's width; an odd last column would stay
  // black.
  const int tiles = 2, tw = job.w / tiles;
  for (int v = 0; v < tiles; ++v) {
    const Box box{v * tw, 0, tw, job.h};
    c.Clip(box.x, box.y, box.w, box.h);
    // Each tile gets a seed of its own, so kinds that draw random numbers show two different
    // plants of one species.
    const std::uint32_t s = seed + static_cast<std::uint32_t>(v) * 7u;
    if (b == "fir.bmp" || b == "pine.bmp" || b == "cunninghamia.bmp" || b == "japanese_cedar.bmp")
      Conifer(c, box, b == "pine.bmp" ? Rgb{60, 96, 56} : Rgb{40, 80, 50}, s, false, b == "japanese_cedar.bmp" ? 7 : 5);
    else if (b == "snowfir.bmp") Conifer(c, box, Rgb{40, 76, 52}, s, true, 5);
    else if (b == "poplar.bmp") Broadleaf(c, box, Rgb{80, 130, 60}, s, 0.85f, 0.55f);
    else if (b == "ginkgo.bmp") Broadleaf(c, box, Rgb{200, 180, 60}, s, 0.8f, 0.8f);
    else if (b == "date-tree.bmp") Palm(c, box, s);
    else if (b == "deadwood.bmp") Dead(c, box, s);
    else if (b == "japanese_pine.bmp") {
      Trunk(c, box.x + box.w / 2.f, box.y + box.h * 0.3f, box.y + box.h - 1.f, box.w * 0.1f, Rgb{100, 70, 50});
      for (int k = 0; k < 4; ++k) {
        const float y = box.y + box.h * (0.12f + 0.16f * k), x = box.x + box.w * (k % 2 ? 0.38f : 0.62f);
        // Four flat pads of needles, right and left in turn, at 0.12, 0.28, 0.44 and 0.60 of the
        // height.
        Leaves(c, x, y, box.w * 0.32f, box.h * 0.06f, Rgb{50, 90, 56}, s + static_cast<std::uint32_t>(k), 30);
      }
    } else if (b == "dried_grass.bmp" || b == "dried_grass2.bmp") Grass(c, box, Rgb{180, 160, 100}, s, 40);
    else if (b == "grass.bmp" || b == "fresh_grass.bmp") Grass(c, box, Rgb{90, 150, 60}, s, b == "fresh_grass.bmp" ? 60 : 40);
    else if (b == "bird_scarer.bmp") {
      c.Rect(box.x + box.w / 2 - 1, box.y + box.h / 4, 2, box.h * 3 / 4, Rgb{120, 100, 70});
      c.Disc(box.x + box.w / 2.f, box.y + box.h * 0.2f, box.w * 0.3f, Rgb{220, 200, 60});
      c.Disc(box.x + box.w / 2.f, box.y + box.h * 0.2f, box.w * 0.12f, Rgb{30, 30, 120});
    } else if (b == "power_pole.bmp") {
      c.GradientH(box.x + box.w / 2 - 2, box.y, 4, box.h, Rgb{150, 130, 100}, Rgb{90, 76, 60});
      c.Rect(box.x + 1, box.y + 8, box.w - 2, 2, Rgb{80, 70, 60});
      // Three pegs stand on the crossbar. In a tile 32 wide they start at x 1, 15 and 29, which
      // puts the outer two at the bar's ends.
      for (int k = 0; k < 3; ++k) c.Rect(box.x + 1 + k * (box.w - 4) / 2, box.y + 5, 2, 3, Rgb{230, 230, 220});
    } else {
      // Linden, alder, rowan, zelkova: round crowns.
      const Rgb leaf = b == "rowan.bmp" ? Rgb{90, 120, 50} : b == "zelkova.bmp" ? Rgb{70, 120, 56} : Rgb{64, 112, 50};
      Broadleaf(c, box, leaf, s, 0.7f, 0.92f);
      if (b == "rowan.bmp")
        for (int k = 0; k < 20; ++k) {
          Random rnd(s + static_cast<std::uint32_t>(k));
          c.Disc(box.x + rnd.Range(0.2f, 0.8f) * box.w, box.y + rnd.Range(0.1f, 0.6f) * box.h, 1.2f, Rgb{210, 50, 30});
        }
    }
    // Lifts the clip so the next tile can set its own and the caller gets the canvas back
    // unclipped.
    c.NoClip();
  }
}

// PaintScenery calls Plant only for names listed here, so a new branch in Plant needs its name in
// this list. A listed name without a branch, such as "linden.bmp", gets the round green crown.
bool IsPlant(const std::string& b) {
  for (std::string_view p : {"fir.bmp", "poplar.bmp", "linden.bmp", "dried_grass.bmp", "snowfir.bmp", "grass.bmp",
                             "alder.bmp", "cunninghamia.bmp", "date-tree.bmp", "pine.bmp", "dried_grass2.bmp",
                             "rowan.bmp", "deadwood.bmp", "fresh_grass.bmp", "ginkgo.bmp", "japanese_pine.bmp",
                             "japanese_cedar.bmp", "zelkova.bmp", "bird_scarer.bmp", "power_pole.bmp"})
    if (b == p) return true;
  return false;
}

// ---- buildings ----

const Rgb kHouseWalls[] = {{214, 204, 180}, {190, 170, 140}, {220, 220, 214}, {170, 150, 130}, {200, 190, 160}};
// Indexed together with kHouseWalls by n % 5, so both tables must keep at least five entries.
const Rgb kRoofs[] = {{150, 60, 44}, {70, 76, 84}, {110, 70, 50}, {80, 90, 70}, {60, 60, 64}};

void HouseSheet(Canvas& c, const Job& job) {
  // Numbers count from 1, and the max makes a missing number (-1) or 0 behave like 1, so the index
  // is never negative. House 3 takes entry 2 of both tables, and house 6 wraps round to entry 0.
  const int n = std::max(1, job.Number()) - 1;
  const Rgb wall = kHouseWalls[n % 5], roof = kRoofs[n % 5];
  const std::uint32_t seed = HashText(job.key);
  // The layout is fixed at seven cells of 64 by 64, so the sheet is 448 pixels wide regardless of
  // job.w.
  for (int k = 0; k < 7; ++k) {
    const Box b{k * 64, 0, 64, 64};
    c.Clip(b.x, b.y, b.w, b.h);
    // Each cell is one storey of one bay: the front wall, the front door,
    // the side walls, roof tiles and the gable.
    if (k == 4 || k == 5) Roof(c, b, roof, 8, true);
    else if (k == 6) Wall(c, b, wall * 0.85f, seed);  // gable
    else Facade(c, b, k == 2 ? wall * 0.92f : wall, seed + static_cast<std::uint32_t>(k), 1, k == 2 ? 1 : 2, k == 1);
    c.NoClip();
  }
}

void Container(Canvas& c, const Job& job) {
  const std::uint32_t seed = HashText(job.key);
  const std::string b = job.Base();
  // rfind with position 0 can match only at the start, so it tests for a prefix without searching
  // the rest of the name.
  const bool stall = b.rfind("yatai", 0) == 0, prefab = b.rfind("prefab", 0) == 0;
  const Rgb cols[] = {{170, 60, 40}, {40, 90, 150}, {60, 120, 70}, {200, 150, 40}, {120, 120, 124}, {150, 80, 40}};
  // The max is needed before the cast: -1 would turn into a huge unsigned index instead of entry
  // 0. Number 7 gives 7 % 6 = 1, the blue paint.
  const Rgb paint = prefab ? Rgb{222, 222, 214} : cols[static_cast<size_t>(std::max(0, job.Number())) % 6];
  // Paint goes only where the recipe's parts lie; the rest of the canvas is left as it was.
  for (const Part& p : job.parts) {
    const Box bx{p.x, p.y, p.w, p.h};
    c.Clip(bx.x, bx.y, bx.w, bx.h);
    if (stall) {
      // A festival stall: a striped awning over a wooden counter.
      Wall(c, bx, Rgb{150, 110, 70}, seed);
      // The awning fills the top third, column by column, in stripes 10 pixels wide that begin
      // with red.
      for (int i = 0; i < bx.w; ++i)
        c.Rect(bx.x + i, bx.y, 1, bx.h / 3, (i / 10) % 2 ? Rgb{230, 230, 225} : Rgb{200, 40, 40});
      if (p.what != "top") {
        TextStyle st;
        st.size = std::min(18, bx.h / 4);
        st.colour = {250, 240, 200};
        st.align = Align::Centre;
        st.thickness = 8;
        Text(c, bx.x + bx.w / 2, bx.y + bx.h / 2, job.Number() % 2 ? "TAKOYAKI" : "YAKISOBA", st);
      }
    } else if (prefab) {
      Wall(c, bx, paint, seed);
      if (p.what != "top") {
        // One window for each full 50 pixels: a side 200 wide gets four, at 12, 62, 112 and 162,
        // and a part narrower than 50 gets none.
        for (int k = 0; k < bx.w / 50; ++k) Window(c, bx.x + 12 + k * 50, bx.y + 12, 24, 18, Rgb{150, 150, 150});
        c.Frame(bx.x, bx.y, bx.w, bx.h, paint * 0.7f);
      }
    } else if (p.what == "top") {
      Corrugated(c, bx, paint * 0.9f, 6, false);
    } else if (p.what == "end") {
      Wall(c, bx, paint, seed);
      // A thin seam down the middle and four darker upright bars at the fifths of the width make
      // the pair of end doors.
      c.Rect(bx.x + bx.w / 2, bx.y + 2, 1, bx.h - 4, paint * 0.5f);
      for (int k = 1; k <= 4; ++k) c.Rect(bx.x + k * bx.w / 5, bx.y + 3, 2, bx.h - 6, paint * 0.7f);
    } else {
      Corrugated(c, bx, paint, 5, true);
      TextStyle st;
      st.size = std::min(16, bx.h / 3);
      st.thickness = 8;
      st.colour = {235, 235, 230};
      char text[24];
      // The seed is the file's, not the part's, so all lettered sides of one container carry the
      // same four-digit number.
      std::snprintf(text, sizeof text, "TRVX %04u", Hash(seed) % 10000);
      Text(c, bx.x + 8, bx.y + 6, text, st);
    }
    // The bevel comes last so that its faint light and dark edges lie over all kinds of part.
    c.Bevel(bx.x, bx.y, bx.w, bx.h, Rgb{255, 255, 255}, Rgb{}, 1, 0.25f);
    c.NoClip();
  }
}

void TrainFace(Canvas& c, const Job& job) {
  const int n = job.Number();
  const std::uint32_t seed = HashText(job.key);
  const Box b{0, 0, job.w, job.h};
  const Rgb loco{60, 90, 70}, wagon{110, 70, 50}, tank{50, 50, 54};
  // The set of faces repeats every nine numbers: 10 is painted like 1. Multiples of nine,
  // remainder 8 and a name without a number fall to the default.
  switch (n % 9) {
    case 1: case 2:  // locomotive sides and front
      Wall(c, b, loco, seed);
      c.Rect(0, job.h * 2 / 3, job.w, 6, Rgb{220, 200, 60});
      for (int k = 0; k < 4; ++k) Window(c, 20 + k * 56, 20, 30, 24, Rgb{40, 40, 40});
      break;
    case 3: case 4: case 5:  // wagon sides, with a sliding door
      Corrugated(c, b, wagon, 8, true);
      Door(c, job.w / 2 - 30, 20, 60, job.h - 30, wagon * 0.8f);
      break;
    case 6: case 7:  // tank wagon
      // Each row is shaded by half a sine wave, from about 0.6 at the top and bottom to 1.3 in the
      // middle, so the flat face looks like a barrel. The 0.5 samples the middle of a row and
      // keeps both halves symmetrical.
      for (int y = 0; y < job.h; ++y) c.Rect(0, y, job.w, 1, tank * (0.6f + 0.7f * std::sin(kPi * (y + 0.5f) / job.h)));
      break;
    default:  // roof and ends
      Roof(c, b, Rgb{90, 90, 86}, 10, false);
      break;
  }
}

void Sign(Canvas& c, const Job& job) {
  const int n = job.Number();
  c.Fill(Rgb{120, 124, 128});
  // Numbers 1 and 2 are the lettered fronts, inset by 8 pixels so the grey fill stays as a rim.
  // For the others a plain wall covers that fill completely.
  if (n == 1 || n == 2) {
    // The front: a blue route shield with its number.
    c.Rect(8, 8, job.w - 16, job.h - 16, Rgb{20, 60, 160});
    c.Frame(8, 8, job.w - 16, job.h - 16, Rgb{240, 240, 240}, 4);
    TextStyle st;
    st.size = job.h / 3;
    st.thickness = 9;
    st.align = Align::Centre;
    st.colour = {250, 250, 250};
    Text(c, job.w / 2, job.h / 3, n == 1 ? "16" : "254", st);
    st.size = job.h / 10;
    Text(c, job.w / 2, job.h * 3 / 4, "ROUTE", st);
  } else {
    Wall(c, {0, 0, job.w, job.h}, Rgb{150, 154, 158}, HashText(job.key));
  }
}

void KaniBoard(Canvas& c, const Job& job) {
  const int n = job.Number();
  const Rgb bg[] = {{250, 220, 60}, {60, 160, 220}, {240, 120, 160}};
  // The same n % 3 picks the background here and the title below, so the two go together: number 2
  // is pink with "KANI MATSURI", and number 3 is back to yellow with "CRAB FESTIVAL".
  c.GradientV(0, 0, job.w, job.h, bg[n % 3], bg[n % 3] * 0.8f);
  // A crab, waving.
  const float cx = job.w * 0.3f, cy = job.h * 0.55f;
  c.Ellipse(cx, cy, job.w * 0.16f, job.h * 0.2f, Rgb{220, 60, 40});
  for (int k = 0; k < 4; ++k) {
    c.Line(cx - job.w * 0.12f, cy + k * 8.f, cx - job.w * 0.24f, cy + 20 + k * 10.f, 4, Rgb{200, 50, 30});
    c.Line(cx + job.w * 0.12f, cy + k * 8.f, cx + job.w * 0.24f, cy + 20 + k * 10.f, 4, Rgb{200, 50, 30});
  }
  c.Disc(cx - job.w * 0.2f, cy - job.h * 0.32f, job.h * 0.09f, Rgb{230, 70, 50});
  c.Disc(cx + job.w * 0.2f, cy - job.h * 0.32f, job.h * 0.09f, Rgb{230, 70, 50});
  c.Disc(cx - 12, cy - job.h * 0.16f, 6, Rgb{250, 250, 250});
  c.Disc(cx + 12, cy - job.h * 0.16f, 6, Rgb{250, 250, 250});
  // The pupils go over the white discs, so they must follow them. The eyes keep a fixed pixel size
  // while the body scales with the board.
  c.Disc(cx - 12, cy - job.h * 0.16f, 3, Rgb{20, 20, 20});
  c.Disc(cx + 12, cy - job.h * 0.16f, 3, Rgb{20, 20, 20});
  TextStyle st;
  st.size = job.h / 5;
  st.thickness = 9;
  st.colour = {200, 30, 30};
  st.outline = 2;
  st.outlineColour = {255, 255, 255};
  st.align = Align::Centre;
  const char* titles[] = {"CRAB FESTIVAL", "FRESH CRAB!", "KANI MATSURI"};
  Text(c, job.w * 2 / 3, job.h / 5, titles[n % 3], st);
  st.size = job.h / 9;
  st.colour = {40, 40, 40};
  // The style is reused for the second line, so the title's outline has to be switched off here.
  st.outline = 0;
  Text(c, job.w * 2 / 3, job.h * 3 / 5, "LIANYUNGANG DIRECT", st);
  c.Frame(0, 0, job.w, job.h, Rgb{60, 40, 30}, 6);
}

void OilPump(Canvas& c, const Job& job) {
  const std::uint32_t seed = HashText(job.key);
  c.Fill(Rgb{});
  for (const Part& p : job.parts) {
    const Box b{p.x, p.y, p.w, p.h};
    c.Clip(b.x, b.y, b.w, b.h);
    // Weight and head are yellow, the rod is light grey, and a part with another label gets dark
    // steel.
    const Rgb col = p.what == "weight" || p.what == "head" ? Rgb{200, 160, 40} : p.what == "rod" ? Rgb{150, 150, 150} : Rgb{70, 74, 80};
    Wall(c, b, col, seed, 0.1f);
    c.Bevel(b.x, b.y, b.w, b.h, col * 1.4f, col * 0.5f);
    if (p.what == "beam") for (int y = b.y + 12; y < b.y + b.h; y += 24) c.Rect(b.x + 2, y, b.w - 4, 1, col * 0.6f);
    c.NoClip();
  }
}

}  // namespace

// The order of the tests matters, since the first match ends the search. Plants are matched by
// file name in whatever folder they lie, while folder tests compare the whole folder and so do not
// include its subfolders.
bool PaintScenery(const Job& job, Canvas& c) {
  const std::string b = job.Base();
  const std::string folder = job.Folder();
  const std::uint32_t seed = HashText(job.key);
  const Box whole{0, 0, job.w, job.h};
  if (IsPlant(b)) {
    Plant(c, job);
    return true;
  }
  if (folder == "res/texture/model/oil_pump") {
    OilPump(c, job);
    return true;
  }
  // The exact folder is needed beside the prefix, so files starting with "house" in other folders
  // are not cut into the seven-cell sheet.
  if (folder == "res/texture" && b.rfind("house", 0) == 0) {
    HouseSheet(c, job);
    return true;
  }
  if (folder == "res/texture/container" || folder == "res/texture/container_group") {
    Container(c, job);
    return true;
  }
  if (b == "building01.bmp") {
    for (int k = 0; k < 5; ++k) {
      c.Clip(k * 64, 0, 64, 64);
      // One storey a cell: side walls, the shop fronts with their doors, plain
      // and main facades, the roof.
      if (k == 4) Roof(c, {k * 64, 0, 64, 64}, Rgb{110, 110, 106}, 16, false);
      else Facade(c, {k * 64, 0, 64, 64}, k == 2 ? Rgb{160, 156, 150} : Rgb{176, 172, 164},
                  seed + static_cast<std::uint32_t>(k), 1, k == 1 ? 1 : 2, k == 1);
      c.NoClip();
    }
    return true;
  }
  if (b == "rebar.bmp" || folder == "res/texture/power_line_tower2" || folder == "res/texture/airport_antenna" ||
      b.rfind("antenna0", 0) == 0) {
    // Bays are about 32 pixels high, so the crosses stay roughly the same size on tall pictures:
    // 256 rows give 8. The minimum of 2 serves low ones.
    Lattice(c, whole, Rgb{150, 152, 150}, std::max(2, job.h / 32), 1.5f);
    return true;
  }
  if (b == "tent.bmp") {
    for (int k = 0; k < 3; ++k) {
      const Box t{k * 50, 0, 50, 50};
      Wall(c, t, Rgb{96, 100, 70}, seed + static_cast<std::uint32_t>(k), 0.12f);
      c.Rect(t.x, t.y + 24, 50, 1, Rgb{70, 72, 50});
      // Just the first of the three cells gets the dark triangular entrance.
      if (k == 0) c.Polygon({t.x + 18.f, 50, t.x + 25.f, 28, t.x + 32.f, 50}, Rgb{40, 40, 30});
    }
    return true;
  }
  if (folder == "res/texture/siberia_train") {
    TrainFace(c, job);
    return true;
  }
  if (folder == "res/texture/china_house") {
    // The house's walls (the second with its door), the roof, the
    // courtyard wall and the gables.
    const int n = job.Number();
    // Number 2 has a single bay, which the door takes, so that wall has no window. Numbers without
    // a case of their own get three windows.
    if (n == 3) Roof(c, whole, Rgb{80, 80, 84}, 16, true);
    else if (n == 5) Wall(c, whole, Rgb{180, 170, 150}, seed);
    else if (n == 6) Wall(c, whole, Rgb{150, 110, 84}, seed);
    else Facade(c, whole, Rgb{170, 120, 90}, seed, 1, n == 2 ? 1 : 3, n == 2);
    return true;
  }
  if (folder == "res/texture/gel") {
    Wall(c, whole, Rgb{140, 140, 130}, seed);
    for (int y = 32; y < job.h; y += 64) c.Rect(0, y, job.w, 2, Rgb{100, 100, 96});
    c.Rect(job.w / 3, job.h / 2, job.w / 3, job.h / 2, Rgb{50, 50, 48});
    return true;
  }
  if (folder == "res/texture/airport_tex" || folder == "res/texture/hanger") {
    const int n = job.Number();
    if (folder == "res/texture/hanger" || n >= 5) {
      Corrugated(c, whole, Rgb{170, 174, 176}, 12, true);
      // Odd numbers carry the stripe and the lettering; even ones stay bare sheet metal.
      if (n % 2) {
        c.Rect(0, job.h / 2, job.w, 4, Rgb{200, 60, 40});
        TextStyle st;
        st.size = job.h / 12;
        st.thickness = 9;
        st.colour = {40, 40, 60};
        st.align = Align::Centre;
        Text(c, job.w / 2, job.h / 5, folder == "res/texture/hanger" ? "HANGAR 2" : "TORVAX AIR BASE", st);
      }
    } else {
      // Terminal and tower: glass bands between concrete.
      Wall(c, whole, Rgb{200, 200, 196}, seed);
      // Four bands start at 20, 80, 140 and 200 and are 28 high, so the picture needs 228 rows to
      // show them all.
      for (int f = 0; f < 4; ++f) c.GradientV(0, 20 + f * 60, job.w, 28, Rgb{120, 160, 190}, Rgb{50, 70, 90});
    }
    return true;
  }
  if (folder == "res/texture/airport_light" || folder == "res/texture/airport_landing_light") {
    c.Fill(Rgb{});
    // The glow is laid down first and the bright core over it. Number 2 is the red lamp, the
    // others warm white.
    c.Glow(job.w / 2.f, job.h / 2.f, job.w / 2.f, job.Number() == 2 ? Rgb{255, 80, 60} : Rgb{255, 240, 200}, 1, 1.5f);
    c.Disc(job.w / 2.f, job.h / 2.f, job.w * 0.12f, Rgb{255, 255, 240});
    return true;
  }
  if (folder == "res/texture/japanese_building") {
    // Walls over the full height, the entrance at a wall's foot, the roof.
    const int n = job.Number();
    if (n == 7) Roof(c, whole, Rgb{120, 120, 116}, 16, false);
    else Facade(c, whole, Rgb{206, 200, 188}, seed, n == 5 ? 1 : 4, n == 5 ? 1 : 4, n == 5);
    // Roof and entrance leave here, because the balcony strips below belong to the four-storey
    // walls.
    if (n == 7 || n == 5) return true;
    for (int f = 1; f < 4; ++f) c.Rect(0, f * job.h / 4 - 8, job.w, 6, Rgb{170, 170, 166});  // balconies
    return true;
  }
  if (folder == "res/texture/japanese_house") {
    // Upper walls (1, 7), ground-floor walls (2 with its sliding door, 3, 6 the
    // entrance), roof tiles (4), the gables (5), a sheet-metal roof (8) and
    // the boards of the sheds (9).
    const int n = job.Number();
    const Rgb plaster{226, 220, 204}, wood{150, 116, 84}, frame{90, 70, 50};
    if (n == 4) Roof(c, whole, Rgb{70, 74, 82}, 12, true);  // grey tiles
    else if (n == 8) Corrugated(c, whole, Rgb{120, 124, 130}, 8, true);
    else if (n == 9) Corrugated(c, whole, wood * 0.8f, 16, true);
    else if (n == 5) {
      Wall(c, whole, plaster, seed);
      // Timber posts 2 pixels wide, every 16 pixels, mark the gable.
      for (int x = 0; x < job.w; x += 16) c.Rect(x, 0, 2, job.h, frame);
    } else if (n == 1 || n == 7) Facade(c, whole, plaster, seed, 1, n == 1 ? 2 : 1, false, frame);
    else Facade(c, whole, n == 3 ? wood : wood * 1.1f, seed, 1, n == 6 ? 1 : 2, n == 2 || n == 6, frame);
    return true;
  }
  if (b == "cable.bmp") {
    c.Fill(Rgb{});
    c.Rect(0, job.h / 2 - 1, job.w, 3, Rgb{40, 40, 42});
    return true;
  }
  if (b == "wire mesh.bmp") {
    c.Fill(Rgb{});
    c.Clip(0, 0, job.w, job.h);
    // Diamonds whose wires meet mid-edge, so the corners stay see-through
    // and the mesh repeats seamlessly.
    for (int k = -job.h + 6; k < job.w + job.h; k += 12) {
      // A wire moves job.h pixels sideways on its way down, so the loop starts left of the picture
      // by nearly that much; otherwise the lower left would stay empty. The second wire runs the
      // opposite way over the same span.
      c.Line(k, 0, k + job.h, job.h, 1, Rgb{150, 154, 156});
      c.Line(k + job.h, 0, k, job.h, 1, Rgb{130, 134, 136});
    }
    return true;
  }
  if (b == "army_fence.bmp" || b == "fence.bmp" || b == "fence_term.bmp") {
    c.Fill(Rgb{});
    const Rgb post{90, 96, 70};
    // The end piece is a single post in the middle, without rails or mesh.
    if (b == "fence_term.bmp") {
      c.GradientH(job.w / 2 - 5, 0, 10, job.h, post * 1.3f, post * 0.7f);
      return true;
    }
    for (int x = 0; x < job.w; x += 64) c.GradientH(x, 0, 6, job.h, post * 1.3f, post * 0.7f);
    c.Rect(0, 4, job.w, 3, post);
    c.Rect(0, job.h - 8, job.w, 3, post);
    // Limits the mesh to the space between the rails. At a height of 128 it fills rows 7 to 119,
    // between the rails at 4 to 6 and 120 to 122.
    c.Clip(0, 7, job.w, job.h - 15);
    for (int k = -job.h; k < job.w + job.h; k += 10) {
      c.Line(k, 0, k + job.h, job.h, 1, Rgb{160, 160, 150});
      c.Line(k + job.h, 0, k, job.h, 1, Rgb{140, 140, 130});
    }
    // Lifts the mesh's clip before the plate, which is painted over the wires.
    c.NoClip();
    if (b == "army_fence.bmp") {
      c.Rect(job.w / 2 - 40, job.h / 2 - 12, 80, 24, Rgb{220, 210, 60});
      TextStyle st;
      st.size = 14;
      st.thickness = 9;
      st.colour = {30, 30, 30};
      st.align = Align::Centre;
      Text(c, job.w / 2, job.h / 2 - 8, "RESTRICTED", st);
    }
    return true;
  }
  if (folder == "res/texture/windmill") {
    const int n = job.Number();
    if (n == 2) {  // the blades, on black
      c.Fill(Rgb{});
      for (int k = 0; k < 4; ++k) {
        // Quarter turns, so the four arms form a cross; each is 0.48 of the width long and stays
        // just inside the picture.
        const float a = k * kPi / 2;
        const float cx = job.w / 2.f, cy = job.h / 2.f, l = job.w * 0.48f;
        c.Line(cx, cy, cx + std::cos(a) * l, cy + std::sin(a) * l, 4, Rgb{120, 90, 60});
        // Seven slats from 0.25 to 0.97 of the arm. The offset (-sin, cos) is at right angles to
        // the arm, so they all stand out 14 pixels on the same turning side, like a pinwheel; on
        // the arm pointing right they hang below it.
        for (float t = 0.25f; t < 1; t += 0.12f)
          c.Line(cx + std::cos(a) * l * t - std::sin(a) * 14, cy + std::sin(a) * l * t + std::cos(a) * 14,
                 cx + std::cos(a) * l * t, cy + std::sin(a) * l * t, 2, Rgb{230, 226, 210});
      }
    } else {
      Wall(c, whole, n == 1 ? Rgb{230, 226, 214} : Rgb{120, 84, 60}, seed);
      if (n == 1) Window(c, job.w / 2 - 16, job.h / 3, 32, 40, Rgb{90, 70, 50});
      else Roof(c, whole, Rgb{110, 76, 54}, 10, true);
    }
    return true;
  }
  if (b.rfind("kani_fes", 0) == 0) {
    KaniBoard(c, job);
    return true;
  }
  if (folder == "res/texture/national_route") {
    Sign(c, job);
    return true;
  }
  if (b.rfind("japanese_block_wall", 0) == 0) {
    Wall(c, whole, Rgb{168, 166, 160}, seed);
    for (int y = 0; y < job.h; y += 16) {
      c.Rect(0, y, job.w, 1, Rgb{120, 118, 114});
      // Odd courses start their joints 20 pixels in, half a block of 40, so the joints never line
      // up with those of the course above.
      for (int x = ((y / 16) % 2) * 20; x < job.w; x += 40) c.Rect(x, y, 1, 16, Rgb{120, 118, 114});
    }
    if (b == "japanese_block_wall02.bmp")
      for (int x = 10; x < job.w; x += 40) c.Rect(x, 22, 20, 10, Rgb{90, 90, 88});  // open blocks
    return true;
  }
  if (b.rfind("japanese_wall", 0) == 0) {
    Wall(c, whole, b == "japanese_wall01.bmp" ? Rgb{230, 224, 206} : Rgb{200, 180, 150}, seed);
    // The coping takes the top fifth, painted over the wall; the posts begin right under it.
    Roof(c, {0, 0, job.w, job.h / 5}, Rgb{70, 74, 82}, 6, true);
    for (int x = 0; x < job.w; x += 64) c.Rect(x, job.h / 5, 4, job.h, Rgb{110, 84, 60});
    return true;
  }
  if (b == "earthwork.bmp") {
    for (int k = 0; k < 2; ++k) {
      const Box t{k * 64, 0, 64, 64};
      Wall(c, t, Rgb{150, 130, 96}, seed + static_cast<std::uint32_t>(k), 0.15f);
      for (int y = 0; y < 64; y += 10)
        for (int x = (y / 10) % 2 * 8; x < 64; x += 16) {
          // The clip is needed because odd rows are shifted by 8: their last oval is centred at x
          // 64, and its radius of 7.5 would spill into the next cell.
          c.Clip(t.x, t.y, t.w, t.h);
          c.Ellipse(t.x + x + 8.f, t.y + y + 5.f, 7.5f, 4.5f, Rgb{170, 150, 110});
          c.NoClip();
        }
    }
    return true;
  }
  // Nothing has been painted at this point, so the next painter gets the canvas as it came.
  return false;
}

}  // namespace pg
