/*
 * Checks the list that orders a frame's drawing from farthest to nearest. Small test objects are
 * added through the camera, which SetUp places at the origin so that a key is easy to work out by
 * hand. A test then either follows the linked entries from Head to compare keys and order, or runs
 * DrawAll and compares what the objects wrote. They write to one record that outlives a test, so
 * SetUp has to empty it before anything is drawn.
 */
#include "Control/cub_draw_list.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Control/cub_system_manager.h"
#include "kit/kit.h"
#include "kit/kit_test.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// What was drawn, in order: an object's name or a cell as "c,r".
std::vector<std::string>& Drawn() {
  static std::vector<std::string> drawn;
  return drawn;
}

class Thing : public CubObjBase_CL {
 public:
  Thing(std::string name, CubPose pose) : name_(std::move(name)) {
    Pose = pose;
    // An object that is not shown gets no entry, as the hidden one in the first test demonstrates,
    // so each Thing shows itself from the start.
    Show();
  }
  void Draw() override { Drawn().push_back(name_); }
  std::uint8_t GetCollisionClass() override { return cls; }
  std::uint8_t cls = kCollisionUnit;

 private:
  std::string name_;
};

// A terrain window of n x n model points; point (c, r) is at index r * n + c.
class Terrain : public CubObjBase_CL, public CubDrawList_CL::CellDrawer {
 public:
  Terrain(std::uint8_t cls, int n) : cls_(cls), n_(n), points_(static_cast<size_t>(n * n)) {
    // The base class keeps a bare pointer into points_, so the vector must not change size
    // afterwards, and a copied Terrain would still point at the points of its source.
    ModelPoints = points_.data();
    ModelPointCount = static_cast<std::uint32_t>(points_.size());
    Show();
  }
  CubModelPoint& Point(int c, int r) { return points_[static_cast<size_t>(r * n_ + c)]; }
  std::uint8_t GetCollisionClass() override { return cls_; }
  void DrawCell(std::int32_t column, std::int32_t row) override {
    Drawn().push_back(std::to_string(column) + "," + std::to_string(row));
  }

 private:
  std::uint8_t cls_;
  int n_;
  std::vector<CubModelPoint> points_;
};

class DrawListTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Drawn().clear();
    root().Camera.Init(&root(), CubPose{}, CubAngles{});
  }
  CubDrawList_CL& list() { return root().DrawList; }
  void Add(CubObjBase_CL* o) { list().AddObject(&root().Camera, o); }
  // The pointers lead into the list's own entries, so the tests read a walk before they add or
  // reset again and take a new one afterwards.
  std::vector<const CubDrawEntry*> Walk() {
    std::vector<const CubDrawEntry*> out;
    for (const CubDrawEntry* e = list().Head; e; e = e->next) out.push_back(e);
    return out;
  }
};

TEST_F(DrawListTest, FartherFirstAndEqualKeysInTheOrderAdded) {
  Thing a("a", At(0, 0, 100)), b("b", At(0, 300, 0)), c("c", At(100, 0, 0)),
      d("d", At(0, 0, -200)), e("e", At(-300, 0, 0)), hidden("hidden", At(0, 0, 50));
  hidden.Hide();
  for (Thing* t : {&a, &b, &c, &d, &e, &hidden}) Add(t);

  EXPECT_EQ(list().Count, 5);
  std::vector<std::pair<CubObjBase_CL*, std::uint32_t>> got;
  for (const CubDrawEntry* entry : Walk()) {
    got.emplace_back(entry->object, entry->key);
    EXPECT_EQ(entry->column, 0);
    EXPECT_EQ(entry->row, 0);
    EXPECT_EQ(entry->collisionClass, kCollisionUnit);
  }
  // Each key is the distance from the origin: b and e are both 300 away on different axes and keep
  // the order in which they were added, as do a and c at 100. The hidden object at 50 is missing.
  const std::vector<std::pair<CubObjBase_CL*, std::uint32_t>> expected = {
      {&b, 300}, {&e, 300}, {&d, 200}, {&a, 100}, {&c, 100}};
  EXPECT_EQ(got, expected);

  list().DrawAll();
  EXPECT_EQ(Drawn(), (std::vector<std::string>{"b", "e", "d", "a", "c"}));
}

TEST_F(DrawListTest, AFullListKeepsTheNearestCandidates) {
  Thing near("near", At(0, 0, 500)), far("far", At(0, 0, 1000)), same("same", At(1000, 0, 0)),
      farther("farther", At(0, 0, 2000)), nearest("nearest", At(0, 0, 10));
  Add(&far);
  // Starting at 1 counts the far object already added: one entry at 1000 and 9999 at 500 make
  // exactly 10000, with the far one at the head as the next to be evicted.
  for (int i = 1; i < CubDrawList_CL::kCapacity; ++i) Add(&near);
  ASSERT_EQ(list().Count, CubDrawList_CL::kCapacity);
  EXPECT_EQ(list().Head->object, &far);

  Add(&farther);  // farther than the head: dropped
  EXPECT_EQ(list().Head->object, &far);
  EXPECT_EQ(Walk().size(), 10000u);

  Add(&same);  // as far as the head: takes its place
  auto all = Walk();
  EXPECT_EQ(all.size(), 10000u);
  EXPECT_EQ(all.front()->object, &same);
  EXPECT_EQ(all[1]->object, &near);

  Add(&nearest);  // the farthest leaves, the new one goes last
  all = Walk();
  EXPECT_EQ(list().Count, CubDrawList_CL::kCapacity);
  EXPECT_EQ(all.size(), 10000u);
  EXPECT_EQ(all.front()->object, &near);
  EXPECT_EQ(all.back()->object, &nearest);
  EXPECT_EQ(all.back()->key, 10u);
}

// Many entries with few distinct keys, past the capacity: the list must hold
// exactly what a plain model holds, ordered farthest first with ties in the
// order added, the full list giving up its farthest (earliest among equals).
TEST_F(DrawListTest, LongRunsMatchAPlainModelThroughTiesAndEviction) {
  // The distances run from 100 to 100 + 37 * 22 = 914. With 13000 additions over 23 keys, long
  // runs of equal keys are certain.
  constexpr int kDistances = 23;
  std::vector<std::unique_ptr<Thing>> things;
  for (int i = 0; i < kDistances; ++i)
    things.push_back(std::make_unique<Thing>(std::to_string(i), At(0, 0, 100 + 37 * i)));
  struct Item {
    std::uint32_t key;
    std::uint32_t seq;
    CubObjBase_CL* object;
  };
  std::vector<Item> model;  // kept sorted in draw order
  // The sequence number breaks ties, so upper_bound places a new item behind the items with the
  // same key, just as the list should.
  auto before = [](const Item& a, const Item& b) { return a.key != b.key ? a.key > b.key : a.seq < b.seq; };
  std::uint32_t state = 12345u, seq = 0;
  auto check = [&] {
    const auto all = Walk();
    ASSERT_EQ(all.size(), model.size());
    ASSERT_EQ(list().Count, static_cast<std::int32_t>(model.size()));
    for (size_t i = 0; i < all.size(); ++i) {
      ASSERT_EQ(all[i]->key, model[i].key) << "at " << i;
      ASSERT_EQ(all[i]->object, model[i].object) << "at " << i;
    }
  };
  for (int n = 0; n < CubDrawList_CL::kCapacity + 3000; ++n) {
    // A fixed start and unsigned wrap-around give the same picks on each run. The picks use higher
    // bits because the low bits of such a generator repeat after short periods.
    state = state * 1103515245u + 12345u;
    // Nearer things grow likelier as the list fills, so the full list both drops and evicts.
    int pick = static_cast<int>((state >> 16) % kDistances);
    if (n > CubDrawList_CL::kCapacity) pick = std::min(pick, static_cast<int>((state >> 8) % kDistances));
    Thing* t = things[static_cast<size_t>(pick)].get();
    const std::uint32_t key = static_cast<std::uint32_t>(100 + 37 * pick);
    Add(t);
    const Item item{key, seq++, t};
    // Once full, the model drops a key greater than the front's. An equal key, say 914 against
    // 914, removes the front and goes in behind the remaining equals. A dropped item has still
    // used up a sequence number, which leaves a gap but does not disturb the order.
    if (static_cast<std::int32_t>(model.size()) == CubDrawList_CL::kCapacity) {
      if (key > model.front().key) continue;
      model.erase(model.begin());
    }
    model.insert(std::upper_bound(model.begin(), model.end(), item, before), item);
    if (n == 500 || n == CubDrawList_CL::kCapacity - 1) check();
  }
  check();
  list().Reset();
  EXPECT_EQ(list().Head, nullptr);
  // After the reset the list must work as if new. Keys 211, 285 and 211 come out as 285, 211, 211,
  // and an object added twice has two entries.
  Add(things[3].get());
  Add(things[5].get());
  Add(things[3].get());
  const auto all = Walk();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0]->object, things[5].get());
  EXPECT_EQ(all[1]->object, things[3].get());
  EXPECT_EQ(all[2]->object, things[3].get());
}

TEST_F(DrawListTest, NearTerrainCellsAreListedUpToTheDrawDistance) {
  Terrain ground(kCollisionTerrain, 37);
  ground.Pose = At(0, 0, 3000);  // every point at the origin: each cell 3000 away
  struct Case {
    std::int32_t drawDistance;
    std::int32_t count;
  };
  // A near cell's key is its distance plus 2048, and the limit applies to that sum, inclusively:
  // 5048 passes a draw distance of 5048 and fails one of 5047. The 37 x 37 points form 36 x 36 =
  // 1296 cells.
  for (Case c : {Case{3000 + 2048, 1296}, Case{3000 + 2047, 0}}) {
    SCOPED_TRACE(c.drawDistance);
    list().Reset();
    ground.DrawDistance = c.drawDistance;
    Add(&ground);
    EXPECT_EQ(list().Count, c.count);
  }
  // Equal keys keep the order of the scan: column outer, row inner.
  list().Reset();
  ground.DrawDistance = 100000;
  Add(&ground);
  const auto all = Walk();
  ASSERT_EQ(all.size(), 1296u);
  auto cell = [](const CubDrawEntry* e) {
    return std::to_string(e->column) + "," + std::to_string(e->row);
  };
  EXPECT_EQ(cell(all[0]), "0,0");
  EXPECT_EQ(cell(all[1]), "0,1");
  EXPECT_EQ(cell(all[36]), "1,0");
  EXPECT_EQ(cell(all.back()), "35,35");
  EXPECT_EQ(all[0]->key, 5048u);
}

TEST_F(DrawListTest, ACellIsKeyedByTheMeanOfItsCornersPlusTheTerrainPosition) {
  Terrain ground(kCollisionTerrain, 37);
  // The odd offsets make the corner sums negative and not divisible by four, so rounding toward
  // zero (-1498) can be told apart from rounding down (-1499).
  for (int c = 0; c < 37; ++c)
    for (int r = 0; r < 37; ++r) ground.Point(c, r) = CubModelPoint{c * 1000 - 5001 + r, -r * 7, r * 1000};
  ground.Pose = At(300, 0, -400);
  ground.DrawDistance = 1000000;
  const CubPose eye = At(2000, -50, 1000);
  root().Camera.Init(&root(), eye, CubAngles{});
  Add(&ground);
  ASSERT_EQ(list().Count, 1296);
  int seen = 0;
  for (const CubDrawEntry* e : Walk()) {
    if (e->column != 3 || e->row != 2) continue;
    ++seen;
    // Corners (3,2) (4,2) (3,3) (4,3): x sums to -5994 and y to -70, each
    // divided by 4 toward zero.
    const CubPose centre = At(-1498 + 300, -17, 2500 - 400);
    EXPECT_EQ(e->key, static_cast<std::uint32_t>(CubObjBase_CL::Distance3D(eye, centre)) + 2048u);
  }
  // Without this count the test would pass even if cell (3,2) were not in the list, since the key
  // check inside the loop would not run.
  EXPECT_EQ(seen, 1);
}

TEST_F(DrawListTest, FarTerrainCellsAreListedHoweverFar) {
  Terrain ring(kCollisionFarTerrain, 15);
  ring.Pose = At(0, 0, 3000000);
  // A draw distance of 0 would shut out near terrain, yet the 14 x 14 = 196 far cells are listed.
  // Their keys add 20480 instead of 2048.
  ring.DrawDistance = 0;
  Add(&ring);
  EXPECT_EQ(list().Count, 196);
  EXPECT_EQ(list().Head->key, 3000000u + 20480u);
  EXPECT_EQ(list().Head->collisionClass, kCollisionFarTerrain);
}

struct BrightCase {
  std::uint8_t flir, locked;
  const char* bright;
};

TEST_F(DrawListTest, EachEntryIsDrawnWithFreshBrightnessAndNoBlend) {
  const BrightCase cases[] = {{1, 0, "0 255 0"}, {0, 0, "254 254 254"}, {1, 1, "254 254 254"}};
  for (const BrightCase& c : cases) {
    SCOPED_TRACE(c.bright);
    list().Reset();
    Drawn().clear();
    // The cells have the key 9000 + 2048 = 11048 and the thing 100, so the thing is drawn last
    // although it is added first. That makes 1296 + 1 = 1297 draws, and as many brightness and
    // blend calls.
    Terrain ground(kCollisionTerrain, 37);
    ground.Pose = At(0, 0, 9000);
    ground.DrawDistance = 100000;
    Thing thing("thing", At(0, 0, 100));
    Add(&thing);
    Add(&ground);
    root().ObjectManager.SetFlir(c.flir);
    root().Camera.LockFlag = c.locked;
    // Logging is on only around DrawAll, so calls made while building the scene do not enter the
    // counts.
    kit::test::EnableCallLog(true);
    kit::test::ClearCallLog();
    list().DrawAll();
    kit::test::EnableCallLog(false);

    ASSERT_EQ(Drawn().size(), 1297u);
    EXPECT_EQ(Drawn().front(), "0,0");
    EXPECT_EQ(Drawn()[1295], "35,35");
    EXPECT_EQ(Drawn().back(), "thing");
    int bright = 0, blend = 0;
    for (const auto& call : kit::test::CallLog()) {
      if (call.name == "SetDrawBright") {
        ++bright;
        EXPECT_EQ(call.args, c.bright);
      } else if (call.name == "SetDrawBlendMode") {
        ++blend;
        EXPECT_EQ(call.args, "0 255");
      }
    }
    EXPECT_EQ(bright, 1297);
    EXPECT_EQ(blend, 1297);
  }
}

TEST_F(DrawListTest, ResetEmptiesTheListAndKeepsTheOwner) {
  EXPECT_EQ(list().WireViewColor, GetColor(120, 120, 50));
  Thing thing("thing", At(0, 0, 100));
  Add(&thing);
  list().Reset();
  EXPECT_EQ(list().Count, 0);
  EXPECT_EQ(list().Head, nullptr);
  EXPECT_EQ(list().Entries[0].object, nullptr);
  EXPECT_EQ(list().Root, &root());
  list().DrawAll();
  EXPECT_TRUE(Drawn().empty());
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
