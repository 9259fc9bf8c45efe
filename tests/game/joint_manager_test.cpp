// Joint trees: paths, angles, placement of the parts, motion scripts and the
// life of parts that leave the tree.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "Control/cub_scenario_command.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_obj_base.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

CubModelPoint Pt(std::int32_t x, std::int32_t y, std::int32_t z) {
  CubModelPoint p;
  p.x = x, p.y = y, p.z = z;
  return p;
}

// A model of a few points, rebuilt from its local coordinates on every transform.
class Body : public CubObjBase_CL {
 public:
  // Points 0, 1 and 2 of the default model are the attach points the tests hang parts on. local_
  // is declared before points_, so it has taken the argument by the time points_ copies it. The
  // base class gets a raw pointer into points_, so that vector must never be resized after this.
  explicit Body(std::vector<CubModelPoint> local = {Pt(0, 0, 0), Pt(100, 0, 0), Pt(0, -50, 0)})
      : local_(std::move(local)), points_(local_) {
    ModelPoints = points_.data();
    ModelPointCount = static_cast<std::uint32_t>(points_.size());
  }
  // Puts back x, y and z only; other members of a point keep their values. Without this, a
  // transform that works on the points in place would start from the previous result. The level
  // argument is ignored, so near and far builds are alike.
  void BuildModel(std::uint8_t) override {
    for (std::size_t i = 0; i < local_.size(); ++i) {
      points_[i].x = local_[i].x;
      points_[i].y = local_[i].y;
      points_[i].z = local_[i].z;
    }
  }
  // The count shows whether a walk of the tree reached this part, and how often in one frame.
  void Update() override {
    ++updates;
    CubObjBase_CL::Update();
  }
  int updates = 0;
  std::vector<CubModelPoint> local_;
  std::vector<CubModelPoint> points_;
};

bool SameAngles(const CubAngles& a, const CubAngles& b) {
  return a.pitch == b.pitch && a.heading == b.heading && a.roll == b.roll;
}

// Reads the whole log from the working directory, so the tests depend on where they are run. A log
// that cannot be opened reads as an empty string.
std::string ReadLog() {
  std::ifstream in("error_v300.log", std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class JointManagerTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    // With the camera at the origin, a body at z = 1000 is exactly 1000 away, which the draw
    // distance test relies on.
    root().Camera.SetPose(At(0, 0, 0), CubAngles{});
  }
  void TearDown() override {
    // The fatal word test installs a handler that throws; taking it out here keeps it from
    // reaching later tests. The bodies were initialised with the root, so they are destroyed
    // before the base fixture is torn down.
    SetCubEndProcessHandler(nullptr);
    owned_.clear();
    GameFixture::TearDown();
  }
  // An initialised object at the point, owned by the test.
  Body* Make(const CubPose& at = At(0, 0, 1000)) {
    // The vector holds pointers, so a Body stays at its address while the vector grows and the
    // returned raw pointer remains good until TearDown.
    owned_.push_back(std::make_unique<Body>());
    owned_.back()->Init(&root(), at, CubAngles{});
    return owned_.back().get();
  }
  // An initialised object at the point, owned by the object manager.
  Body* Register(const CubPose& at = At(0, 0, 1000)) {
    // Not put in owned_: the object manager deletes it, and a second owner would free it twice. A
    // test must not touch the pointer once the manager has dropped the object.
    auto* b = new Body;
    b->Init(&root(), at, CubAngles{});
    root().ObjectManager.Register(b, 0);
    return b;
  }
  // The root with its manager and root node.
  CubJointManager_CL* Rig(CubObjBase_CL* body) {
    // A null parent makes the body the root node, found at path 0. Parts are then hung on that
    // node or on nodes below it.
    auto* m = new CubJointManager_CL;
    body->AttachJointManager(m);
    m->AddJoint(nullptr, body, 0);
    return m;
  }
  // A part hung as the factory hangs it.
  CubJointNode* Hang(CubJointManager_CL* m, CubJointNode* on, CubObjBase_CL* part,
                     std::int32_t point) {
    // Flag and parent are set before the node is added. The parent is the object held by the node,
    // so that node must still have its part. The node returned can carry the next part, which is
    // how the tests build branches.
    part->SetAttached(1);
    part->SetParent(on->part);
    return m->AddJoint(on, part, point);
  }
  // Writes the script under its five-digit name and loads it back by number: number 1 becomes
  // JointSenario00001.sen. Each script in these tests takes its own number, so none overwrites
  // another.
  CubScenarioCommand* Motion(int number, const std::string& text) {
    char name[64];
    std::snprintf(name, sizeof name, "joint_senario/JointSenario%05d.sen", number);
    dir_->WriteFile(name, text);
    return root().Director.Executant.LoadJointScenario(number);
  }
  // Same scheme as Motion, but in the directory for object scripts, so the two kinds can share a
  // number.
  CubScenarioCommand* ObjectScript(int number, const std::string& text) {
    char name[64];
    std::snprintf(name, sizeof name, "obj_senario/ObjSenario%05d.sen", number);
    dir_->WriteFile(name, text);
    return root().Director.Executant.LoadObjectScenario(number);
  }

  std::vector<std::unique_ptr<Body>> owned_;
};

// ---- paths and angles ----

TEST_F(JointManagerTest, PathsNameOneChildPerDigitAndZeroActsAsOne) {
  // This manager is attached to no body, so the test deletes the tree itself; the parts stay with
  // owned_.
  CubJointManager_CL m;
  Body* body = Make();
  CubJointNode* r = m.AddJoint(nullptr, body, 0);
  CubJointNode* a = m.AddJoint(r, Make(), 0);
  CubJointNode* b = m.AddJoint(r, Make(), 0);
  CubJointNode* a1 = m.AddJoint(a, Make(), 0);
  CubJointNode* a2 = m.AddJoint(a, Make(), 0);
  CubJointNode* a11 = m.AddJoint(a1, Make(), 0);
  CubJointNode* b1 = m.AddJoint(b, Make(), 0);

  // Digits are read from the left, one level each. 21 is the second child of the root, then its
  // first child, b1. A 0 inside a path picks the first child too, so 10 equals 11 and 101 equals
  // 111, while 0 alone is the root. 13 is null because a has two children, 2111 because b1 has
  // none.
  struct Case {
    std::uint32_t path;
    CubJointNode* node;
  } const cases[] = {
      {0, r},     {1, a},     {2, b},      {3, nullptr},  {10, a1},    {11, a1},
      {12, a2},   {13, nullptr}, {21, b1}, {22, nullptr}, {111, a11},  {101, a11},
      {1111, nullptr}, {2111, nullptr},
  };
  for (const Case& c : cases) EXPECT_EQ(m.FindJoint(c.path), c.node) << "path " << c.path;
  m.DeleteTree();
  EXPECT_EQ(m.FindJoint(0), nullptr);
}

TEST_F(JointManagerTest, JointAnglesWrapOnEveryChangeAndMissingPathsDoNothing) {
  CubJointManager_CL m;
  CubJointNode* r = m.AddJoint(nullptr, Make(), 0);
  m.AddJoint(r, Make(), 0);

  // A full turn is 36000 and values are kept from 0 to 35999. Pitch 100 - 200 = -100 becomes
  // 35900, heading 50 - 100 = -50 becomes 35950. Roll 36000 is already 0 after the set, and 72001
  // is two turns and 1.
  m.SetJointAngles(1, {100, 50, 36000});
  m.AddJointAngles(1, {-200, -100, 72001});
  EXPECT_TRUE(SameAngles(m.GetJointAngles(1), {35900, 35950, 1}));

  // The root has one child, so path 7 leads nowhere: the changes are dropped and reading gives
  // zero angles instead of failing.
  m.SetJointAngles(7, {1, 2, 3});
  m.AddJointAngles(7, {1, 2, 3});
  m.DetachJoint(7);
  EXPECT_TRUE(SameAngles(m.GetJointAngles(7), {0, 0, 0}));
}

// ---- placement ----

TEST_F(JointManagerTest, PartsHangOnTheirParentsPointsWithTheSumOfTheirBranchAngles) {
  Body* tank = Make(At(1000, 0, 2000));
  Body* turret = Make();
  Body* gun = Make();
  CubJointManager_CL* m = Rig(tank);
  CubJointNode* t = Hang(m, m->FindJoint(0), turret, 2);
  Hang(m, t, gun, 1);
  m->SetJointAngles(1, {0, 9000, 0});
  m->SetJointAngles(11, {500, 0, 0});

  tank->Update();

  // JointAngles holds the sum of the joints above a part, without its own; GetWorldAngles adds
  // that one. For the gun, the turret's 9000 heading comes from above and the 500 pitch is its
  // own.
  EXPECT_TRUE(SameAngles(turret->JointAngles, {0, 0, 0}));
  EXPECT_TRUE(SameAngles(turret->GetWorldAngles(), {0, 9000, 0}));
  EXPECT_TRUE(SameAngles(gun->JointAngles, {0, 9000, 0}));
  EXPECT_TRUE(SameAngles(gun->GetWorldAngles(), {500, 9000, 0}));
  // The turret sits on the tank's point 2, the gun on the turret's point 1.
  const CubPose tp = turret->GetPose();
  // The tank is not turned, so its point 2, (0, -50, 0), is simply added to (1000, 0, 2000).
  EXPECT_EQ(tp.x, 1000);
  EXPECT_EQ(tp.y, -50);
  EXPECT_EQ(tp.z, 2000);
  // The turret is turned a quarter, so the place of its point 1 is taken from the turret itself
  // rather than written out as numbers.
  const CubPose expected = turret->GetPointWorld(1);
  const CubPose gp = gun->GetPose();
  EXPECT_EQ(gp.x, expected.x);
  EXPECT_EQ(gp.y, expected.y);
  EXPECT_EQ(gp.z, expected.z);
  // The parts are in no object manager, so this one update came from the tank's own Update walking
  // the tree.
  EXPECT_EQ(turret->updates, 1);
  EXPECT_EQ(gun->updates, 1);
}

TEST_F(JointManagerTest, TheRootJointTiltsTheRootItself) {
  Body* body = Make();
  CubJointManager_CL* m = Rig(body);
  m->SetJointAngles(0, {300, 0, 0});
  body->Update();
  EXPECT_TRUE(SameAngles(body->JointAngles, {300, 0, 0}));
}

TEST_F(JointManagerTest, FarPartsAreUpdatedOnlyWhenTheyKeepLodPoints) {
  Body* body = Make(At(0, 0, 1000));
  Body* plain = Make();
  Body* listed = Make();
  // Must be set before the part is hung, because the list flag is worked out during hanging; the
  // checks below show it set for this part only.
  listed->LodPoints[0] = 0;
  CubJointManager_CL* m = Rig(body);
  Hang(m, m->FindJoint(0), plain, 1);
  Hang(m, m->FindJoint(0), listed, 1);
  EXPECT_EQ(plain->LodListFlag, 0);
  EXPECT_EQ(listed->LodListFlag, 1);

  // The limit is the draw distance plus 2000. With 100 it is 2100 and the camera at 1000 is
  // inside; with -1500 it is 500 and the camera is outside.
  body->DrawDistance = 100;  // the camera is 1000 away: within 100 + 2000
  body->Update();
  EXPECT_EQ(plain->updates, 1);
  body->DrawDistance = -1500;  // now beyond it
  body->Update();
  EXPECT_EQ(plain->updates, 1);
  EXPECT_EQ(listed->updates, 2);
}

TEST_F(JointManagerTest, AParentKeepsAtMostTwentyDistinctAttachPointsInItsLodList) {
  CubJointManager_CL m;
  Body* parent = Make();
  CubJointNode* r = m.AddJoint(nullptr, parent, 0);
  EXPECT_EQ(parent->LodListFlag, 0);
  m.AddJoint(r, Make(), 5);
  m.AddJoint(r, Make(), 5);  // already listed
  // The repeated 5 used a single slot, so 100 to 118 fill slots 1 to 19 and the list is full. Slot
  // i therefore holds 99 + i.
  for (std::int32_t point = 100; point < 120; ++point) m.AddJoint(r, Make(), point);

  EXPECT_EQ(parent->LodListFlag, 1);
  EXPECT_EQ(parent->LodPoints[0], 5);
  for (int i = 1; i < CubObjBase_CL::kLodPoints; ++i) EXPECT_EQ(parent->LodPoints[i], 99 + i);
  // The 21st distinct point, 119, found no room.
  for (std::int32_t p : parent->LodPoints) EXPECT_NE(p, 119);
}

TEST_F(JointManagerTest, ADetachedSubtreeStaysWhereItWas) {
  Body* body = Make(At(0, 0, 1000));
  Body* turret = Make();
  Body* gun = Make();
  CubJointManager_CL* m = Rig(body);
  CubJointNode* t = Hang(m, m->FindJoint(0), turret, 1);
  Hang(m, t, gun, 1);
  body->Update();
  // Recorded after an update, since the parts only reach their attach points when the root
  // updates.
  const CubPose turret_at = turret->GetPose();
  const CubPose gun_at = gun->GetPose();

  // Detaching the turret cuts off the gun below it as well. The body is then moved and both joints
  // are turned, so a walk that still placed either part would change a position or an angle
  // checked below.
  m->DetachJoint(1);
  EXPECT_FALSE(turret->IsVisible());
  body->MoveBy(At(5000, 0, 0));
  m->SetJointAngles(1, {0, 9000, 0});
  m->SetJointAngles(11, {0, 9000, 0});
  body->Update();
  body->Update();

  EXPECT_EQ(turret->GetPose().x, turret_at.x);
  EXPECT_EQ(gun->GetPose().x, gun_at.x);
  EXPECT_TRUE(SameAngles(turret->GetAngles(), {0, 0, 0}));
  EXPECT_TRUE(SameAngles(gun->GetAngles(), {0, 0, 0}));
  EXPECT_EQ(turret->updates, 1);
  EXPECT_EQ(gun->updates, 1);

  // The walks over every part still reach it.
  body->Remove();
  // Detached parts are skipped by placement and updates but not by removal; otherwise they would
  // outlive the machine.
  EXPECT_TRUE(turret->IsRemoved());
  EXPECT_TRUE(gun->IsRemoved());
}

TEST_F(JointManagerTest, WholeMachineOperationsReachEveryPart) {
  Body* body = Make();
  Body* a = Make(At(10, 20, 30));
  Body* b = Make(At(40, 50, 60));
  CubJointManager_CL* m = Rig(body);
  CubJointNode* n = Hang(m, m->FindJoint(0), a, 1);
  Hang(m, n, b, 1);

  // No Update runs in this test, so the poses stay as set: a goes from x 10 to 11 and b from z 60
  // to 63. An update would hang the parts on their points again.
  m->MoveAllParts(At(1, 2, 3));
  EXPECT_EQ(a->GetPose().x, 11);
  EXPECT_EQ(b->GetPose().z, 63);
  m->ScaleAllParts(2.5);
  EXPECT_EQ(b->Scale, 2.5);
  // The root is not among its own parts and keeps its scale.
  EXPECT_EQ(body->Scale, 1.0);
  m->SetPartsDrawDistance(1234);
  EXPECT_EQ(a->DrawDistance, 1234);
  EXPECT_EQ(b->DetailDistance, 1234);
}

TEST_F(JointManagerTest, WideningLeavesFartherPartsAlone) {
  Body* body = Make();
  CubJointManager_CL* m = Rig(body);
  // The draw distance alone decides, and then both values are raised. 199999 is below the limit,
  // so its detail distance is raised as well; 200000 is not below it, so a detail distance of
  // 61000 stays. Read as unsigned, -5 is 4294967291 and counts as farther than the limit.
  struct Case {
    std::int32_t drawn, detail;      // before
    std::int32_t drawnAfter, detailAfter;
  } cases[] = {
      {61000, 0, 200000, 200000},
      {199999, 61000, 200000, 200000},
      {200000, 61000, 200000, 61000},
      {224000, 224000, 224000, 224000},
      {-5, 61000, -5, 61000},  // compared unsigned: already far
  };
  std::vector<Body*> parts;
  CubJointNode* holder = m->FindJoint(0);
  for (const Case& c : cases) {
    parts.push_back(Make());
    parts.back()->DrawDistance = c.drawn;
    parts.back()->DetailDistance = c.detail;
    holder = Hang(m, holder, parts.back(), 1);  // one branch, down to the last
  }
  m->WidenPartsDrawDistance(200000);
  for (std::size_t i = 0; i < parts.size(); ++i) {
    SCOPED_TRACE(cases[i].drawn);
    EXPECT_EQ(parts[i]->DrawDistance, cases[i].drawnAfter);
    EXPECT_EQ(parts[i]->DetailDistance, cases[i].detailAfter);
  }
  EXPECT_EQ(body->DrawDistance, 61000);  // the root is not its own part
}

// ---- motion scripts ----

TEST_F(JointManagerTest, AMoveAndGotoMotionRepeatsEveryElevenFrames) {
  Body* body = Make(At(0, 0, 1000));
  CubJointManager_CL* m = Rig(body);
  // Frames 0 to 9 each add 10 to z and 100 to roll. Frame 10 only jumps back to frame 0 and moves
  // nothing, hence ten moves and one pause.
  m->SetMotionScript(Motion(1,
                            "0 JNT MOVE 0 0 10 0 0 100 10\n"
                            "10 JNT GOTO 0 0\n"));
  std::string moved;
  for (int i = 0; i < 33; ++i) {
    const std::int32_t z = body->GetPose().z;
    body->Update();
    moved += body->GetPose().z != z ? 'm' : '.';
  }
  const std::string cycle = "mmmmmmmmmm.";
  EXPECT_EQ(moved, cycle + cycle + cycle);
  // Three cycles make 30 moves: 1000 + 30 * 10 = 1300, and roll 30 * 100 = 3000.
  EXPECT_EQ(body->GetPose().z, 1300);
  EXPECT_EQ(body->GetAngles().roll, 3000);
  // The motion's GOTO holds the motion clock, not the object's age.
  EXPECT_EQ(body->Age, 33u);
  EXPECT_NE(m->GetMotionScript(), nullptr);
}

TEST_F(JointManagerTest, AMotionEndsOnTheFirstFrameWithNothingActiveOrPending) {
  Body* body = Make();
  CubJointManager_CL* m = Rig(body);
  Hang(m, m->FindJoint(0), Make(), 1);
  // MVAX turns joint 1 by 100 on each of two frames, and STAX sets the root's roll once on frame
  // 1.
  m->SetMotionScript(Motion(2,
                            "0 JNT MVAX 1 0 100 0 2\n"
                            "1 JNT STAX 0 0 0 700\n"));
  m->StepMotionScript();
  m->StepMotionScript();
  EXPECT_NE(m->GetMotionScript(), nullptr);
  EXPECT_TRUE(SameAngles(m->GetJointAngles(1), {0, 200, 0}));
  EXPECT_TRUE(SameAngles(m->GetJointAngles(0), {0, 0, 700}));
  // Frames 0 and 1 have run. Frame 2 finds no word active and none waiting, so the script is
  // dropped, yet the clock still counts that frame.
  m->StepMotionScript();
  EXPECT_EQ(m->GetMotionScript(), nullptr);
  EXPECT_EQ(m->GetMotionClock(), 3u);
  // The clock keeps counting without a script, from 3 to 4.
  m->StepMotionScript();
  EXPECT_EQ(m->GetMotionClock(), 4u);
}

TEST_F(JointManagerTest, MoveWordsNeedARootNode) {
  // The tree is empty, so the three words have nothing to move. They must be passed over and the
  // clock must still advance.
  CubJointManager_CL m;
  m.SetMotionScript(Motion(3,
                           "0 JNT MOVE 1 2 3 4 5 6 0\n"
                           "0 JNT VMOV 1 2 3 0\n"
                           "0 JNT LMOV 1 2 3 0\n"));
  m.StepMotionScript();
  EXPECT_EQ(m.GetMotionClock(), 1u);
}

TEST_F(JointManagerTest, VmovMovesAlongTheRootsOwnAxesAndLmovShiftsTheModel) {
  Body* body = Make(At(0, 0, 1000));
  // Half a turn points the body's own z axis backwards: 100 along it takes z from 1000 to 900.
  // LMOV goes to the model offset instead, so its 7 does not show in the pose.
  body->SetAngles({0, 18000, 0});
  CubJointManager_CL* m = Rig(body);
  m->SetMotionScript(Motion(4,
                            "0 JNT VMOV 0 0 100 0\n"
                            "0 JNT LMOV 5 6 7 0\n"));
  m->StepMotionScript();
  EXPECT_EQ(body->GetPose().z, 900);
  EXPECT_EQ(body->ModelOffset.y, 6);
}

TEST_F(JointManagerTest, WordsAMotionCannotRunAreFatal) {
  // Each line is a word that a motion script must refuse, with the number expected after the
  // module name in the log.
  struct Case {
    const char* line;
    int report;
  } const cases[] = {
      {"0 JNT ADDJ 1 2 3 4 5 6 7\n", 292}, {"0 JNT DELJ 1\n", 301}, {"0 JNT ATAK 1\n", 426},
      {"0 JNT DEAD\n", 435},               {"0 JNT FINL\n", 444},   {"0 JNT INIT 1 2 3 4 5 6\n", 475},
      {"0 POB STAX 0 1 2 3\n", 1122},
  };
  // Throwing from the handler leaves StepMotionScript at the fatal report, so the test can go on
  // to read the log and try the next word.
  SetCubEndProcessHandler([] { throw CubProcessEnded{}; });
  int number = 10;
  for (const Case& c : cases) {
    Body* body = Make();
    CubJointManager_CL* m = Rig(body);
    m->SetMotionScript(Motion(number++, c.line));
    EXPECT_THROW(m->StepMotionScript(), CubProcessEnded) << c.line;
    // The line end is part of the search, so that 292 cannot match the start of a longer number.
    EXPECT_NE(ReadLog().find("Object/cub_joint_manager " + std::to_string(c.report) + "\n"),
              std::string::npos)
        << c.line;
  }
}

// ---- parts that leave ----

TEST_F(JointManagerTest, APartDeletedByTheObjectManagerLeavesTheTreeConsistent) {
  Body* tank = Register(At(0, 0, 1000));
  Body* turret = Register();
  Body* gun = Register();
  CubJointManager_CL* m = Rig(tank);
  CubJointNode* t = Hang(m, m->FindJoint(0), turret, 1);
  Hang(m, t, gun, 1);
  turret->SetScenario(ObjectScript(1, "2 POB FINL\n"), 0);

  for (int i = 0; i < 3; ++i) root().ObjectManager.Update();
  // The turret flagged itself in the third frame and went in the same pass.
  EXPECT_EQ(root().ObjectManager.FindByTypeId(0), tank);
  // The node outlives its part: it stays in place, empty and detached, so path 11 still leads
  // through it to the gun.
  CubJointNode* node = m->FindJoint(1);
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(node->part, nullptr);
  EXPECT_EQ(node->detached, 1);
  EXPECT_EQ(m->FindJoint(11)->part, gun);
  // With the turret gone, the gun's parent is the next object up the branch, not a freed pointer.
  EXPECT_EQ(gun->GetParent(), tank);

  // The gun stays where it was; the tree walks never reach the freed turret.
  const CubPose gun_at = gun->GetPose();
  const int gun_updates = gun->updates;
  // Moves the tank and turns the empty joint, either of which would carry the gun along if it were
  // still being placed.
  tank->MoveBy(At(700, 0, 0));
  m->SetJointAngles(1, {0, 4500, 0});
  for (int i = 0; i < 3; ++i) root().ObjectManager.Update();
  EXPECT_EQ(gun->GetPose().x, gun_at.x);
  EXPECT_EQ(gun->updates, gun_updates);
  // These two walks pass through the empty node and must cope with its null part to reach the gun,
  // which moves by 1.
  m->ScaleAllParts(2.0);
  m->MoveAllParts(At(1, 0, 0));
  EXPECT_EQ(gun->GetPose().x, gun_at.x + 1);

  tank->Remove();
  EXPECT_TRUE(gun->IsRemoved());
  root().ObjectManager.Update();
  EXPECT_EQ(root().ObjectManager.MainList.first, nullptr);
}

TEST_F(JointManagerTest, ARootDeletedBeforeItsPartsLeavesThemNoParent) {
  Body* tank = Register(At(0, 0, 1000));
  Body* turret = Register();
  Body* gun = Register();
  CubJointManager_CL* m = Rig(tank);
  Hang(m, Hang(m, m->FindJoint(0), turret, 1), gun, 1);
  root().ObjectManager.Update();

  // Setting the flag directly bypasses Remove, which would have flagged the parts too. The root is
  // then deleted while its parts live on, and their parent pointers have to be cleared.
  tank->RemoveFlag = 1;  // flagged without its parts
  root().ObjectManager.Update();
  EXPECT_EQ(turret->GetParent(), nullptr);
  EXPECT_EQ(gun->GetParent(), nullptr);
  EXPECT_FALSE(turret->IsRemoved());
  root().ObjectManager.Update();
  // A part freed now finds no tree to leave.
  turret->Remove();
  root().ObjectManager.Update();
  EXPECT_EQ(root().ObjectManager.MainList.first->object, gun);
}

TEST_F(JointManagerTest, ResettingTheObjectManagerFreesRootsAndPartsInEitherOrder) {
  // The order of registration changes which of the two comes first in the manager's list, so both
  // a part outliving its root and a root outliving its part are tried during the reset.
  for (bool parts_first : {false, true}) {
    Body* turret = parts_first ? Register() : nullptr;
    Body* tank = Register(At(0, 0, 1000));
    if (!turret) turret = Register();
    CubJointManager_CL* m = Rig(tank);
    Hang(m, m->FindJoint(0), turret, 1);
    root().ObjectManager.Update();
    root().ObjectManager.Reset(&root());
    EXPECT_EQ(root().ObjectManager.MainList.first, nullptr);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
