// Jointed machines as the factory assembles them: roots, joint trees, parts
// with their attach points, mirroring, parent objects and scales, root
// settings, object ids, shadows, and removal of a whole machine.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <optional>
#include <set>
#include <vector>

#include "Control/cub_machine_assembly.h"
#include "Control/Textures/cub_texture_recipes.h"
#include "Control/cub_type_table.h"
#include "Object/Concreate/player/cub_kerv_zuzi12_wingman.h"
#include "Object/Concreate/player/cub_jagd_panther_dummy.h"
#include "Object/Concreate/player/cub_v19e1_dummy.h"
#include "Object/Concreate/tanks/cub_leopard2a5_body.h"
#include "Object/Concreate/uav/cub_uav_cam.h"
#include "Object/cub_game_object.h"
#include "Object/cub_joint_manager.h"
#include "Object/Concreate/player/kerv_zuzi12/cub_kerv_zuzi12_part.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_body.h"
#include "Object/Concreate/walkers/tiger/cub_kerv_tiger_models.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_body.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// From the root to the farthest part origin of a Type-12, in world units:
// the body is 440 model units tall at scale 2.
constexpr std::int64_t kType12Reach = 1400;
// The Tiger's legs splay out past its 540-square box.
constexpr std::int64_t kTigerReach = 800;
// The V19E1's roller feet stand about 800 from its root at scale 2.7, on
// legs set straight under it: past its box, and the player's V19E1 body has
// no box of its own (nothing collides with it).
constexpr std::int64_t kV19e1BodyReach = 900;
// The player's JagdPanther body: parts on a root of two pivots at its origin.
constexpr std::int64_t kJagdPantherBodyReach = 900;

constexpr CubTextureRecipe kNoPictures[] = {{INT32_MIN, INT32_MAX, {}}};

// A unit root that keeps the machine bytes the assembly sets.
class RecordingMachine : public CubGameObject_CL, public CubMachineSettings_CL {
 public:
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }
  std::int32_t GetTypeId() override { return reported; }
  void SetMachineFlag(CubMachineFlag flag) override { flags.insert(flag); }
  void SetSizeClass(std::uint8_t size_class) override { sizeClass = size_class; }

  std::int32_t reported = 0;
  std::set<CubMachineFlag> flags;
  std::uint8_t sizeClass = 0;
};

CubObjBase_CL* ConstructRecording(const CubCreation& c) {
  auto* o = new RecordingMachine();
  o->reported = c.reports;
  return o;
}

constexpr CubClassOps kRecording = {&ConstructRecording,
                                    &cub_type_table_detail::Initialise<RecordingMachine>,
                                    CubInitKind::Model3d};

// The ability bits a unit keeps for the state flags given.
std::uint32_t StateBits(std::uint32_t flags) {
  RecordingMachine unit;
  unit.SetStateFlags(flags);
  return unit.AbilityBits;
}

constexpr CubTypeEntry RecordingRoot(std::int32_t part_id) {
  return {.first = part_id, .make = kRecording, .registers = false};
}

// The roots of the machines whose settings are checked, made recording.
const CubTypeEntry kRecordingRoots[] = {
    {.first = 40, .make = kRecording, .kind = CubRegisterKind::EnemyUnit,
     .assemble = &CubMachineAssembly::Assemble},
    {.first = 41, .make = kRecording, .reports = 40, .kind = CubRegisterKind::EnemyUnit,
     .assemble = &CubMachineAssembly::Assemble},
    RecordingRoot(50081), RecordingRoot(50130), RecordingRoot(50190), RecordingRoot(50210),
    RecordingRoot(50320), RecordingRoot(50410), RecordingRoot(50420),
};

class MachineAssemblyTest : public GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    factory().SetCreationObserver([this](const CubCreationRecord& r) { created.push_back(r); });
  }
  void TearDown() override {
    Clear();
    GameFixture::TearDown();
  }
  CubObjectFactory_CL& factory() { return root().ObjectFactory; }
  CubObjectManager_CL& manager() { return root().ObjectManager; }

  CubObjBase_CL* Create(std::int32_t type, CubPose pose = At(1000, 0, 2000),
                        CubAngles angles = {}) {
    CubObjBase_CL* o = factory().CreateObject(type, pose, angles, 0);
    // The display models are left to the player machine that makes them.
    for (std::int32_t display : {8998, 9995, 50245, 50329, 50418})
      if (type == display) loose_.push_back(o);
    return o;
  }
  void Clear() {
    manager().Reset(&root());
    for (CubObjBase_CL* o : loose_) delete o;
    loose_.clear();
    created.clear();
    factory().FlushTextures(true);
  }
  bool InMainList(const CubObjBase_CL* o) const {
    for (const CubObjectListNode* n = root_->ObjectManager.MainList.first; n; n = n->next)
      if (n->object == o) return true;
    return false;
  }
  std::vector<CubObjBase_CL*> MainList() const {
    std::vector<CubObjBase_CL*> out;
    for (const CubObjectListNode* n = root_->ObjectManager.MainList.first; n; n = n->next)
      out.push_back(n->object);
    return out;
  }
  // The type id the factory was asked for to make this object; 0 for none.
  std::int32_t MadeAs(const CubObjBase_CL* o) const {
    for (const auto& r : created)
      if (r.object == o) return r.typeId;
    return 0;
  }
  const CubCreationRecord* Made(std::int32_t type) const {
    for (const auto& r : created)
      if (r.typeId == type) return &r;
    return nullptr;
  }
  static CubJointNode* Joint(CubObjBase_CL* machine, std::uint32_t path) {
    CubJointManager_CL* m = machine->GetJointManager();
    return m ? m->FindJoint(path) : nullptr;
  }
  static int CountNodes(const CubJointNode* first) {
    int n = 0;
    for (const CubJointNode* j = first; j; j = j->nextSibling) n += 1 + CountNodes(j->firstChild);
    return n;
  }
  void Pass() {
    root().DrawList.Reset();
    manager().Update();
  }

  std::vector<CubCreationRecord> created;
  std::vector<CubObjBase_CL*> loose_;
  CubScopedTextureRecipes no_pictures_{kNoPictures};
};

// ---- the Leopard ----

TEST_F(MachineAssemblyTest, TheLeopardHangsItsGunOnItsHead) {
  factory().NextObjectId = 5;
  CubObjBase_CL* tank = Create(3);
  ASSERT_NE(dynamic_cast<CubLeopard2a5Body_CL*>(tank), nullptr);
  EXPECT_EQ(tank->Scale, 4.8);
  EXPECT_EQ(tank->Side, 1);  // an enemy unit
  ASSERT_NE(manager().Units.first, nullptr);
  EXPECT_EQ(manager().Units.first->object, tank);

  CubJointNode* root_node = Joint(tank, 0);
  CubJointNode* head = Joint(tank, 1);
  CubJointNode* gun = Joint(tank, 11);
  ASSERT_TRUE(root_node && head && gun);
  EXPECT_EQ(root_node->part, tank);
  EXPECT_EQ(CountNodes(root_node), 3);
  EXPECT_EQ(MadeAs(head->part), 50171);
  EXPECT_EQ(head->attachPoint, 50);
  EXPECT_EQ(head->parent, root_node);
  EXPECT_EQ(MadeAs(gun->part), 50172);
  EXPECT_EQ(gun->attachPoint, 57);
  EXPECT_EQ(gun->parent, head);
  for (CubJointNode* n : {head, gun}) {
    EXPECT_EQ(n->part->Scale, 1.44);
    EXPECT_TRUE(n->part->IsAttached());
    EXPECT_EQ(n->part->MirrorFactor, 1);
  }
  // The gun's parent object is the head, so gun and hull may collide.
  EXPECT_EQ(head->part->GetParent(), tank);
  EXPECT_EQ(gun->part->GetParent(), head->part);

  const CubCreationRecord* shadow = Made(30019);
  ASSERT_NE(shadow, nullptr);
  EXPECT_EQ(shadow->object->Scale, 1.2);
  EXPECT_EQ(shadow->object->OwnerId, tank->ObjectId);
  EXPECT_EQ(tank->ObjectId, 6);
}

// ---- every recipe builds the tree its table lists ----

TEST_F(MachineAssemblyTest, EveryRecipeBuildsItsTreeInTableOrder) {
  for (const CubAssemblyRecipe& recipe : CubMachineAssembly::Recipes()) {
    for (std::int32_t id = recipe.first; id <= recipe.last; ++id) {
      SCOPED_TRACE(id);
      Clear();
      CubObjBase_CL* machine = Create(id);
      CubJointNode* root_node = Joint(machine, 0);
      ASSERT_NE(root_node, nullptr);
      EXPECT_EQ(root_node->part, machine);
      EXPECT_EQ(CountNodes(root_node), 1 + static_cast<int>(recipe.parts.size()));
      const CubSizeClass* size = CubMachineAssembly::FindSizeClass(id);
      for (const CubAssemblyPart& p : recipe.parts) {
        SCOPED_TRACE(p.path);
        CubJointNode* node = Joint(machine, p.path);
        ASSERT_NE(node, nullptr);
        CubObjBase_CL* part = node->part;
        ASSERT_NE(part, nullptr);
        EXPECT_EQ(MadeAs(part), p.typeId);
        EXPECT_EQ(node->attachPoint, p.attachPoint);
        EXPECT_EQ(node->parent, p.path < 10 ? root_node : Joint(machine, p.path / 10));
        EXPECT_EQ(part->GetParent(), p.rootParent ? machine : node->parent->part);
        EXPECT_EQ(part->MirrorFactor, p.mirrored ? -1 : 1);
        EXPECT_TRUE(part->IsAttached());
        const std::optional<double> scale =
            p.scale != 0 ? std::optional<double>(p.scale)
                         : (size ? std::optional<double>(size->scale) : recipe.partScale);
        if (scale) {
          EXPECT_EQ(part->Scale, *scale);
        }
      }
    }
  }
}

// Facts of the recipes read straight from the text, not from the table.
TEST_F(MachineAssemblyTest, PartsSitWhereTheRecipesPutThem) {
  constexpr std::int32_t kRoot = -1;
  struct Case {
    std::int32_t id;
    std::uint32_t path;
    std::int32_t typeId;  // 0: the drone camera
    std::int32_t attachPoint;
    bool mirrored;
    double scale;
    std::int32_t parentPath;  // the parent object's path; kRoot for the root
  } cases[] = {
      {11, 11, 50122, 48, false, 1.8, kRoot},  // the Tiger's gun and feet hang on the root
      {11, 511, 50125, 36, true, 1.8, kRoot},
      {13, 2211, 50155, 86, true, 1.9800000000000002, 221},
      {13, 1, 50151, 0, false, 1.6363636363636362, kRoot},
      {9900, 11, 50022, 12, false, 1.4000000000000001, 1},
      {28, 13, 50282, 6, false, 1.4, 1},
      {9998, 121, 50093, 37, true, 2, 12},  // the gun under the mirrored arm
      {8, 4, 30020, 39, false, 6.25, kRoot},
      {33, 1, 0, 44, false, 1.5, kRoot},
      {50245, 2, 50401, 274, false, 3.5999999999999996, kRoot},
      {12045, 2, 50361, 0, true, 20, kRoot},  // the door keeps its own case's scale
      {38, 1, 50371, 68, false, 6, kRoot},
      {35000, 2, 50073, 0, false, 2, kRoot},  // the display model's waist at point 0
      {8998, 2, 50073, 1, false, 2, kRoot},
      {27, 2, 50096, 0, false, 2, kRoot},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " path " << c.path);
    Clear();
    CubObjBase_CL* machine = Create(c.id);
    CubJointNode* node = Joint(machine, c.path);
    ASSERT_NE(node, nullptr);
    ASSERT_NE(node->part, nullptr);
    if (c.typeId != 0) {
      EXPECT_EQ(MadeAs(node->part), c.typeId);
    } else {
      EXPECT_EQ(node->part->GetTypeId(), CubUavCam_CL::kTypeId);
    }
    EXPECT_EQ(node->attachPoint, c.attachPoint);
    EXPECT_EQ(node->part->MirrorFactor, c.mirrored ? -1 : 1);
    EXPECT_EQ(node->part->Scale, c.scale);
    EXPECT_EQ(node->part->GetParent(),
              c.parentPath == kRoot ? machine : Joint(machine, c.parentPath)->part);
  }
}

// ---- attach points on the bodies ----

TEST_F(MachineAssemblyTest, EveryAttachPointARecipeUsesIsOnItsBody) {
  for (const CubAssemblyRecipe& recipe : CubMachineAssembly::Recipes()) {
    for (std::int32_t id = recipe.first; id <= recipe.last; ++id) {
      SCOPED_TRACE(id);
      Clear();
      CubObjBase_CL* machine = Create(id);
      for (const CubAssemblyPart& p : recipe.parts) {
        SCOPED_TRACE(testing::Message() << "path " << p.path << " at " << p.attachPoint);
        const CubJointNode* node = Joint(machine, p.path);
        ASSERT_NE(node, nullptr);
        CubObjBase_CL* body = node->parent->part;
        EXPECT_LT(static_cast<std::uint32_t>(p.attachPoint), body->ModelPointCount);
      }
    }
  }
}

TEST_F(MachineAssemblyTest, AfterTheFirstFrameEveryPartHangsOnItsMachine) {
  const CubPose at = At(40000, -1000, 25000);
  for (std::int32_t heading : {0, 7000, 27000}) {
    for (const CubAssemblyRecipe& recipe : CubMachineAssembly::Recipes()) {
      for (std::int32_t id = recipe.first; id <= recipe.last; ++id) {
        SCOPED_TRACE(testing::Message() << id << " heading " << heading);
        Clear();
        CubObjBase_CL* machine = Create(id, at, CubAngles{0, heading, 0});
        machine->Update();  // display models are in no list: update the root itself
        std::int64_t radius = harness::BoundingRadius(machine);
        // The Type-12's parts reach out past its body's bounds.
        const CubJointNode* first = Joint(machine, 1);
        if (first && dynamic_cast<CubKervZuzi12Part_CL*>(first->part))
          radius = std::max<std::int64_t>(radius, kType12Reach);
        if (dynamic_cast<CubKervTigerBody_CL*>(machine))
          radius = std::max<std::int64_t>(radius, kTigerReach);
        if (dynamic_cast<CubV19e1Dummy_CL*>(machine) || dynamic_cast<CubV19e1Body_CL*>(machine))
          radius = std::max<std::int64_t>(radius, kV19e1BodyReach);
        if (dynamic_cast<CubJagdPantherDummy_CL*>(machine))
          radius = std::max<std::int64_t>(radius, kJagdPantherBodyReach);
        const CubPose root_at = machine->GetPose();
        for (const CubAssemblyPart& p : recipe.parts) {
          SCOPED_TRACE(testing::Message() << "path " << p.path);
          const CubPose part_at = Joint(machine, p.path)->part->GetPose();
          const std::int64_t dx = part_at.x - root_at.x, dy = part_at.y - root_at.y,
                             dz = part_at.z - root_at.z;
          EXPECT_LE(dx * dx + dy * dy + dz * dz, radius * radius)
              << "at (" << part_at.x << ", " << part_at.y << ", " << part_at.z << ")";
        }
      }
    }
  }
}

TEST_F(MachineAssemblyTest, TwinPartsHangOnOppositeSidesAndTheRestOnTop) {
  CubObjBase_CL* tiger = Create(11, At(0, 0, 0));
  tiger->Update();
  const CubPose centre = tiger->GetPose();
  auto point = [&](std::int32_t index) { return tiger->GetPointWorld(index); };
  // Legs 94 and 96 on the right, their mirrored twins 95 and 97 on the left.
  EXPECT_GT(point(94).x, centre.x);
  EXPECT_EQ(point(95).x - centre.x, centre.x - point(94).x);
  EXPECT_EQ(point(95).z, point(94).z);
  EXPECT_EQ(point(97).x - centre.x, centre.x - point(96).x);
  EXPECT_NE(point(96).z, point(94).z);
  // The head on the middle line, above the centre (y grows downwards).
  EXPECT_EQ(point(98).x, centre.x);
  EXPECT_LT(point(98).y, centre.y);
}

// A point index beyond a body's points answers zeros, as a body without
// points does; an index inside that no part uses lies at the body's position.
TEST_F(MachineAssemblyTest, APointNoRecipeUsesHasADefinedPlace) {
  CubObjBase_CL* tank = Create(11, At(5000, -300, 7000));
  tank->Update();
  const CubPose body = tank->GetPose();
  const std::int32_t count = static_cast<std::int32_t>(tank->ModelPointCount);
  ASSERT_GT(count, 50);
  struct Case {
    std::int32_t index;
    CubPose expected;
  } cases[] = {
      // The Tiger's body is a real model: its point 10 is its own, scaled.
      {10, At(body.x + static_cast<std::int32_t>(CubKervTigerModels::kBody.points[10].x * 1.8),
              body.y + static_cast<std::int32_t>(CubKervTigerModels::kBody.points[10].y * 1.8),
              body.z + static_cast<std::int32_t>(CubKervTigerModels::kBody.points[10].z * 1.8))},
      {count, At(0, 0, 0)},
      {count + 1000, At(0, 0, 0)},
      {-1, At(0, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.index);
    const CubPose p = tank->GetPointWorld(c.index);
    EXPECT_NEAR(p.x, c.expected.x, 1);
    EXPECT_NEAR(p.y, c.expected.y, 1);
    EXPECT_NEAR(p.z, c.expected.z, 1);
  }
  // The head's point is on the body, off its position.
  const CubPose head = tank->GetPointWorld(98);
  EXPECT_LT(head.y, body.y);
}

// ---- far-sight ----

TEST_F(MachineAssemblyTest, FarSightWidensTheWholeMachine) {
  struct Case {
    std::int32_t id;
    std::uint8_t farSight;
    std::int32_t root, parts;  // draw distance, also the detail distance
  } cases[] = {
      {3, 1, 200000, 200000},
      {11, 1, 200000, 200000},  // parts whose parent object is the root, a foot three deep
      {46, 1, 200000, 200000},  // its own 112000 is nearer
      {48, 1, 224000, 224000},  // already farther: both keep it
      {8998, 1, 61000, 61000},  // a display model is not numbered
      {11, 0, 56000, 61000},  // the Tiger's own body sees less far than its parts
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.id << " far-sight " << int{c.farSight});
    Clear();
    root().Director.HiddenFlags[11] = c.farSight;
    CubObjBase_CL* machine = Create(c.id);
    EXPECT_EQ(machine->DrawDistance, c.root);
    EXPECT_EQ(machine->DetailDistance, c.root);
    const CubAssemblyRecipe* recipe = CubMachineAssembly::FindRecipe(c.id);
    for (const CubAssemblyPart& p : recipe->parts) {
      SCOPED_TRACE(p.path);
      const CubObjBase_CL* part = Joint(machine, p.path)->part;
      EXPECT_EQ(part->DrawDistance, c.parts);
      EXPECT_EQ(part->DetailDistance, c.parts);
    }
  }
}

TEST_F(MachineAssemblyTest, OnlyTheArmedWingmenHaveAGunUnderTheMirroredArm) {
  for (std::int32_t id : {9996, 9997, 9998, 9999}) {
    SCOPED_TRACE(id);
    Clear();
    CubObjBase_CL* wingman = Create(id);
    EXPECT_EQ(Joint(wingman, 121) != nullptr, id >= 9998);
  }
}

TEST_F(MachineAssemblyTest, TheDroneCameraLivesOnlyInTheJointTree) {
  CubObjBase_CL* drone = Create(33);
  CubObjBase_CL* camera = Joint(drone, 1)->part;
  EXPECT_FALSE(camera->IsVisible());
  EXPECT_FALSE(InMainList(camera));
  EXPECT_EQ(camera->GetParent(), drone);
  EXPECT_EQ(Made(30019), nullptr);  // and no shadow
}

// ---- object ids ----

TEST_F(MachineAssemblyTest, AssembliesNumberTheirRootsAsTheTextSays) {
  struct Case {
    std::int32_t id;
    std::int32_t rootId, nextId;  // from a next id of 5
    std::uint8_t side;
  } cases[] = {
      {3, 6, 7, 1},
      {24, 6, 7, 1},
      {51, 7, 8, 0},   // one id left unused first
      {38, 7, 8, 0},   // the radar part takes the id in between
      {25, 5, 6, 0},   // an in-place root is numbered once
      {8998, -1, 5, 0},  // a display model is not numbered
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Clear();
    factory().NextObjectId = 5;
    CubObjBase_CL* machine = Create(c.id);
    EXPECT_EQ(machine->ObjectId, c.rootId);
    EXPECT_EQ(factory().NextObjectId, c.nextId);
    if (c.rootId != -1) {
      EXPECT_EQ(machine->Side, c.side);
    }
  }
  Clear();
  factory().NextObjectId = 5;
  EXPECT_EQ(Joint(Create(38), 1)->part->ObjectId, 6);
}

// ---- settings ----

TEST_F(MachineAssemblyTest, SizeClassesSetTheWholeMachineAndTheRootAlone) {
  CubScopedTypeEntries recording(kRecordingRoots);
  const std::uint32_t kUnchanged = RecordingMachine().EngagementRange;
  struct Case {
    std::int32_t id;
    double scale;
    std::uint32_t hitPoints;
    std::uint32_t cone, halfAngle, allRound;
    std::uint32_t engagement;
    std::int32_t distance;
  } cases[] = {
      {46, 1.35, 10, 0, 0, 15000, kUnchanged, 112000},
      {47, 2.7, 100, 30000, 300, 15000, kUnchanged, 168000},
      {48, 8.100000000000001, 450, 40000, 300, 15000, 100000, 224000},
      {50, 48.6, 1800, 70000, 500, 30000, 120000, 224000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Clear();
    auto* kani = dynamic_cast<RecordingMachine*>(Create(c.id));
    ASSERT_NE(kani, nullptr);
    EXPECT_EQ(kani->Scale, c.scale);
    EXPECT_EQ(kani->DrawDistance, c.distance);
    EXPECT_EQ(kani->DetailDistance, c.distance);
    EXPECT_EQ(kani->GetHitPoints(), c.hitPoints);
    EXPECT_EQ(kani->sizeClass, c.id);
    EXPECT_EQ(kani->ConeRange, c.cone);
    EXPECT_EQ(kani->ConeHalfAngle, c.halfAngle);
    EXPECT_EQ(kani->AllRoundRange, c.allRound);
    EXPECT_EQ(kani->EngagementRange, c.engagement);
    EXPECT_EQ(kani->AbilityBits, StateBits(100));
    EXPECT_EQ(kani->flags, std::set<CubMachineFlag>{CubMachineFlag::RollerFeet});
    EXPECT_EQ(kani->Side, 1);

    ASSERT_EQ(CountNodes(Joint(kani, 0)), 17);
    for (CubJointNode* n = Joint(kani, 0)->firstChild; n; n = n->nextSibling) {
      for (CubJointNode* m = n; m; m = m->firstChild) {  // each branch down its first children
        EXPECT_EQ(m->part->Scale, c.scale);
        EXPECT_EQ(m->part->DrawDistance, c.distance);
        EXPECT_EQ(m->part->DetailDistance, c.distance);
        EXPECT_EQ(m->part->GetHitPoints(), 0u);
        // The parts are plain models: no sensors of their own.
        EXPECT_EQ(dynamic_cast<CubGameObject_CL*>(m->part), nullptr);
      }
    }
  }
}

TEST_F(MachineAssemblyTest, TheSizeClassRootKeepsTheSensorRanges) {
  const auto* root = dynamic_cast<CubGameObject_CL*>(Create(47));
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->ConeRange, 30000u);
  EXPECT_EQ(root->ConeHalfAngle, 300u);
  EXPECT_EQ(root->AllRoundRange, 15000u);
}

TEST_F(MachineAssemblyTest, VariantsSetTheirFlagsStateAndCounters) {
  CubScopedTypeEntries recording(kRecordingRoots);
  const std::uint32_t kUntouched = RecordingMachine().AbilityBits;
  using F = CubMachineFlag;
  struct Case {
    std::int32_t id;
    std::optional<std::uint32_t> stateFlags;
    std::set<CubMachineFlag> flags;
    std::uint32_t hitPoints;
    std::int32_t enemies, friends;
    const char* name;
  } cases[] = {
      {12, std::nullopt, {}, 0, 0, 0, ""},
      {16, 100, {F::PantherVariant}, 0, 0, 0, ""},
      {18, std::nullopt, {}, 0, 0, 0, ""},
      {19, 100, {F::M16Variant}, 0, 0, 0, ""},
      {15, std::nullopt, {}, 0, 0, 0, ""},
      {31, 36, {}, 0, 0, 0, ""},
      {24, 100, {F::RollerFeet}, 0, 0, 0, ""},
      {51, 100, {F::RollerFeet}, 0, 0, 0, ""},
      {35, std::nullopt, {}, 0, 0, 0, ""},
      {44, std::nullopt, {F::JagdPantherVariant}, 600, 0, 0, ""},
      {40, std::nullopt, {}, 0, 0, 0, ""},
      {41, std::nullopt, {F::ValiantVariant}, 0, 0, 0, ""},
      {27, std::nullopt, {}, 0, 1, 0, "KERV"},
      {9996, 0, {}, 0, 0, 0, CubKervZuzi12Wingman_CL::kPartnerName},
      {9997, 0, {}, 120, 0, 0, CubKervZuzi12Wingman_CL::kPartnerName},
      {9998, std::nullopt, {}, 0, 0, 1, ""},
      {9999, std::nullopt, {F::SecondWingman}, 0, 0, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Clear();
    root().Director.EnemyAliveCount = 0;
    root().Director.FriendlyAliveCount = 0;
    auto* machine = dynamic_cast<RecordingMachine*>(Create(c.id));
    ASSERT_NE(machine, nullptr);
    EXPECT_EQ(machine->AbilityBits, c.stateFlags ? StateBits(*c.stateFlags) : kUntouched);
    EXPECT_EQ(machine->flags, c.flags);
    EXPECT_EQ(machine->GetHitPoints(), c.hitPoints);
    EXPECT_EQ(root().Director.EnemyAliveCount, c.enemies);
    EXPECT_EQ(root().Director.FriendlyAliveCount, c.friends);
    EXPECT_STREQ(machine->Name, c.name);
  }
}

// ---- removal ----

TEST_F(MachineAssemblyTest, RemovingTheRootDeletesEveryPart) {
  struct Case {
    std::int32_t id;
    std::vector<std::uint32_t> partsFirst;  // removed, and deleted, a frame before the root
  } cases[] = {
      {46, {}},
      {46, {5, 611}},  // a leg, and a foot whose joint parent stays
      {3, {1}},        // the head, whose gun names it as its parent object
      {33, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    Clear();
    CubObjBase_CL* machine = Create(c.id, At(0, 0, 0));
    Pass();  // the root places its parts
    if (c.id == 33) {
      // The drone removes itself, camera and all, on a scene without a ground.
      Pass();
      EXPECT_TRUE(MainList().empty());
      EXPECT_EQ(manager().Units.first, nullptr);
      continue;
    }
    for (std::uint32_t path : c.partsFirst) Joint(machine, path)->part->Remove();
    Pass();
    for (std::uint32_t path : c.partsFirst) EXPECT_EQ(Joint(machine, path)->part, nullptr);
    Pass();  // the tree is walked again without the deleted parts

    machine->Remove();
    Pass();
    // Nothing is left: the shadow, no part of the machine, sees its owner
    // flagged and goes in the same pass.
    EXPECT_TRUE(MainList().empty());
    EXPECT_EQ(manager().Units.first, nullptr);
    Pass();
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
