/*
 * Checks how the object manager files, runs, draws and frees the objects handed to it. Add gives a
 * Probe its pose and registers it, Pass runs one frame, and the probes write their Update,
 * PostUpdate and Draw calls to the fixture's log. Results are read from that log, the manager's
 * lists, the draw list and the Alive set, which probes join on construction and leave on
 * destruction. Alive outlives the tests, so TearDown checks that it is empty after the base
 * fixture has gone down. A registered probe belongs to the manager; one that Register refuses must
 * be deleted by its test.
 */
#include "Control/cub_object_manager.h"

#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Control/cub_system_manager.h"
#include "Object/cub_ground.h"
#include "kit/kit_test.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Kind = CubRegisterKind;

// Objects still alive: the manager is the only deleter, so this shows what it freed.
std::set<const CubObjBase_CL*>& Alive() {
  static std::set<const CubObjBase_CL*> alive;
  return alive;
}

class Probe : public CubObjBase_CL {
 public:
  Probe(std::string name, std::vector<std::string>* log) : name_(std::move(name)), log_(log) {
    Alive().insert(this);
    Show();
  }
  ~Probe() override { Alive().erase(this); }

  // The start pose is copied before the move, so it shows what the manager had stored by the time
  // it called Update. Logging before onUpdate puts whatever the callback causes after this entry.
  void Update() override {
    ++updates;
    startSeen = StartOfFramePose;
    Pose.x += step;
    Note("U:");
    if (onUpdate) onUpdate();
  }
  void PostUpdate() override { Note("P:"); }
  void Draw() override { Note("D:"); }
  std::uint8_t GetCollisionClass() override { return cls; }
  std::int32_t GetTypeId() override { return type; }

  // A terrain window of n x n points, all at the object's origin.
  void GivePoints(int n) {
    // The base class gets a bare pointer into the vector, so the points should be changed through
    // this method, which sets buffer, pointer and count together. n = 37 gives 1369 points.
    points.assign(static_cast<size_t>(n * n), CubModelPoint{});
    ModelPoints = points.data();
    ModelPointCount = static_cast<std::uint32_t>(points.size());
  }

  int updates = 0;
  std::int32_t step = 0;
  CubPose startSeen;
  std::uint8_t cls = kCollisionNone;
  std::int32_t type = 0;
  // Runs inside the manager's pass, on each update. A callback that refers to another probe has to
  // guard itself, for instance with updates == 1, as that probe may have been freed by the next
  // pass.
  std::function<void()> onUpdate;
  std::vector<CubModelPoint> points;

 private:
  void Note(const char* what) {
    if (log_) log_->push_back(what + name_);
  }
  std::string name_;
  std::vector<std::string>* log_;
};

// Derives from CubGround_CL, which Probe does not, so the tests can tell a real ground class from
// an object that merely reports a terrain collision class. It is not tracked in Alive.
class TestGround : public CubGround_CL {
 public:
  explicit TestGround(std::uint8_t c) : cls(c) {}
  std::uint8_t GetCollisionClass() override { return cls; }
  std::uint8_t cls;
};

std::string ReadLog(const std::string& dir) {
  std::ifstream in(dir + "/error_v300.log", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class ObjectManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    Alive().clear();
  }
  void TearDown() override {
    GameFixture::TearDown();
    EXPECT_TRUE(Alive().empty()) << "the manager's reset leaves no object behind";
  }

  CubObjectManager_CL& om() { return root().ObjectManager; }

  Probe* Add(std::int32_t kind, CubPose pose = {}, const std::string& name = "") {
    auto* p = new Probe(name, &log);
    // The pose has to be set before Register, which picks the grid cell from it.
    p->Pose = pose;
    om().Register(p, kind);
    return p;
  }
  // Compares the address without following it, so it may be asked about an object that has already
  // been freed.
  static bool IsAlive(const CubObjBase_CL* o) { return Alive().count(o) != 0; }

  // One frame as the director runs it: the draw list is emptied first.
  void Pass() {
    // Update adds to the draw list, so without this reset Listed would still return the previous
    // frame's objects.
    root().DrawList.Reset();
    om().Update();
  }
  std::vector<CubObjBase_CL*> Listed() {
    std::vector<CubObjBase_CL*> out;
    for (CubDrawEntry* e = root().DrawList.Head; e; e = e->next) out.push_back(e->object);
    return out;
  }
  // Headings are in hundredths of a degree: 0 looks towards growing z, 9000 towards growing x, and
  // 18000 and 27000 the opposite ways.
  void PlaceCamera(std::int32_t x, std::int32_t z, std::int32_t heading) {
    root().Camera.Init(&root(), At(x, 0, z), CubAngles{0, heading, 0});
  }
  static std::vector<CubObjBase_CL*> Objects(const CubObjectList& list) {
    std::vector<CubObjBase_CL*> out;
    for (CubObjectListNode* n = list.first; n; n = n->next) out.push_back(n->object);
    return out;
  }
  std::vector<CubObjBase_CL*> Units() {
    std::vector<CubObjBase_CL*> out;
    for (CubUnitListNode* n = om().Units.first; n; n = n->next) out.push_back(n->object);
    return out;
  }

  std::vector<std::string> log;
};

using Objs = std::vector<CubObjBase_CL*>;

TEST_F(ObjectManagerTest, PlayerIsAFriendlyUnitFirstInTheMainListAndItsDeletionClearsIt) {
  Probe* other = Add(Kind::Append);
  auto* player = new Probe("", &log);
  player->Side = 1;
  om().Register(player, Kind::Player);

  EXPECT_EQ(om().GetPlayer(), player);
  EXPECT_EQ(player->Side, 0);
  EXPECT_EQ(Objects(om().MainList), (Objs{player, other}));
  EXPECT_EQ(Units(), (Objs{player}));

  // This flags the object and frees nothing, so both probes can still be read until the pass
  // below.
  om().RemoveAllButPlayer();
  EXPECT_TRUE(other->IsRemoved());
  EXPECT_FALSE(player->IsRemoved());

  player->Remove();
  Pass();
  EXPECT_FALSE(IsAlive(player));
  EXPECT_FALSE(IsAlive(other));
  EXPECT_EQ(om().GetPlayer(), nullptr);
  EXPECT_TRUE(Units().empty());
  EXPECT_TRUE(Objects(om().MainList).empty());

  // Without a player every main-list object is flagged.
  Probe* later = Add(Kind::Append);
  om().RemoveAllButPlayer();
  EXPECT_TRUE(later->IsRemoved());
}

struct KindCase {
  std::int32_t kind;
  std::uint8_t sideAfter;  // the object starts with side 1
  bool main, ground, unit, gridA, gridB;
};

// Each kind is checked against all the lists, including those it must stay out of. 30000 / 25000 =
// 1 plus 15 gives column 16, and -1 + 15 gives row 14; the grids are indexed row first.
TEST_F(ObjectManagerTest, EachKindFilesTheObjectInItsLists) {
  const KindCase cases[] = {
      {Kind::Append, 1, true, false, false, false, false},
      {Kind::Ground, 1, false, true, false, false, false},
      {Kind::StaticVisible, 1, false, false, false, true, false},
      {Kind::StaticAlways, 1, false, false, false, false, true},
      {Kind::EnemyUnit, 1, true, false, true, false, false},
      {Kind::FriendlyUnit, 0, true, false, true, false, false},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.kind);
    om().Reset(&root());
    auto* p = new Probe("", &log);
    p->Side = 1;
    p->Pose = At(30000, 0, -30000);  // column 16, row 14
    om().Register(p, c.kind);
    auto has = [&](const Objs& v) { return v.size() == 1 && v[0] == p; };
    EXPECT_EQ(p->Side, c.sideAfter);
    EXPECT_EQ(has(Objects(om().MainList)), c.main);
    EXPECT_EQ(has(Objects(om().GroundList)), c.ground);
    EXPECT_EQ(has(Units()), c.unit);
    EXPECT_EQ(has(Objects(om().GridA[14][16])), c.gridA);
    EXPECT_EQ(has(Objects(om().GridB[14][16])), c.gridB);
    EXPECT_EQ(om().GetPlayer(), nullptr);
  }
}

TEST_F(ObjectManagerTest, ALodListMarksTheObject) {
  Probe* plain = Add(Kind::Append);
  auto* lod = new Probe("", &log);
  lod->LodPoints[0] = 4;
  om().Register(lod, Kind::Append);
  EXPECT_EQ(plain->LodListFlag, 0);
  EXPECT_EQ(lod->LodListFlag, 1);
}

struct CellCase {
  std::int32_t x, z;
  std::int32_t column, row;
  bool outside;
};

// The expected cells follow from dividing by 25000, truncating towards zero, and adding 15. So
// 24999 and -24999 both land in 15, -399999 gives -15 + 15 = 0, and -400000 gives -1, which is
// outside. Inside, columns and rows run from 0 to 29.
TEST_F(ObjectManagerTest, GridCellsAre25000UnitsWithADoubleCentreAndSpareCellsOutside) {
  const CellCase cases[] = {
      {0, 0, 15, 15, false},
      {24999, -24999, 15, 15, false},  // the centre cell spans both signs
      {25000, -25000, 16, 14, false},
      {-399999, 374999, 0, 29, false},
      {-400000, 0, -1, 15, true},
      {375000, 0, 30, 15, true},
      {0, 400000, 15, 31, true},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.z);
    std::int32_t column = 0, row = 0;
    CubObjectManager_CL::GridColumnRowOf(At(c.x, 0, c.z), &column, &row);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(CubObjectManager_CL::IsOutsideGrid(column, row), c.outside);
    Probe* a = Add(Kind::StaticVisible, At(c.x, 0, c.z));
    Probe* b = Add(Kind::StaticAlways, At(c.x, 0, c.z));
    CubObjectList* cell_a = om().GetGridCellA(column, row);
    CubObjectList* cell_b = om().GetGridCellB(column, row);
    EXPECT_EQ(cell_a == &om().SpareA, c.outside);
    EXPECT_EQ(cell_b == &om().SpareB, c.outside);
    // The cells are not emptied between rows and the first rows share one, so the new object is
    // looked for at the end.
    EXPECT_EQ(cell_a->last->object, a);
    EXPECT_EQ(cell_b->last->object, b);
  }
}

TEST_F(ObjectManagerTest, RegisteringAnUnknownKindIsFatal) {
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  for (std::int32_t kind : {7, -1}) {
    SCOPED_TRACE(kind);
    auto* p = new Probe("", &log);
    p->type = 31;
    EXPECT_THROW(om().Register(p, kind), CubProcessEnded);
    EXPECT_TRUE(Objects(om().MainList).empty());
    delete p;  // never taken over
  }
  SetCubEndProcessHandler(nullptr);
  const std::string text = ReadLog(dir());
  EXPECT_NE(text.find("Control/cub_object_manager 1704\n"
                      "不明な種別でオブジェクトを登録しようとしました。\n31\n"),
            std::string::npos)
      << text;
}

struct StackCase {
  std::int32_t version;
  std::int32_t kind;
  std::int32_t firstY, secondY;
  std::int32_t secondX;
  std::uint8_t firstStacked, secondStacked;
};

// Stacking needs the same x and z, grid B and a newer logic version than 104. The flag goes to the
// lower object, so registering a higher one can mark an object that was already there.
TEST_F(ObjectManagerTest, TheLowerOfTwoStaticsOnOneSpotIsStacked) {
  const StackCase cases[] = {
      {105, Kind::StaticAlways, 0, 100, 0, 0, 1},    // y grows downwards: 100 is lower
      {105, Kind::StaticAlways, 100, 0, 0, 1, 0},    // whichever came first
      {105, Kind::StaticAlways, 50, 50, 0, 0, 1},    // equal: the later one
      {105, Kind::StaticAlways, 0, 100, 1, 0, 0},    // x differs
      {104, Kind::StaticAlways, 0, 100, 0, 0, 0},    // older recordings
      {105, Kind::StaticVisible, 0, 100, 0, 0, 0},   // grid A never stacks
  };
  for (const StackCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.version << " " << c.firstY << "/" << c.secondY);
    om().Reset(&root());
    root().LogicVersion = c.version;
    Probe* first = Add(c.kind, At(7000, c.firstY, 9000));
    Probe* second = Add(c.kind, At(7000 + c.secondX, c.secondY, 9000));
    EXPECT_EQ(first->StackedFlag, c.firstStacked);
    EXPECT_EQ(second->StackedFlag, c.secondStacked);
  }
}

// The ring has 200 slots, so the 201st object wraps to slot 0, flags the object found there and
// takes its place. The flagged object is not deleted yet, which is why marks[0] may still be read.
TEST_F(ObjectManagerTest, The201stCappedObjectFlagsTheFirst) {
  std::vector<Probe*> marks;
  for (int i = 0; i < 201; ++i) {
    marks.push_back(Add(Kind::StaticVisible));
    om().TrackCappedObject(marks.back());
  }
  EXPECT_TRUE(marks[0]->IsRemoved());
  for (int i = 1; i < 201; ++i) EXPECT_FALSE(marks[i]->IsRemoved()) << i;
  EXPECT_EQ(om().CappedRing[0], marks[200]);
  EXPECT_EQ(om().CappedIndex, 1);
}

// Here the pass frees the object, not the ring, so the manager has to clear its pointers at that
// moment. The index stands at 1 by then: 200 more objects fill slots 1 to 199 and then 0, and
// bring it back to 1.
TEST_F(ObjectManagerTest, NoPointerToADeletedObjectIsKept) {
  for (std::int32_t kind : {Kind::StaticVisible, Kind::StaticAlways, Kind::Append}) {
    SCOPED_TRACE(kind);
    om().Reset(&root());
    Probe* mark = Add(kind);
    om().TrackCappedObject(mark);
    om().CommandVehicle = mark;
    mark->Remove();  // flagged by something other than the ring
    Pass();
    ASSERT_FALSE(IsAlive(mark));
    EXPECT_EQ(om().CappedRing[0], nullptr);
    EXPECT_EQ(om().CommandVehicle, nullptr);
    // Wrapping round to the slot must not touch the freed object.
    for (int i = 0; i < 200; ++i) om().TrackCappedObject(Add(Kind::StaticVisible));
    EXPECT_EQ(om().CappedIndex, 1);
  }
}

// ClearAll sets flags and leaves the deleting to the passes, so a flagged object in a cell that is
// not run, like spare_a, lives on until Reset.
TEST_F(ObjectManagerTest, ClearAllFlagsEverythingButTheSpareCellBAndEmptiesTheRing) {
  Probe* plain = Add(Kind::Append);
  Probe* ground = Add(Kind::Ground);
  Probe* a = Add(Kind::StaticVisible);
  Probe* spare_a = Add(Kind::StaticVisible, At(400000, 0, 0));
  Probe* b = Add(Kind::StaticAlways);
  Probe* spare_b = Add(Kind::StaticAlways, At(400000, 0, 0));
  om().TrackCappedObject(a);
  om().ClearAll();
  for (Probe* p : {plain, ground, a, spare_a, b}) EXPECT_TRUE(p->IsRemoved());
  EXPECT_FALSE(spare_b->IsRemoved());
  EXPECT_EQ(om().CappedRing[0], nullptr);
  EXPECT_EQ(om().CappedIndex, 0);

  // The passes delete them; the spare cell B is never run, only reset.
  Pass();
  for (Probe* p : {plain, ground, a, b}) EXPECT_FALSE(IsAlive(p));
  EXPECT_TRUE(IsAlive(spare_a));  // its cell is not ahead of the camera
  EXPECT_EQ(spare_b->updates, 0);
  om().Reset(&root());
  EXPECT_TRUE(Alive().empty());
}

// Unlike ClearAll, Reset frees the objects at once, without a pass, and also takes the command
// vehicle, flash countdown and night view back to null or 0.
TEST_F(ObjectManagerTest, ResetForgetsEveryStateItKeeps) {
  Add(Kind::Player);
  om().TrackCappedObject(Add(Kind::StaticVisible));
  auto* dummy = new Probe("", &log);
  om().Register(dummy, Kind::Append);
  om().CommandVehicle = dummy;
  om().CommandVehicleFlag = 1;
  om().FlashCountdown = 30;
  om().SetFlir(1);
  om().Reset(&root());
  EXPECT_TRUE(Alive().empty());
  EXPECT_EQ(om().GetPlayer(), nullptr);
  EXPECT_EQ(om().CommandVehicle, nullptr);
  EXPECT_EQ(om().CommandVehicleFlag, 0);
  EXPECT_EQ(om().FlashCountdown, 0);
  EXPECT_EQ(om().IsFlirOn(), 0);
  EXPECT_EQ(om().CappedRing[0], nullptr);
  EXPECT_EQ(om().Units.first, nullptr);
}

// An id of 0 finds nothing although an object carries it, and of two objects with the same id or
// type the one registered first is returned.
TEST_F(ObjectManagerTest, LookupsSearchTheMainListOnly) {
  Probe* zero = Add(Kind::Append);
  zero->ObjectId = 0;
  Probe* five = Add(Kind::Append);
  five->ObjectId = 5;
  five->type = 300;
  Probe* also_five = Add(Kind::EnemyUnit);
  also_five->ObjectId = 5;
  also_five->type = 300;
  Probe* in_grid = Add(Kind::StaticAlways);
  in_grid->ObjectId = 9;
  in_grid->type = 12037;

  EXPECT_EQ(om().FindById(0), nullptr);
  EXPECT_EQ(om().FindById(5), five);
  EXPECT_EQ(om().FindById(9), nullptr);
  EXPECT_EQ(om().FindByTypeId(300), five);
  EXPECT_EQ(om().FindByTypeId(12037), nullptr);
}

// The first object with collision class 64 decides, and the answer is null if it is not a
// CubGround_CL, as in row four. Without a 64 the head of the list is taken on the same condition;
// in row three that is index 0, because class 128 does not count as near.
TEST_F(ObjectManagerTest, TheGroundIsTheFirstNearTerrainElseTheFirstGroundObject) {
  struct Case {
    std::vector<std::pair<bool, std::uint8_t>> list;  // (is a ground class, collision class)
    int expected;                                     // index, -1 for none
  };
  const Case cases[] = {
      {{}, -1},
      {{{false, 8}, {true, 8}, {true, 64}, {true, 64}}, 2},
      {{{true, 8}, {true, 128}}, 0},
      {{{true, 8}, {false, 64}}, -1},  // the near terrain is not a ground class
      {{{false, 8}, {true, 8}}, -1},   // a sky first: no ground, though one follows
  };
  for (const Case& c : cases) {
    om().Reset(&root());
    std::vector<CubObjBase_CL*> made;
    for (auto [is_ground, cls] : c.list) {
      CubObjBase_CL* o = nullptr;
      if (is_ground) {
        o = new TestGround(cls);
      } else {
        auto* p = new Probe("", &log);
        p->cls = cls;
        o = p;
      }
      om().Register(o, Kind::Ground);
      made.push_back(o);
    }
    CubObjBase_CL* expected = c.expected < 0 ? nullptr : made[static_cast<size_t>(c.expected)];
    EXPECT_EQ(static_cast<CubObjBase_CL*>(om().GetGround()), expected) << c.expected;
  }
}

// At frame 100 the limit is 100 - 15 = 85, inclusive, so 84 is too old. The distance comes from
// PreviousPose, and an equal one does not replace the best so far. At frame 10 the limit wraps to
// 4294967291, so even a unit seen in frame 10 is passed over.
TEST_F(ObjectManagerTest, TheSpottedEnemyIsTheNearestSeenInTheLast15Frames) {
  struct Unit {
    std::int32_t kind, spotted, distance;
  };
  const Unit units[] = {
      {Kind::EnemyUnit, 85, 500},
      {Kind::EnemyUnit, 90, 300},     // the answer
      {Kind::FriendlyUnit, 100, 10},  // not an enemy
      {Kind::EnemyUnit, 84, 1},       // seen too long ago
      {Kind::EnemyUnit, 95, 300},     // a tie: the first one stays
  };
  std::vector<Probe*> made;
  for (const Unit& u : units) {
    made.push_back(Add(u.kind));
    made.back()->LastSpottedFrame = u.spotted;
    made.back()->PreviousPose.distance = u.distance;
  }
  root().FrameCounter = 100;
  EXPECT_EQ(om().FindSpottedEnemy(), made[1]);
  // Early in the run the threshold wraps round as an unsigned number.
  root().FrameCounter = 10;
  made[1]->LastSpottedFrame = 10;
  EXPECT_EQ(om().FindSpottedEnemy(), nullptr);
}

struct GatherCase {
  std::int32_t x, z, heading;
  std::vector<std::pair<int, int>> cells;  // (column, row); (-1, -1) for the spare cell A
};

// The camera's own cell comes first, then two rows of five ahead with the far row leading, then
// the cells at its sides. Facing outwards from x 380000, which is column 30, they all lie outside
// and collapse into one spare cell.
TEST_F(ObjectManagerTest, TheGatheredCellsLieAheadOfTheCamera) {
  const GatherCase cases[] = {
      {380000, 0, 27000,
       {{-1, -1}, {28, 17}, {28, 16}, {28, 15}, {28, 14}, {28, 13},
        {29, 17}, {29, 16}, {29, 15}, {29, 14}, {29, 13}}},
      {380000, 0, 9000, {{-1, -1}}},
      {0, 0, 0,
       {{15, 15}, {13, 17}, {14, 17}, {15, 17}, {16, 17}, {17, 17}, {13, 16}, {14, 16},
        {15, 16}, {16, 16}, {17, 16}, {14, 15}, {16, 15}}},
      {0, 0, 18000,
       {{15, 15}, {13, 13}, {14, 13}, {15, 13}, {16, 13}, {17, 13}, {13, 14}, {14, 14},
        {15, 14}, {16, 14}, {17, 14}, {14, 15}, {16, 15}}},
      // At the edge the spare cell stands once for all the outside cells.
      {-390000, 0, 0,
       {{0, 15}, {-1, -1}, {0, 17}, {1, 17}, {2, 17}, {0, 16}, {1, 16}, {2, 16}, {1, 15}}},
  };
  for (const GatherCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << " heading " << c.heading);
    PlaceCamera(c.x, c.z, c.heading);
    // One slot more than the limit, for the null pointer that ends the list.
    CubObjectList* out[CubObjectManager_CL::kMaxVisibleCells + 1];
    om().GatherVisibleCells(out);
    std::vector<std::pair<int, int>> got;
    for (CubObjectList* cell : out) {
      if (!cell) break;
      if (cell == &om().SpareA) {
        got.emplace_back(-1, -1);
      } else {
        // The grid is one block of 30 by 30 cells, so the offset from its start gives both
        // numbers: cell [14][16] is 14 * 30 + 16 = 436, with 436 % 30 = 16 and 436 / 30 = 14.
        const auto index = cell - &om().GridA[0][0];
        got.emplace_back(static_cast<int>(index % 30), static_cast<int>(index / 30));
      }
    }
    EXPECT_EQ(got, c.cells);
    EXPECT_EQ(out[c.cells.size()], nullptr);
  }
}

// One spare cell stands for all places outside. From x -390000 the object at x 400000 is run
// although it lies beyond the opposite edge, because some cell near the camera is outside.
TEST_F(ObjectManagerTest, AnObjectOutsideTheGridRunsOnlyWhileTheSpareCellIsAhead) {
  Probe* far = Add(Kind::StaticVisible, At(400000, 0, 0));
  PlaceCamera(0, 0, 0);
  Pass();
  EXPECT_EQ(far->updates, 0);
  EXPECT_TRUE(Listed().empty());
  PlaceCamera(380000, 0, 9000);
  Pass();
  EXPECT_EQ(far->updates, 1);
  EXPECT_EQ(Listed(), (Objs{far}));
  PlaceCamera(-390000, 0, 0);  // an outside cell among the offsets
  Pass();
  EXPECT_EQ(far->updates, 2);
}

// The order is player, rest of the main list, grid A, grid B, ground, whatever the order of
// registration, and PostUpdate goes to the main list alone. Both spare cells stay out of this
// pass. In the second frame the start pose is the 10 reached in the first, while Pose moves on to
// 20.
TEST_F(ObjectManagerTest, ThePassRunsTheListsInOrderWithTheStartOfFramePose) {
  Add(Kind::Ground, {}, "ground");
  Add(Kind::StaticAlways, {}, "b");
  Add(Kind::StaticVisible, {}, "a");
  Add(Kind::StaticVisible, At(400000, 0, 0), "spare");
  Add(Kind::StaticAlways, At(400000, 0, 0), "spareB");
  Probe* plain = Add(Kind::Append, {}, "main");
  Add(Kind::Player, {}, "player");
  plain->step = 10;
  om().FlashCountdown = 1;
  Pass();
  EXPECT_EQ(log, (std::vector<std::string>{"U:player", "U:main", "U:a", "U:b", "U:ground",
                                           "P:player", "P:main"}));
  EXPECT_EQ(om().FlashCountdown, 0);
  Pass();
  EXPECT_EQ(om().FlashCountdown, 0);
  EXPECT_EQ(plain->startSeen.x, 10);
  EXPECT_EQ(plain->StartOfFramePose.x, 10);
  EXPECT_EQ(plain->Pose.x, 20);
}

// Deletion follows directly after an object's own Update. b is flagged before its turn, so it
// still updates and then goes. a is flagged after its turn, so it is listed and post-updated once
// more, then goes after its next Update without a PostUpdate.
TEST_F(ObjectManagerTest, RemovalFollowsTheFlaggedObjectsOwnUpdate) {
  Probe* a = Add(Kind::Append, {}, "a");
  Probe* b = Add(Kind::Append, {}, "b");
  Probe* c = Add(Kind::Append, {}, "c");
  Probe* d = Add(Kind::Append, {}, "d");
  a->onUpdate = [a, b] {
    if (a->updates == 1) b->Remove();  // a later object: goes this pass
  };
  c->onUpdate = [a, c] {
    if (c->updates == 1) a->Remove();  // an earlier object: goes next pass
  };
  d->onUpdate = [d] { d->Remove(); };  // itself: goes this pass
  Pass();
  EXPECT_EQ(log, (std::vector<std::string>{"U:a", "U:b", "U:c", "U:d", "P:a", "P:c"}));
  EXPECT_TRUE(IsAlive(a));
  EXPECT_FALSE(IsAlive(b));
  EXPECT_FALSE(IsAlive(d));
  EXPECT_EQ(Listed(), (Objs{a, c}));
  log.clear();
  Pass();
  EXPECT_EQ(log, (std::vector<std::string>{"U:a", "U:c", "P:c"}));
  EXPECT_FALSE(IsAlive(a));
  EXPECT_EQ(Objects(om().MainList), (Objs{c}));
}

// New objects join the end of the main list while it is being walked, so the child is reached in
// the same pass and gets its PostUpdate too.
TEST_F(ObjectManagerTest, ObjectsAppendedDuringThePassRunInIt) {
  Probe* spawner = Add(Kind::Append, {}, "spawner");
  spawner->onUpdate = [this, spawner] {
    if (spawner->updates == 1) Add(Kind::Append, {}, "child");
  };
  Pass();
  EXPECT_EQ(log, (std::vector<std::string>{"U:spawner", "U:child", "P:spawner", "P:child"}));
}

// The limit is inclusive: 100 of 100 is listed, 101 is not. The part's own distances would give
// the opposite answer, 5000 being beyond its 1000 and 0 within it, so the result must come from
// the root.
TEST_F(ObjectManagerTest, ADrawDistanceDecidesAndAPartFollowsItsRoot) {
  struct Case {
    std::int32_t rootDistance, rootDrawDistance;
    bool listed;
  };
  const Case cases[] = {{100, 100, true}, {101, 100, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rootDistance);
    om().Reset(&root());
    Probe* body = Add(Kind::Append, {}, "body");
    body->Pose.distance = c.rootDistance;
    body->DrawDistance = c.rootDrawDistance;
    Probe* part = Add(Kind::Append, {}, "part");
    part->SetParent(body);
    part->SetAttached(1);
    part->Pose.distance = c.listed ? 5000 : 0;  // its own distance does not count
    part->DrawDistance = 1000;
    log.clear();
    Pass();
    EXPECT_EQ(part->updates, 0);  // its root's joints move it
    EXPECT_EQ(Listed(), c.listed ? (Objs{body, part}) : Objs{});
  }
}

// A window of n points a side has n - 1 squares a side, with one draw entry each: 37 gives 36 * 36
// = 1296 and 15 gives 14 * 14 = 196. An object without a terrain class is updated but adds
// nothing.
TEST_F(ObjectManagerTest, OnlyTerrainOfTheGroundListEntersTheDrawList) {
  struct Case {
    std::uint8_t cls;
    int points;
    std::int32_t entries;
  };
  const Case cases[] = {{kCollisionNone, 37, 0}, {kCollisionTerrain, 37, 1296},
                        {kCollisionFarTerrain, 15, 196}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.cls));
    om().Reset(&root());
    Probe* ground = Add(Kind::Ground);
    ground->cls = c.cls;
    ground->GivePoints(c.points);
    ground->DrawDistance = 1000000;
    Pass();
    EXPECT_EQ(ground->updates, 1);
    EXPECT_EQ(root().DrawList.Count, c.entries);
  }
}

// Removal belongs to the run of a cell, so a flagged object in grid A survives the skipped frame
// and goes in the next one. That is also why a has one update after two passes.
TEST_F(ObjectManagerTest, WhileFramesAreSkippedGridANeitherRunsNorDrawsNorDeletes) {
  Probe* a = Add(Kind::StaticVisible, {}, "a");
  Probe* flagged = Add(Kind::StaticVisible, {}, "flagged");
  flagged->Remove();
  Probe* b = Add(Kind::StaticAlways, {}, "b");
  root().FrameSkip = 1;
  Pass();
  EXPECT_EQ(log, (std::vector<std::string>{"U:b"}));
  EXPECT_TRUE(IsAlive(flagged));
  EXPECT_EQ(Listed(), (Objs{b}));
  root().FrameSkip = 0;
  Pass();
  EXPECT_FALSE(IsAlive(flagged));
  EXPECT_EQ(a->updates, 1);
  EXPECT_EQ(Listed(), (Objs{a, b}));
}

// The night view leaves green as the one value above 0: 20 in mission 6, 50 in mission 3. A locked
// camera, or a FLIR value other than 1, gives 254 for all three.
TEST_F(ObjectManagerTest, DrawingSetsTheNightVisionBrightnessThenGroundThenTheList) {
  struct Case {
    std::uint8_t flir, locked, mission;
    const char* bright;
  };
  const Case cases[] = {
      {1, 0, 6, "0 20 0"},
      {1, 0, 3, "0 50 0"},
      {1, 1, 3, "254 254 254"},
      {0, 0, 3, "254 254 254"},
      {2, 0, 3, "254 254 254"},  // only exactly 1 is the night view
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bright);
    om().Reset(&root());
    Add(Kind::Ground, {}, "ground");
    Add(Kind::Append, {}, "thing");
    Pass();
    // Set after the reset, which switches the night view off, and after the pass, which fills the
    // draw list that Draw then goes through.
    om().SetFlir(c.flir);
    root().Camera.LockFlag = c.locked;
    root().Director.MissionNumber = c.mission;
    log.clear();
    // The call log is on for Draw alone, so its entry 0 is the first library call that Draw makes.
    kit::test::EnableCallLog(true);
    kit::test::ClearCallLog();
    om().Draw();
    kit::test::EnableCallLog(false);
    ASSERT_FALSE(kit::test::CallLog().empty());
    EXPECT_EQ(kit::test::CallLog()[0].name, "SetDrawBright");
    EXPECT_EQ(kit::test::CallLog()[0].args, c.bright);
    EXPECT_EQ(log, (std::vector<std::string>{"D:ground", "D:thing"}));
  }
}

// The lock masks the setting when it is read: the answer turns to 0 without another call to
// SetFlir.
TEST_F(ObjectManagerTest, FlirReadsOffWhileTheCameraIsLocked) {
  om().SetFlir(1);
  EXPECT_EQ(om().IsFlirOn(), 1);
  root().Camera.LockFlag = 1;
  EXPECT_EQ(om().IsFlirOn(), 0);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
