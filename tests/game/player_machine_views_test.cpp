// Each player machine in the running game, read through what every machine
// shares: the body others see, the kind its HUD answers in the state and the
// reticle that HUD drew for each weapon.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "main.h"
#include "tests/harness/harness.h"

namespace {
namespace TORVAX_TEST_FILE {

namespace {

// The jointed Type-12 model both companions build.
constexpr std::int32_t kCompanionModel = 35000;

struct MachineRow {
  std::int32_t type;           // factory type, also the machine kind
  std::int32_t bodyType;       // its own body's type; 0: it wears the companion
  std::int32_t companionType;  // what the state's companion names
  bool setsWeapon;             // MG, RP, ATM, RADAR are its weapons 2..5
  const char* fixedReticle;    // otherwise the reticle it always reports; null: not checked
};

constexpr MachineRow kMachines[] = {
    {0, 0, kCompanionModel, true, nullptr},
    {90000, 50329, 50329, true, nullptr},
    {90001, 50245, 50245, true, nullptr},
    {90002, 50390, 50390, false, "radar"},
    {90003, 50418, 50418, false, nullptr},
    {90004, 0, kCompanionModel, true, nullptr},
};

// Weapon n from pass kSpan * n on; the reticle is read at the end of its span.
constexpr int kSpan = 4;
constexpr int kFirstWeapon = 2, kLastWeapon = 5;
constexpr const char* kReticles[kLastWeapon + 1] = {"", "", "mg", "rp", "atm", "radar"};
constexpr int kPasses = kSpan * (kLastWeapon + 1) + 1;

class PlayerMachineViews : public testing::TestWithParam<MachineRow> {};

TEST_P(PlayerMachineViews, BodyHudKindAndDrawnReticle) {
  const MachineRow& m = GetParam();
  harness::TempGameDir dir(true);
  dir.WriteFile("senario/Senario01000.sen",
                "0 OBJ CREA 20002 -1 0 0 0 0 0 0\n"
                "0 OBJ CREA " + std::to_string(m.type) + " -1 0 -1000 0 0 0 0\n"
                "0 PLY MANU\n"
                "0 CMR AUTO\n");
  harness::RunOptions o;
  o.data_dir = dir.path();
  o.frames = kPasses;
  o.enter_state = CubSceneState::Tutorial;
  bool checked_body = false;
  std::string reticle[kLastWeapon + 1];
  o.on_pass = [&](int pass) {
    CubSystemManager_CL* root = CurrentRoot();
    if (!root) return;
    CubPlayer_CL* p = CubPlayerOf(root->ObjectManager.GetPlayer());
    if (!p) return;
    if (pass == kSpan) {
      checked_body = true;
      CubObjBase_CL* body = p->GetBodyModel();
      if (m.bodyType == 0) {
        EXPECT_EQ(body, nullptr);
        EXPECT_NE(p->Companion, nullptr);
      } else {
        ASSERT_NE(body, nullptr);
        EXPECT_EQ(body->GetTypeId(), m.bodyType);
        EXPECT_NE(body, p->Companion);
      }
    }
    const int n = pass / kSpan;
    if (n < kFirstWeapon || n > kLastWeapon) return;
    // What the previous passes drew with this weapon.
    if (pass % kSpan == kSpan - 1) reticle[n] = root->Director.GameGui.LastReticle;
    if (m.setsWeapon) p->Weapon = static_cast<std::uint8_t>(n);
  };
  const harness::RunResult r = harness::Run(o);
  ASSERT_EQ(r.exit_status, 0) << r.error;
  EXPECT_TRUE(checked_body);
  const std::string& hud = r.state.at("hud");
  EXPECT_NE(hud.find("\"machine\": " + std::to_string(m.type) + ","), std::string::npos) << hud;
  const std::string& companion = r.state.at("companion");
  EXPECT_EQ(companion.rfind("{\"type\": " + std::to_string(m.companionType) + ",", 0), 0u)
      << companion;
  for (int n = kFirstWeapon; n <= kLastWeapon; ++n) {
    SCOPED_TRACE(n);
    if (m.setsWeapon) {
      EXPECT_EQ(reticle[n], kReticles[n]);
    } else if (m.fixedReticle) {
      EXPECT_EQ(reticle[n], m.fixedReticle);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(EveryMachine, PlayerMachineViews, testing::ValuesIn(kMachines),
                         [](const testing::TestParamInfo<MachineRow>& row) {
                           return "Type" + std::to_string(row.param.type);
                         });

}  // namespace

}  // namespace TORVAX_TEST_FILE
}  // namespace
