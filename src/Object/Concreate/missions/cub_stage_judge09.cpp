/*
 * Stages a storm and a late transport flight, and settles the mission's outcome. EventsFirst runs
 * two countdowns that live in the object: LightningDelay keeps flashes apart, and ThunderDelay
 * holds back the sound that follows a flash. RunOutcomeTests then applies the losses, the time
 * rule and the late clearing of the field.
 */
#include "Object/Concreate/missions/cub_stage_judge09.h"

#include "Control/cub_system_manager.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kFlashPanel = 38004;

CubPose Point(std::int32_t x, std::int32_t y, std::int32_t z) {
  CubPose p;
  p.x = x;
  p.y = y;
  p.z = z;
  return p;
}

}  // namespace

void CubStageJudge09_CL::EventsFirst(CubObjBase_CL* /*player*/, CubGround_CL* ground) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  CubGameGui_CL& gui = System->Director.GameGui;
  auto flash_angles = [] {
    CubAngles a;
    a.pitch = 9000;
    a.roll = GetRand(36000);
    return a;
  };
  if (Age == 10) {
    ThunderDelay = 30;
    factory.CreateObject(kFlashPanel, Point(614400, -180000, -430080), flash_angles(), 0);
    gui.LightningFlash = 5;
  }
  if (LightningDelay != 0) {
    --LightningDelay;
  } else if (GetRand(100) == 1) {
    // ThunderDelay already drops once in this same call, so the thunder sounds 29 calls later. The
    // next flash waits at least 60, so it can't overwrite a thunder still pending.
    ThunderDelay = 30;
    LightningDelay = GetRand(75) + 60;
    // Without a ground the span is 0. A MapWidth of 64 gives 786432, and a draw of 0 then puts the
    // flash at x -393216.
    const std::int32_t span =
        static_cast<std::int32_t>((ground ? ground->MapWidth : 0u) * 12288u);
    const std::int32_t x = GetRand(span) - span / 2;
    const std::int32_t z = 921600 + GetRand(307200) - 76800;
    factory.CreateObject(kFlashPanel, Point(x, -180000, z), flash_angles(), 0);
    gui.LightningFlash = 5;
  }
  if (Age == kTransportAge) {
    CubAngles heading;
    CubPose at;
    if (GetRand(110) < 50) {
      at = Point(380000, -40000, -92160);
      heading.heading = 11000;
    } else {
      at = Point(-380000, -40000, 92160);
      heading.heading = -9000;
    }
    CubObjBase_CL* transport = factory.CreateObject(36, at, heading, 0);
    transport->SetScenario(System->Director.Executant.LoadObjectScenario(kTransportScenario), 0);
  }
  // The test for 0 comes before the decrement, so an idle counter stays at 0.
  if (ThunderDelay != 0 && --ThunderDelay == 0)
    System->SoundManager.PlaySe(84 + GetRand(4), 0, 255, -1);
}

void CubStageJudge09_CL::RunOutcomeTests(CubObjBase_CL* player, CubGround_CL* ground) {
  if (player->GetHitPoints() == 0) Decide(CubStageOutcome::Destroyed);
  if (LeftArea(player, ground)) Decide(CubStageOutcome::OutOfArea);
  if (CommandOrTrainLost(player)) Decide(CubStageOutcome::CommandLost);
  TimeRule(-1, kTimeUp, CubStageOutcome::Cleared, kTimeLimit);
  // An empty field before 6750 does not win; the count must be 0 at that time or later.
  if (MissionTime() >= 6750 && System->Director.EnemyAliveCount == 0) ClearedBy(kTimeLimit);
}
