// Who a kill is credited to: the owner fields of the projectiles that keep
// them, nothing for anything else.
#include <gtest/gtest.h>

#include <cstdint>

#include "Object/cub_obj_base.h"
#include "Object/cub_shooter.h"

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

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
