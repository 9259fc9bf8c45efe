#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Control/cub_object_manager.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_obj_base.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

namespace Kind = CubRegisterKind;

// A box relative to the position, flat on top.
CubBoundingBox Box(std::int32_t x_min, std::int32_t y_bottom, std::int32_t z_min,
                   std::int32_t size_x, std::int32_t size_z, std::int32_t height) {
  CubBoundingBox b;
  b.xMin = x_min, b.yBottom = y_bottom, b.zMin = z_min;
  b.sizeX = size_x, b.sizeZ = size_z, b.height = height;
  for (std::int32_t& h : b.cornerHeights) h = height;
  return b;
}

struct Contact {
  CubObjBase_CL* other;
  std::int32_t side;
  std::int32_t x, y, z;
};

// Collide calls of every Thing, in order, as "self>other" names.
std::vector<std::string>* g_collide_log = nullptr;

// An object of a fixed class and box that keeps still and records its contacts.
class Thing : public CubObjBase_CL {
 public:
  Thing(std::uint8_t cls, CubBoundingBox box, std::string name = "")
      : cls_(cls), box_(box), name_(std::move(name)) {}
  std::uint8_t GetCollisionClass() override { return cls_; }
  std::int32_t GetTypeId() override { return 4711; }
  CubBoundingBox GetBoundingBox() override { return box_; }
  void Update() override {}
  bool Collide(CubObjBase_CL* other) override {
    auto* thing = dynamic_cast<Thing*>(other);
    if (g_collide_log) g_collide_log->push_back(name_ + ">" + (thing ? thing->name_ : "?"));
    return CubObjBase_CL::Collide(other);
  }
  void OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) override {
    contacts.push_back({other, side, push.x, push.y, push.z});
  }

  std::vector<Contact> contacts;

 private:
  std::uint8_t cls_;
  CubBoundingBox box_;
  std::string name_;
};

// Ground whose height is its own y plus a tenth of x, so the probe's x shows.
class SlopedGround : public CubGround_CL {
 public:
  explicit SlopedGround(std::uint8_t cls) : cls_(cls) {}
  std::uint8_t GetCollisionClass() override { return cls_; }
  void Update() override {}
  std::int32_t HeightAt(std::int32_t x, std::int32_t, std::int32_t) const override {
    return Pose.y + x / 10;
  }

 private:
  std::uint8_t cls_;
};

std::string ReadLog(const std::string& dir) {
  std::ifstream in(dir + "/error_v300.log", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class CollisionTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    g_collide_log = &log_;
  }
  void TearDown() override {
    g_collide_log = nullptr;
    owned_.clear();
    GameFixture::TearDown();
  }

  CubObjectManager_CL& om() { return root().ObjectManager; }

  // An initialised object the test keeps.
  Thing* Make(std::uint8_t cls, CubBoundingBox box, CubPose at, std::int32_t heading = 0,
              const std::string& name = "") {
    owned_.push_back(std::make_unique<Thing>(cls, box, name));
    Thing* t = owned_.back().get();
    t->Init(&root(), at, CubAngles{0, heading, 0});
    return t;
  }
  // An initialised object the manager owns.
  template <class T>
  T* Add(T* object, std::int32_t kind, CubPose at) {
    object->Init(&root(), at, CubAngles{});
    om().Register(object, kind);
    return object;
  }
  Thing* AddThing(std::uint8_t cls, CubBoundingBox box, std::int32_t kind, CubPose at,
                  const std::string& name) {
    return Add(new Thing(cls, box, name), kind, at);
  }
  void Pass() {
    root().DrawList.Reset();
    om().Update();
  }

  std::vector<std::string> log_;
  std::vector<std::unique_ptr<Thing>> owned_;
};

// ---- the base box ----

TEST_F(CollisionTest, BaseBoxSpansTheModelPointsWithTheBottomAtTheLargestY) {
  struct Case {
    const char* name;
    std::vector<CubModelPoint> points;
    CubBoundingBox box;
  } cases[] = {
      {"no points", {}, CubBoundingBox{}},
      {"one point", {{5, 6, 7}}, Box(5, 6, 7, 0, 0, 0)},
      {"spread", {{0, 0, 0}, {-10, 40, 20}, {30, -60, -5}}, Box(-10, 40, -5, 40, 25, 100)},
      {"rising then falling", {{0, -10, 0}, {0, -30, 0}, {0, 5, 0}}, Box(0, 5, 0, 0, 0, 35)},
  };
  for (Case& c : cases) {
    SCOPED_TRACE(c.name);
    CubObjBase_CL o;
    o.ModelPoints = c.points.empty() ? nullptr : c.points.data();
    o.ModelPointCount = static_cast<std::uint32_t>(c.points.size());
    const CubBoundingBox b = o.GetBoundingBox();
    EXPECT_EQ(b.xMin, c.box.xMin);
    EXPECT_EQ(b.yBottom, c.box.yBottom);
    EXPECT_EQ(b.zMin, c.box.zMin);
    EXPECT_EQ(b.sizeX, c.box.sizeX);
    EXPECT_EQ(b.sizeZ, c.box.sizeZ);
    EXPECT_EQ(b.height, c.box.height);
    for (std::int32_t h : b.cornerHeights) EXPECT_EQ(h, c.box.height);
    EXPECT_EQ(o.GetBoxHeight(), c.box.height);
    o.ModelPoints = nullptr;
  }
}

// ---- the box response ----

struct PushCase {
  const char* name;
  CubBoundingBox tBox;
  CubPose tAt;
  std::int32_t heading;
  std::uint8_t otherClass;
  CubBoundingBox oBox;
  CubPose oAt;
  bool responds;
  std::int32_t side;
  std::int32_t px, py, pz;
  std::uint8_t code;
};

// A tall wide slab that leaves x as the axis of least overlap.
const CubBoundingBox kUnit = Box(0, 0, 0, 100, 1000, 1000);
const CubBoundingBox kSlab = Box(100, 500, -500, 100, 2000, 2000);

TEST_F(CollisionTest, BoxResponsePushesAlongTheLeastOverlap) {
  const PushCase cases[] = {
      {"faces touching in x", kUnit, At(0, 0, 0), 0, kCollisionUnit, kSlab, At(0, 0, 0), true, 2,
       -1, 0, 0, 3},
      {"a gap of one in x", kUnit, At(0, 0, 0), 0, kCollisionUnit, kSlab, At(1, 0, 0), false, 0,
       0, 0, 0, 0},
      // T from -1500 to -1000 on a structure whose top is -1000.
      {"resting on a structure", Box(0, 0, 0, 100, 100, 500), At(0, -1000, 0), 0,
       kCollisionStructure, Box(-500, 0, -500, 1000, 1000, 1000), At(0, 0, 0), true, 1, 0, -1, 0,
       1},
      {"one above a structure", Box(0, 0, 0, 100, 100, 500), At(0, -1001, 0), 0,
       kCollisionStructure, Box(-500, 0, -500, 1000, 1000, 1000), At(0, 0, 0), false, 0, 0, 0, 0,
       0},
      // The other's bottom lies 100 into T's top: pushed down.
      {"under an overhang", Box(0, 0, 0, 100, 100, 1000), At(0, 0, 0), 0, kCollisionStructure,
       Box(-500, -900, -500, 1000, 1000, 2100), At(0, 0, 0), true, 0, 0, 101, 0, 0},
      {"touching in z toward plus", Box(0, 0, 100, 1000, 100, 1000), At(0, 0, 0), 0,
       kCollisionUnit, Box(-500, 500, 0, 2000, 100, 2000), At(0, 0, 0), true, 4, 0, 0, 1, 5},
      {"touching in z toward minus", Box(0, 0, 0, 1000, 100, 1000), At(0, 0, 0), 0,
       kCollisionUnit, Box(-500, 500, 100, 2000, 100, 2000), At(0, 0, 0), true, 5, 0, 0, -1, 4},
      {"touching in x toward plus", Box(100, 0, 0, 100, 1000, 1000), At(0, 0, 0), 0,
       kCollisionUnit, Box(0, 500, -500, 100, 2000, 2000), At(0, 0, 0), true, 3, 1, 0, 0, 2},
      // An equal way out on both sides of x goes toward minus.
      {"a tie in x", Box(0, 0, 0, 100, 1000, 1000), At(0, 0, 0), 0, kCollisionUnit,
       Box(0, 500, -500, 100, 2000, 2000), At(0, 0, 0), true, 2, -101, 0, 0, 3},
      {"a three-way tie goes vertical", Box(0, 0, 0, 10, 10, 10), At(0, 0, 0), 0,
       kCollisionUnit, Box(0, 0, 0, 10, 10, 10), At(0, 0, 0), true, 1, 0, -11, 0, 1},
      {"z before x", Box(0, 0, 0, 10, 10, 1000), At(0, 0, 0), 0, kCollisionUnit,
       Box(0, 500, 0, 10, 10, 2000), At(0, 0, 0), true, 5, 0, 0, -11, 4},
  };
  for (const PushCase& c : cases) {
    SCOPED_TRACE(c.name);
    Thing* t = Make(kCollisionUnit, c.tBox, c.tAt, c.heading);
    Thing* o = Make(c.otherClass, c.oBox, c.oAt);
    EXPECT_EQ(t->ResolveCollision(o, 0), c.responds);
    const CubPose p = t->GetPose();
    EXPECT_EQ(p.x, c.tAt.x + c.px);
    EXPECT_EQ(p.y, c.tAt.y + c.py);
    EXPECT_EQ(p.z, c.tAt.z + c.pz);
    EXPECT_EQ(t->ContactCode, c.code);
    ASSERT_EQ(t->contacts.size(), c.responds ? 1u : 0u);
    if (!c.responds) continue;
    EXPECT_EQ(t->contacts[0].other, o);
    EXPECT_EQ(t->contacts[0].side, c.side);
    EXPECT_EQ(t->contacts[0].x, c.px);
    EXPECT_EQ(t->contacts[0].y, c.py);
    EXPECT_EQ(t->contacts[0].z, c.pz);
  }
}

TEST_F(CollisionTest, UnitWithoutModelPointsCollidesAtItsPosition) {
  // The plain base box: no model points, all zero.
  class PlainUnit : public CubObjBase_CL {
   public:
    std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  };
  PlainUnit t;
  t.Init(&root(), At(50, -500, 500), CubAngles{});
  Thing* o = Make(kCollisionStructure, Box(0, 0, 0, 1000, 1000, 1000), At(0, 0, 0));
  EXPECT_TRUE(t.Collide(o));
  // The least way out is 51 toward minus x.
  EXPECT_EQ(t.GetPose().x, -1);
}

TEST_F(CollisionTest, RestingOnAStructureIsLiftedByOneEveryTime) {
  Thing* t = Make(kCollisionUnit, Box(0, 0, 0, 100, 100, 500), At(0, -1000, 0));
  Thing* o = Make(kCollisionStructure, Box(-500, 0, -500, 1000, 1000, 1000), At(0, 0, 0));
  for (int i = 0; i < 3; ++i) {
    t->Pose.y = -1000;
    ASSERT_TRUE(t->Collide(o));
    EXPECT_EQ(t->GetPose().y, -1001);
  }
  ASSERT_EQ(t->contacts.size(), 3u);
  for (const Contact& c : t->contacts) EXPECT_EQ(c.side, 1);
}

TEST_F(CollisionTest, SideCodeFollowsTheHeadingSector) {
  // Pushed toward +z and toward -x, at the edges of every sector.
  struct Case {
    std::int32_t heading, zPlus, xMinus;
  } cases[] = {{0, 4, 2},     {4499, 4, 2},  {4500, 2, 5},  {13499, 2, 5}, {13500, 5, 3},
               {22499, 5, 3}, {22500, 3, 4}, {31499, 3, 4}, {31500, 4, 2}, {35999, 4, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.heading);
    Thing* tz = Make(kCollisionUnit, Box(0, 0, 100, 1000, 100, 1000), At(0, 0, 0), c.heading);
    Thing* oz = Make(kCollisionUnit, Box(-500, 500, 0, 2000, 100, 2000), At(0, 0, 0));
    ASSERT_TRUE(tz->Collide(oz));
    EXPECT_EQ(tz->contacts.at(0).side, c.zPlus);
    Thing* tx = Make(kCollisionUnit, kUnit, At(0, 0, 0), c.heading);
    Thing* ox = Make(kCollisionUnit, kSlab, At(0, 0, 0));
    ASSERT_TRUE(tx->Collide(ox));
    EXPECT_EQ(tx->contacts.at(0).side, c.xMinus);
  }
}

TEST_F(CollisionTest, DeepStartOrNoMoveChangeOnlyTheirPart) {
  // A start-of-frame y below 300 makes even an x-least overlap vertical.
  Thing* deep = Make(kCollisionUnit, kUnit, At(0, 0, 0));
  Thing* slab = Make(kCollisionUnit, kSlab, At(0, 0, 0));
  deep->StartOfFramePose.y = 301;
  ASSERT_TRUE(deep->Collide(slab));
  EXPECT_EQ(deep->contacts.at(0).side, 1);
  EXPECT_EQ(deep->contacts.at(0).y, -1501);
  EXPECT_EQ(deep->GetPose().y, -1501);

  Thing* at300 = Make(kCollisionUnit, kUnit, At(0, 0, 0));
  at300->StartOfFramePose.y = 300;
  ASSERT_TRUE(at300->Collide(slab));
  EXPECT_EQ(at300->contacts.at(0).x, -1);

  // No-move proposes the push without moving.
  Thing* still = Make(kCollisionUnit, kUnit, At(0, 0, 0));
  ASSERT_TRUE(still->ResolveCollision(slab, 1));
  EXPECT_EQ(still->contacts.at(0).x, -1);
  EXPECT_EQ(still->GetPose().x, 0);
  EXPECT_EQ(still->ContactCode, 3);
}

TEST_F(CollisionTest, OnlyAUnitIsPushedAndOnlyByUnitsStructuresAndTerrain) {
  // This object of each class other than unit answers false and keeps still.
  for (std::uint8_t cls : {2, 4, 8, 16, 32, 64, 128}) {
    SCOPED_TRACE(int{cls});
    Thing* t = Make(cls, kUnit, At(0, 0, 0));
    Thing* o = Make(kCollisionUnit, kSlab, At(0, 0, 0));
    EXPECT_FALSE(t->Collide(o));
    EXPECT_EQ(t->GetPose().x, 0);
    EXPECT_TRUE(t->contacts.empty());
  }
  // A unit answers false to the other classes, boxes overlapping or not.
  for (std::uint8_t cls : {8, 16, 32, 128}) {
    SCOPED_TRACE(int{cls});
    Thing* t = Make(kCollisionUnit, kUnit, At(0, 0, 0));
    Thing* o = Make(cls, kSlab, At(0, 0, 0));
    EXPECT_FALSE(t->Collide(o));
    EXPECT_TRUE(t->contacts.empty());
  }
}

TEST_F(CollisionTest, AnUnknownClassIsFatal) {
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  Thing* o = Make(kCollisionUnit, kSlab, At(0, 0, 0));
  for (std::uint8_t cls : {0, 3}) {
    Thing* t = Make(cls, kUnit, At(0, 0, 0));
    EXPECT_THROW(t->Collide(o), CubProcessEnded);
  }
  SetCubEndProcessHandler(nullptr);
  const std::string text = ReadLog(dir());
  EXPECT_NE(text.find("Object/cub_obj_base 3992\n不明なオブジェクト種別です。\n4711\n"),
            std::string::npos)
      << text;
}

TEST_F(CollisionTest, GroundResponsePutsTheBoxBottomOnTheGround) {
  for (std::uint8_t cls : {4, 64}) {
    SCOPED_TRACE(int{cls});
    SlopedGround ground(cls);
    ground.Init(&root(), At(0, 100, 0), CubAngles{});
    // Bottom at 40 + 20 = 60; the ground at x 500 lies at 150.
    Thing* t = Make(kCollisionUnit, Box(0, 20, 0, 10, 10, 10), At(500, 40, 0));
    ASSERT_TRUE(t->ResolveCollision(&ground, 1));
    EXPECT_EQ(t->GetPose().y, 40);
    ASSERT_TRUE(t->Collide(&ground));
    EXPECT_EQ(t->GetPose().y, 130);
    ASSERT_EQ(t->contacts.size(), 2u);
    for (const Contact& c : t->contacts) {
      EXPECT_EQ(c.side, 1);
      EXPECT_EQ(c.x, 0);
      EXPECT_EQ(c.y, 90);
      EXPECT_EQ(c.z, 0);
    }
  }
}

TEST_F(CollisionTest, RecentStructureContactLiftsFromLogicVersion105) {
  // Frame k: pushed toward -x off a structure (contact code 3). Frame k + 1:
  // the least overlap lies in z, or again in x.
  struct Case {
    std::int32_t version;
    bool againInX;
    std::int32_t side;  // 1 lifted, 5 pushed in z, 2 pushed in x
  } cases[] = {{105, false, 1}, {104, false, 5}, {105, true, 2}, {104, true, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.version << (c.againInX ? " x" : " z"));
    root().LogicVersion = c.version;
    Thing* structure = Make(kCollisionStructure, kSlab, At(0, 0, 0));
    Thing* t = Make(kCollisionUnit, kUnit, At(0, 0, 0));
    t->Age = 10;
    ASSERT_TRUE(t->Collide(structure));
    EXPECT_EQ(t->StructureContactAge, 10);
    EXPECT_EQ(t->ContactCode, 3);

    t->Age = 11;
    Thing* next = c.againInX ? Make(kCollisionStructure, kSlab, t->GetPose())
                             : Make(kCollisionStructure, Box(-500, 500, 1000, 2000, 100, 2000),
                                    t->GetPose());
    ASSERT_TRUE(t->Collide(next));
    EXPECT_EQ(t->contacts.at(1).side, c.side);
    EXPECT_EQ(t->StructureContactAge, c.side == 1 ? 0 : 11);
  }
}

TEST_F(CollisionTest, JoinedPartsFollowOnlyAPushOutOfABox) {
  Thing* body = Make(kCollisionUnit, kUnit, At(0, 0, 0));
  Thing* part = Make(kCollisionNone, kUnit, At(0, 0, 0));
  auto* joints = new CubJointManager_CL;
  body->AttachJointManager(joints);
  joints->AddJoint(joints->AddJoint(nullptr, body, 0), part, 0);
  Thing* slab = Make(kCollisionStructure, kSlab, At(0, 0, 0));

  ASSERT_TRUE(body->ResolveCollision(slab, 1));
  EXPECT_EQ(part->GetPose().x, 0);
  ASSERT_TRUE(body->Collide(slab));
  EXPECT_EQ(body->GetPose().x, -1);
  EXPECT_EQ(part->GetPose().x, -1);

  SlopedGround ground(kCollisionTerrain);
  ground.Init(&root(), At(0, 100, 0), CubAngles{});
  ASSERT_TRUE(body->Collide(&ground));
  EXPECT_EQ(body->GetPose().y, 100);
  EXPECT_EQ(part->GetPose().y, 0);
}

TEST_F(CollisionTest, ContactWithAUnitLeavesTheStructureAgeAlone) {
  Thing* t = Make(kCollisionUnit, kUnit, At(0, 0, 0));
  t->Age = 10;
  ASSERT_TRUE(t->Collide(Make(kCollisionUnit, kSlab, At(0, 0, 0))));
  EXPECT_EQ(t->StructureContactAge, 0);
}

// ---- the collision pass ----

TEST_F(CollisionTest, PassMeetsTheClassesOfEachMover) {
  // a is registered first, so its turn comes first; "a>b b>a" is a's turn
  // with b, "b>a a>b" is b's turn with a.
  struct Case {
    std::uint8_t a, b;
    const char* calls;
  } cases[] = {
      // a's push parts them, so b's turn finds nothing.
      {1, 1, "a>b b>a"}, {1, 2, "a>b b>a"}, {32, 1, "a>b b>a"}, {32, 2, "a>b b>a"},
      {16, 1, "a>b b>a"},        {16, 2, ""},       {2, 1, "b>a a>b"},  {1, 16, "b>a a>b"},
      {8, 1, ""},                {128, 1, ""},      {1, 128, ""},       {1, 32, "b>a a>b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int{c.a} << " " << int{c.b});
    om().Reset(&root());
    log_.clear();
    AddThing(c.a, Box(0, 0, 0, 100, 100, 100), Kind::Append, At(0, 0, 0), "a");
    AddThing(c.b, Box(0, 0, 0, 100, 100, 100), Kind::Append, At(0, 0, 0), "b");
    Pass();
    std::string calls;
    for (const std::string& s : log_) calls += (calls.empty() ? "" : " ") + s;
    EXPECT_EQ(calls, c.calls);
  }
}

TEST_F(CollisionTest, PassSkipsPartsAndTheirDirectParents) {
  struct Case {
    const char* name;
    bool collide;
  } cases[] = {{"part of the other", false},
               {"parent of the other", false},
               {"same parent", false},
               {"part and grandparent", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    om().Reset(&root());
    log_.clear();
    // Targets meet units only, so only a's turn can call.
    Thing* a = AddThing(kCollisionTarget, kUnit, Kind::Append, At(0, 0, 0), "a");
    Thing* b = AddThing(kCollisionUnit, kUnit, Kind::Append, At(0, 0, 0), "b");
    Thing* p = AddThing(kCollisionNone, kUnit, Kind::Append, At(0, 0, 0), "p");
    Thing* g = AddThing(kCollisionNone, kUnit, Kind::Append, At(0, 0, 0), "g");
    const std::string n = c.name;
    if (n == "part of the other") a->SetParent(b);
    if (n == "parent of the other") b->SetParent(a);
    if (n == "same parent") a->SetParent(p), b->SetParent(p);
    if (n == "part and grandparent") a->SetParent(p), p->SetParent(b), b->SetParent(g);
    Pass();
    const bool called = !log_.empty() && log_[0] == "a>b";
    EXPECT_EQ(called, c.collide);
  }
}

TEST_F(CollisionTest, PassLandsAUnitBelowTheGroundOnly) {
  struct Case {
    std::uint8_t groundClass;
    std::int32_t y, landedY;
  } cases[] = {{64, 10, 0}, {4, 10, 0}, {64, 0, 0}, {64, -5, -5}, {128, 10, 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << int{c.groundClass} << " at " << c.y);
    om().Reset(&root());
    Add(new SlopedGround(c.groundClass), Kind::Ground, At(0, 0, 0));
    Thing* t = AddThing(kCollisionUnit, Box(0, 0, 0, 10, 10, 10), Kind::Append, At(0, c.y, 0), "t");
    Pass();
    EXPECT_EQ(t->GetPose().y, c.landedY);
    // Resting exactly on the surface is not below it.
    EXPECT_EQ(t->contacts.size(), c.y > 0 && c.groundClass != 128 ? 1u : 0u);
  }
}

TEST_F(CollisionTest, PassTellsTheOtherUnitBeforeTheMoverMoves) {
  Thing* a = AddThing(kCollisionUnit, kUnit, Kind::Append, At(0, 0, 0), "a");
  Thing* b = AddThing(kCollisionUnit, kSlab, Kind::Append, At(0, 0, 0), "b");
  Pass();
  // b hears of a push of +1 without moving; a moves by -1, after which b's
  // own Collide and b's turn find them apart.
  EXPECT_EQ(a->GetPose().x, -1);
  EXPECT_EQ(b->GetPose().x, 0);
  ASSERT_EQ(a->contacts.size(), 1u);
  ASSERT_EQ(b->contacts.size(), 1u);
  EXPECT_EQ(a->contacts[0].x, -1);
  EXPECT_EQ(b->contacts[0].x, 1);
  EXPECT_EQ(log_, (std::vector<std::string>{"a>b", "b>a"}));
}

struct NearCase {
  const char* name;
  std::int32_t version;
  std::int32_t x, z;
  // (column, row) of the slots up to the first empty one; column 99 = spare cell B.
  std::vector<std::pair<std::int32_t, std::int32_t>> slots;
};

TEST_F(CollisionTest, NearCellsAreTheTwoByTwoBlockTowardTheNearerHalves) {
  constexpr std::int32_t S = 99;
  const NearCase cases[] = {
      {"upper halves", 105, 20000, 20000, {{15, 15}, {16, 15}, {16, 16}, {15, 16}}},
      {"lower column", 105, 5000, 20000, {{14, 15}, {15, 15}, {15, 16}, {14, 16}}},
      {"lower row", 105, 20000, 5000, {{15, 14}, {16, 14}, {16, 15}, {15, 15}}},
      {"negative x, old", 104, -30000, 20000, {{13, 15}, {14, 15}, {14, 16}, {13, 16}}},
      {"negative x", 105, -30000, 20000, {{14, 15}, {15, 15}, {15, 16}, {14, 16}}},
      {"negative z, old", 104, 20000, -30000, {{15, 13}, {16, 13}, {16, 14}, {15, 14}}},
      {"edge of the grid", 105, 363000, 20000, {{29, 15}, {S, 0}, {S, 0}, {29, 16}}},
      {"outside, own cell first", 105, 415000, 20000, {{S, 0}}},
      {"outside, neighbour first", 105, 405000, 20000, {}},
      {"far negative, old", 104, -410000, 20000, {}},
      {"far negative", 105, -410000, 20000, {{S, 0}, {0, 15}, {0, 16}}},
  };
  for (const NearCase& c : cases) {
    SCOPED_TRACE(c.name);
    root().LogicVersion = c.version;
    CubObjectList* cells[CubObjectManager_CL::kNearCellSlots + 1];
    om().CollectNearCells(At(c.x, 0, c.z), cells);
    std::vector<CubObjectList*> want;
    for (const auto& [col, row] : c.slots)
      want.push_back(col == S ? &om().SpareB : &om().GridB[row][col]);
    std::vector<CubObjectList*> got;
    for (int i = 0; cells[i]; ++i) got.push_back(cells[i]);
    EXPECT_EQ(got, want);
    EXPECT_EQ(cells[CubObjectManager_CL::kNearCellSlots], nullptr);
  }
}

TEST_F(CollisionTest, PassSearchesTheNearCellsOfGridBOnly) {
  struct Case {
    const char* name;
    std::int32_t unitX;
    std::int32_t kind;
    std::int32_t structureX;
    long searched;  // times the unit was made to collide with the structure
  } cases[] = {
      {"spare cell B, own cell outside", 415000, Kind::StaticAlways, 415000, 1},
      {"spare cell B, behind an empty slot", 405000, Kind::StaticAlways, 405000, 0},
      {"spare cell B twice at the edge", 363000, Kind::StaticAlways, 380000, 2},
      {"grid B cell", 20000, Kind::StaticAlways, 20000, 1},
      {"grid B cell next door", 20000, Kind::StaticAlways, 30000, 1},
      {"grid B cell out of the block", 20000, Kind::StaticAlways, -30000, 0},
      {"grid A never collides", 20000, Kind::StaticVisible, 20000, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    om().Reset(&root());
    // A tall wide wall around the structure's position, reaching the unit.
    const std::int32_t reach = c.unitX - c.structureX;
    const CubBoundingBox wall =
        Box(std::min(reach, 0) - 50, 5000, -500, std::abs(reach) + 100, 1000, 10000);
    log_.clear();
    AddThing(kCollisionUnit, Box(0, 0, 0, 10, 10, 10), Kind::Append, At(c.unitX, 0, 20000), "t");
    AddThing(kCollisionStructure, wall, c.kind, At(c.structureX, 0, 20000), "s");
    Pass();
    EXPECT_EQ(std::count(log_.begin(), log_.end(), "t>s"), c.searched);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
