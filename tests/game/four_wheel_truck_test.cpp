// The four-wheel truck: its model table, the factory's two cases, the bob,
// the driving hooks and the dying sequence.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Object/Concreate/tanks/cub_4w_truck.h"
#include "Object/Concreate/tanks/cub_4w_truck_model.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

const CubPartModel& Model() { return Cub4wTruckModel::kTruck; }

TEST(FourWheelTruckModel, CountsExtentsImagesAndColours) {
  const CubPartModel& m = Model();
  // A wrong count stops the test here, because the extents and the face checks below would only
  // repeat the same failure in many forms.
  ASSERT_EQ(m.points.size(), 46u);
  ASSERT_EQ(m.faces.size(), 37u);
  // Both limits start at the far end of the integer range, so the first point replaces all six of
  // them.
  std::int32_t lo[3] = {INT32_MAX, INT32_MAX, INT32_MAX}, hi[3] = {INT32_MIN, INT32_MIN, INT32_MIN};
  for (const CubPartPoint& p : m.points) {
    const std::int32_t v[3] = {p.x, p.y, p.z};
    for (int a = 0; a < 3; ++a) {
      lo[a] = std::min(lo[a], v[a]);
      hi[a] = std::max(hi[a], v[a]);
    }
  }
  EXPECT_EQ(lo[0], -104);
  EXPECT_EQ(hi[0], 104);
  EXPECT_EQ(lo[1], -124);
  EXPECT_EQ(hi[1], 100);
  EXPECT_EQ(lo[2], -256);
  EXPECT_EQ(hi[2], 328);

  std::set<std::int32_t> textures, palettes, on_faces;
  for (const CubPartFace& f : m.faces) {
    // The cast turns a negative index into a huge one, so a single comparison rejects both ends of
    // the range. The wheel test below indexes the points with these corners unchecked.
    for (std::int32_t k : f.corners) ASSERT_LT(static_cast<std::size_t>(k), m.points.size());
    // Only the first three corners must differ, since two equal ones would leave that triangle
    // without area. The fourth is left free, so a face may repeat a corner there.
    EXPECT_NE(f.corners[0], f.corners[1]);
    EXPECT_NE(f.corners[1], f.corners[2]);
    EXPECT_NE(f.corners[0], f.corners[2]);
    on_faces.insert(std::begin(f.corners), std::end(f.corners));
    textures.insert(f.texture);
    palettes.insert(f.palette);
  }
  // With each index already known to be in range, as many distinct corners as points means that no
  // point is left over.
  EXPECT_EQ(on_faces.size(), m.points.size()) << "a point on no face";
  std::set<std::int32_t> all_images;
  for (std::int32_t i = 1; i <= 22; ++i) all_images.insert(i);
  EXPECT_EQ(textures, all_images);
  EXPECT_EQ(palettes, (std::set<std::int32_t>{3, 9, 21, 101, 102, 116, 117}));
  EXPECT_LT(textures.size(), m.faces.size()) << "some images serve more than one face";
}

// The cab is the highest thing at the front; the wheels stand on the ground
// at both sides, two in front and two behind.
TEST(FourWheelTruckModel, CabInFrontAndFourWheelPlatesOnTheGround) {
  const CubPartModel& m = Model();
  for (const CubPartPoint& p : m.points) {
    // -124 is the smallest y of the model and therefore its highest level. The points on it must
    // lie between z -256, the front end, and -120.
    if (p.y != -124) continue;
    EXPECT_TRUE(p.z >= -256 && p.z <= -120) << p.z;
  }
  struct Plate {
    std::int32_t x, z0, z1;
  };
  // Each plate lies in the plane of one side, x -104 or 104, and is 72 long and 40 high. Its lower
  // edge at y 100 is the lowest level of the model.
  const Plate plates[] = {{-104, -192, -120}, {104, -192, -120}, {-104, 160, 232}, {104, 160, 232}};
  for (const Plate& plate : plates) {
    SCOPED_TRACE(plate.x * 1000 + plate.z0);
    bool found = false;
    for (const CubPartFace& f : m.faces) {
      // A set forgets the order of the corners, so a plate is found whichever corner its face
      // begins with and whichever way it runs round.
      std::set<std::pair<std::int32_t, std::int32_t>> corners;
      bool on_plane = true;
      for (std::int32_t k : f.corners) {
        const CubPartPoint& p = m.points[k];
        on_plane &= p.x == plate.x;
        corners.insert({p.y, p.z});
      }
      found |= on_plane && corners == std::set<std::pair<std::int32_t, std::int32_t>>{
                                           {60, plate.z0}, {60, plate.z1}, {100, plate.z0},
                                           {100, plate.z1}};
    }
    EXPECT_TRUE(found);
  }
}

class FourWheelTruckTest : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    root().Director.SceneFrameCount = 200;  // past the opening grace of enemies
    // Needed because the first test calls SetUp again for its second case, and creations of the
    // first would otherwise be counted twice.
    created_.clear();
    root().ObjectFactory.SetCreationObserver(
        [this](const CubCreationRecord& r) { created_.push_back(r.typeId); });
  }
  void TearDown() override {
    // The observer holds a pointer to this fixture, so it is taken off before the base class tears
    // down.
    root().ObjectFactory.SetCreationObserver(nullptr);
    FactoryFixture::TearDown();
  }
  // Gives null when the factory makes something other than the truck, so callers check the result
  // before using it.
  Cub4wTruck_CL* Make(std::int32_t type) {
    return dynamic_cast<Cub4wTruck_CL*>(root().ObjectFactory.CreateObject(type, At(0, 0, 0), {}, 0));
  }
  int Created(std::int32_t type) const {
    return static_cast<int>(std::count(created_.begin(), created_.end(), type));
  }
  std::vector<std::int32_t> created_;
};

TEST_F(FourWheelTruckTest, BothCasesMakeTheTruckOnTheirSide) {
  struct Case {
    std::int32_t type;
    std::uint8_t side;
    std::int32_t friendly_after_creation;
  };
  for (const Case& c : {Case{10, 1, 0}, Case{34, 0, 1}}) {
    SCOPED_TRACE(c.type);
    // Each case gets a fresh root, because the alive counts and the recorded creations are
    // compared as absolute numbers.
    TearDown();
    SetUp();
    Cub4wTruck_CL* truck = Make(c.type);
    ASSERT_NE(truck, nullptr);
    // Type 34 also reports itself as 10; after creation the two cases are told apart by Side, not
    // by the type id.
    EXPECT_EQ(truck->GetTypeId(), 10);
    EXPECT_EQ(truck->Side, c.side);
    EXPECT_EQ(truck->GetCollisionClass(), kCollisionUnit);
    EXPECT_DOUBLE_EQ(truck->Scale, 1.8);
    EXPECT_EQ(Created(30019), 1);
    EXPECT_EQ(root().Director.FriendlyAliveCount, c.friendly_after_creation);
    EXPECT_EQ(root().Director.EnemyAliveCount, 0);
    EXPECT_EQ(truck->GetHitPoints(), 10u);
    EXPECT_STREQ(truck->Name, "SV");
    EXPECT_EQ(truck->DrawDistance, 56000);
    EXPECT_EQ(truck->DetailDistance, 66000);
    // It drives but never aims or fires, and notices nothing by itself.
    EXPECT_EQ(truck->AbilityBits & (CubGameObject_CL::kAbilityAim | CubGameObject_CL::kAbilityFire), 0u);
    EXPECT_NE(truck->AbilityBits & CubGameObject_CL::kAbilityWalk, 0u);
    EXPECT_EQ(truck->ConeRange, 0u);
    EXPECT_EQ(truck->AllRoundRange, 0u);
    const CubBoundingBox box = truck->GetBoundingBox();
    // The sizes are twice the negated minimums, so the box is centred on x and z. Its bottom is
    // the model's lowest y times the scale: 100 x 1.8 = 180.
    EXPECT_EQ(box.xMin, -324);
    EXPECT_EQ(box.zMin, -450);
    EXPECT_EQ(box.sizeX, 648);
    EXPECT_EQ(box.sizeZ, 900);
    EXPECT_EQ(box.yBottom, 180);
    for (std::int32_t h : box.cornerHeights) EXPECT_EQ(h, 252);

    // A hit turns nothing; the death lowers the friendly count it raised.
    CubObjBase_CL shooter;
    shooter.Init(&root(), At(0, 0, -5000), CubAngles{0, 4500, 0});
    // The damage of 100 far exceeds the 10 hit points, so this one hit starts the dying sequence.
    truck->TakeDamage(100, &shooter);
    EXPECT_EQ(truck->RouteList, nullptr);
    int frames = 0;
    // The limit of 20 frames turns a truck that is never removed into a failed check instead of an
    // endless loop.
    while (!truck->IsRemoved() && frames < 20) {
      truck->Update();
      ++frames;
    }
    EXPECT_TRUE(truck->IsRemoved());
    EXPECT_EQ(root().Director.FriendlyAliveCount, 0);
    EXPECT_EQ(Created(31014), 1);  // the mark of the final explosion
    EXPECT_EQ(Created(33001), 1);
    EXPECT_EQ(Created(32001), 3);
  }
}

// The phases grow 30 and 60 a frame, 90 and 80 when GetRand(10) is 2 or
// less; the draw happens on every driving frame. Standing sets both to 0.
TEST_F(FourWheelTruckTest, BobPhasesDrawOnceEveryDrivingFrame) {
  Cub4wTruck_CL* truck = Make(10);
  ASSERT_NE(truck, nullptr);
  truck->BobPitchPhase = 500;
  truck->BobRollPhase = 700;
  CubAiSituation sit;
  std::int32_t countdown = 0;
  truck->UpdateStand(&sit, &countdown);
  EXPECT_EQ(truck->BobPitchPhase, 0);
  EXPECT_EQ(truck->BobRollPhase, 0);

  truck->Pose.distance = truck->DrawDistance;  // far: no dust, so no other draw
  // The seed is set twice: once to note the 40 draws and the one that follows, then again to let
  // the truck consume the same sequence.
  SRand(11);
  std::vector<int> draws;
  for (int i = 0; i < 40; ++i) draws.push_back(GetRand(10));
  const int after = GetRand(1000);
  SRand(11);
  std::int32_t pitch = 0, roll = 0;
  for (int i = 0; i < 40; ++i) {
    truck->UpdateWalk(&sit, &countdown);
    // A draw of 2 adds 90 to pitch and 80 to roll, a draw of 3 adds 30 and 60. Both phases depend
    // on the same single draw.
    pitch += draws[i] <= 2 ? 90 : 30;
    roll += draws[i] <= 2 ? 80 : 60;
    ASSERT_EQ(truck->BobPitchPhase, pitch) << i;
    ASSERT_EQ(truck->BobRollPhase, roll) << i;
    // The speed climbs by 40 a frame up to the cap: 40, 80, then 100 from the third frame on.
    EXPECT_EQ(truck->ForwardSpeed, std::min(40 * (i + 1), 100));
  }
  // One draw too many or too few in the loop would shift the sequence and give another number
  // here.
  EXPECT_EQ(GetRand(1000), after);
  EXPECT_EQ(Created(31006), 0);
}

TEST_F(FourWheelTruckTest, DustEveryFifthFrameOnlyWithinTheDrawDistance) {
  Cub4wTruck_CL* truck = Make(10);
  ASSERT_NE(truck, nullptr);
  CubAiSituation sit;
  std::int32_t countdown = 0;
  struct Case {
    std::uint32_t age;
    std::int32_t distance;
    int dust;
  };
  // Ages 10, 15 and 20 are multiples of five and 11 is not. The last two rows pin the border:
  // 55999 still raises dust, while 56000, the draw distance itself, does not.
  const Case cases[] = {{10, 1000, 1}, {11, 1000, 0}, {15, 55999, 1}, {20, 56000, 0}};
  for (const Case& c : cases) {
    created_.clear();
    truck->Age = c.age;
    truck->Pose.distance = c.distance;
    truck->UpdateWalk(&sit, &countdown);
    EXPECT_EQ(Created(31006), c.dust) << c.age << " " << c.distance;
  }
}

TEST_F(FourWheelTruckTest, DrivesItsRouteAtOneHundredAndTurnsAtMostTwoDegrees) {
  Cub4wTruck_CL* truck = Make(10);
  ASSERT_NE(truck, nullptr);
  CubAiSituation sit;
  std::uint8_t mode = 0;
  std::int32_t limit = 0;
  // The results come back through the two pointers. The limit of 200 is the two degrees of the
  // test's name, in hundredths.
  truck->ChooseTactic(&sit, &mode, &limit);
  EXPECT_EQ(mode, 2);
  EXPECT_EQ(limit, 200);
  EXPECT_EQ(truck->GetSpeedCap(), 100);
  truck->ForwardSpeed = 30;
  truck->VerticalSpeed = 790;
  truck->LateralSpeed = 7;
  // From these starting values one step takes 20 off the forward speed, adds 10 to the vertical
  // speed and leaves the lateral speed alone.
  truck->PhysicsStep(&sit);
  EXPECT_EQ(truck->ForwardSpeed, 10);
  EXPECT_EQ(truck->VerticalSpeed, 800);
  EXPECT_EQ(truck->LateralSpeed, 7);
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
