// Who a kill is credited to: the owner fields of the projectiles that keep
// them, nothing for anything else; and which shooters sign their shots.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Control/cub_object_factory.h"
#include "Object/Concreate/helicopters/cub_attack_helicopter.h"
#include "Object/cub_game_object.h"
#include "Object/cub_obj_base.h"
#include "Object/cub_shooter.h"
#include "tests/game/game_fixture.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

class Shot : public CubObjBase_CL {
 public:
  explicit Shot(std::int32_t type) : type_(type) {
    OwnerId = 77;
    OwnerType = 90001;
  }
  std::int32_t GetTypeId() override { return type_; }

 private:
  std::int32_t type_;
};

TEST(Shooter, OnlyTheOwnedProjectilesNameTheirShooter) {
  const struct {
    std::int32_t type;
    bool owned;
  } kCases[] = {
      {40000, true},  {40001, true},  {40002, true},  {40008, true},  {40010, true},
      {40015, true},  {40016, true},  {40003, false}, {40006, false}, {40009, false},
      {40014, false}, {40017, false}, {0, false},     {90001, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.type);
    EXPECT_EQ(CubIsOwnedProjectile(c.type), c.owned);
    Shot shot(c.type);
    const CubShooter s = CubShooterOf(&shot);
    EXPECT_EQ(s.id, c.owned ? 77 : 0);
    EXPECT_EQ(s.type, c.owned ? 90001 : 0);
  }
  const CubShooter none = CubShooterOf(nullptr);
  EXPECT_EQ(none.id, 0);
  EXPECT_EQ(none.type, 0);
}

class ShotOwnerTest : public FactoryFixture {
 protected:
  void SetUp() override {
    FactoryFixture::SetUp();
    factory().SetCreationObserver([this](const CubCreationRecord& r) { made.push_back(r); });
  }
  void TearDown() override {
    factory().SetCreationObserver(nullptr);
    FactoryFixture::TearDown();
  }
  std::vector<CubCreationRecord> made;
};

// Each machine fires once through its own Fire at a scripted firing point
// 20000 away, within every one's reach; the shot it makes carries the owner
// fields a victim later reports as its attacker.
TEST_F(ShotOwnerTest, SignedShotsNameTheirShooterTheRestStayUnowned) {
  constexpr std::int32_t kNoOwner = static_cast<std::int32_t>(0x80000000u);
  const struct Case {
    const char* shooter;
    std::int32_t assembly;
    std::int32_t shot;       // what its Fire makes
    std::int32_t ownerType;  // kNoOwner: the shot keeps no owner
  } kCases[] = {
      {"AH-64D, friendly", 45, 40001, kNoOwner}, {"Ka-50", 8, 40001, kNoOwner},
      {"Type-13", 28, 40001, 28},                {"Korat", 29, 40010, 29},
      {"Type-90", 14, 40000, 50180},             {"SpiderCrub", 5, 40001, 5},
      {"M1A1", 20, 40000, kNoOwner},
  };
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.shooter);
    auto* unit = dynamic_cast<CubGameObject_CL*>(
        factory().CreateObject(c.assembly, At(0, -30000, 0), CubAngles{}, 0));
    ASSERT_NE(unit, nullptr);
    ASSERT_GT(unit->ObjectId, 0);
    // A helicopter fires only once its rotor is at full speed.
    if (auto* heli = dynamic_cast<CubAttackHelicopter_CL*>(unit))
      heli->RotorSpeed = heli->Rules.fullRotor;
    made.clear();
    CubAiSituation sit;
    sit.targetDistance = 20000;
    std::int32_t delay = 0;
    ASSERT_TRUE(unit->Fire(&sit, &delay));
    const CubObjBase_CL* shot = nullptr;
    int shots = 0;
    for (const CubCreationRecord& r : made)
      if (r.typeId == c.shot) {
        shot = r.object;
        ++shots;
      }
    ASSERT_EQ(shots, 1);
    EXPECT_EQ(shot->OwnerId, c.ownerType == kNoOwner ? kNoOwner : unit->ObjectId);
    EXPECT_EQ(shot->OwnerType, c.ownerType);
  }
}

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
