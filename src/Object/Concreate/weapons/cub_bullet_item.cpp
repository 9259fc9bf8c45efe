/*
 * Carries a supply crate from its throw to its pick-up. InitBillboard starts it upwards with a
 * random drift, Update adds up the fall and stops it above the ground, and Collide fills the
 * player's machine and removes the crate. FallSpeed, DriftX and DriftZ carry the motion from frame
 * to frame. Grade picks the picture, the supplies and the reinforcement case; InitBillboard sets
 * it to 0, so another grade has to be set after that call.
 */
#include "Object/Concreate/weapons/cub_bullet_item.h"

#include <algorithm>
#include <cstdlib>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/player/cub_player.h"
#include "Object/Concreate/player/cub_player_v19e1.h"
#include "Object/Concreate/player/cub_player_vw1.h"
#include "Object/Concreate/player/cub_player_ccv_type82.h"
#include "Object/Concreate/weapons/cub_supply_tables.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

CubObjBase_CL* CubSupplyReceiver(CubSystemManager_CL* system, CubObjBase_CL* unit) {
  if (!system) return nullptr;
  CubObjBase_CL* player = system->ObjectManager.GetPlayer();
  // The unit must be the very object the player controls, with input on. Otherwise Collide gets
  // null and leaves the crate where it is.
  return player && player == unit && player->IsInputEnabled() ? player : nullptr;
}

void CubSupplyFeedback(CubSystemManager_CL* system) {
  system->Director.GameGui.ResupplyTimer = 45;
  system->Director.MedalStats[CubMedalStat::Resupplied] = 1;
  if (!system->Camera.IsLocked()) system->SoundManager.PlaySe(11, 0, 255, -1);
}

void CubSupplyEndWarning(CubSystemManager_CL* system, const CubPlayer_CL& p) {
  if (p.MaxHitPoints <= 0) return;
  // The division drops the fraction: 149 of 1000 gives 14 and the sound goes on, 150 gives 15 and
  // stops it. The product is taken in 64 bits so that large hit points cannot overflow it.
  if (std::int64_t{p.GetHitPoints()} * 100 / p.MaxHitPoints > 14) system->SoundManager.StopSe(13);
}

void CubBulletItem_CL::InitBillboard(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                     const int* image_table) {
  CubObjBillbord_CL::InitBillboard(system, pose, angles, image_table);
  DrawDistance = 300000;
  FadeBand = 20000;
  DetailDistance = 300000;
  // A crate is no unit: the tactical map leaves it out.
  HiddenFromLink = 1;
  // An orange circle in the map view.
  CircleFill = 1;
  CircleColour = GetColor(255, 200, 50);
  // Y grows downwards, so the crate starts by rising. At 30 more per frame the seventeenth step is
  // still -20 and the eighteenth is +10.
  FallSpeed = -500;
  // GetRand includes its upper bound, so each drift lies in -150..350.
  DriftX = GetRand(500) - 150;
  DriftZ = GetRand(500) - 150;
  Grade = 0;
}

void CubBulletItem_CL::Update() {
  CubPose step;
  step.x = DriftX;
  step.y = FallSpeed;
  step.z = DriftZ;
  MoveBy(step);
  FallSpeed = std::min(FallSpeed + 30, 500);
  const CubGround_CL* ground = System ? System->ObjectManager.GetGround() : nullptr;
  if (ground) {
    // Subtracting kHover gives a height 1000 above the ground, because smaller y is higher.
    const std::int32_t floor = ground->HeightAt(Pose.x, Pose.y, Pose.z) - kHover;
    // FallSpeed is not cleared on landing, so a resting crate sinks and is put back each frame.
    // That also repeats the map test below.
    if (Pose.y > floor) {
      CubPose p = Pose;
      p.y = floor;
      SetPosition(p);
      DriftX = DriftZ = 0;
      // Half the usable width, measured from the origin: 100 cells give (307200 - 92160) / 2 =
      // 107520.
      const std::int64_t half_x = (std::int64_t{ground->MapWidth} * kMapCell - kMapBorder) / 2;
      const std::int64_t half_z = (std::int64_t{ground->MapHeight} * kMapCell - kMapBorder) / 2;
      // A ground without a map size bounds nothing, as for the units.
      const bool mapped = ground->MapWidth != 0 && ground->MapHeight != 0;
      if (mapped && !(std::llabs(Pose.x) <= half_x && std::llabs(Pose.z) <= half_z)) {
        // Hops back towards the middle of the map.
        const CubAngles dir = FacingAngles(Pose, CubPose{});
        CubPose hop;
        // Forward is negative z. Only the heading turns the hop, so it stays level and FallSpeed
        // alone gives the lift.
        hop.z = -700;
        CubAngles turn{0, dir.heading, 0};
        CubCommonCalc_CL::RotateVector(&hop, &turn);
        DriftX = hop.x;
        DriftZ = hop.z;
        FallSpeed = -300;
      }
    }
  }
  CubObjBillbord_CL::Update();
}

void CubBulletItem_CL::Draw() {
  // The bound on Grade keeps the index within six pictures; -1 stands for no picture.
  DrawSprite(ImageTable && Grade < 6 ? ImageTable[Grade] : -1, 0, 12.0, 0);
  // Close by on the map the circle alone does not say which supply it is.
  if (System->Director.WireFrame != 0 && Pose.distance <= kGradeLabelDistance)
    DrawFormatString(Pose.screenX - 3, Pose.screenY - 7, GetColor(0, 0, 0), "%d", Grade);
}

bool CubBulletItem_CL::Collide(CubObjBase_CL* other) {
  CubObjBase_CL* receiver = CubSupplyReceiver(System, other);
  if (!receiver) return false;
  CubSupplyFeedback(System);
  // Only a real player machine has the fields to fill; anything else standing
  // in as the player gets the feedback alone.
  if (CubPlayer_CL* p = CubPlayerOf(receiver)) {
    const std::int32_t kind = p->GetMachineKind();
    const CubSupply::ItemRow* row = CubSupply::ItemRowOf(kind);
    auto* ccv = CubCcvOf(p);
    auto* vw1 = dynamic_cast<CubPlayerVW1_CL*>(p);
    // A machine outside this list still uses up the crate, but its stocks stay as they are.
    if (row && (kind == CubSupply::kType12 || kind == CubSupply::kAh64d || kind == CubSupply::kV19e1 ||
                kind == CubSupply::kJagdPanther || ccv || vw1)) {
      CubSupply::Values v;
      // The CCV's AGM, CAS and LALO calls.
      if (ccv)
        for (int i = 0; i < 3; ++i) v.supportCalls[i] = ccv->SupportStock[i];
      v.hitPoints = static_cast<std::int32_t>(p->GetHitPoints());
      v.maxHitPoints = p->MaxHitPoints;
      v.gunRounds = p->GunRounds;
      v.rockets = p->Rockets;
      v.missiles = p->Missiles;
      v.flares = p->Flares;
      v.special = p->SpecialAmmo;
      if (vw1) v.boost = static_cast<std::int32_t>(vw1->BoostEnergy);
      // ApplyItem works on the copy in v, so the machine changes only through the assignments that
      // follow.
      CubSupply::ApplyItem(*row, Grade, &v);
      p->SetHitPoints(static_cast<std::uint32_t>(v.hitPoints));
      p->GunRounds = v.gunRounds;
      p->Rockets = v.rockets;
      p->Flares = v.flares;
      if (vw1) vw1->BoostEnergy = static_cast<std::uint32_t>(v.boost);
      if (ccv)
        for (int i = 0; i < 3; ++i) ccv->SupportStock[i] = v.supportCalls[i];
    }
    if (kind == CubSupply::kV19e1 && Grade == 5) CallReinforcement(*p);
    // Has to follow SetHitPoints, so that the repaired value decides whether the warning ends.
    CubSupplyEndWarning(System, *p);
  }
  Remove();
  return false;
}

void CubBulletItem_CL::CallReinforcement(CubPlayer_CL& player) {
  auto* v19e1 = dynamic_cast<CubPlayerV19e1_CL*>(&player);
  if (!v19e1) return;
  // A slot is free when empty or when its unit is gone; it is emptied then.
  bool free = false;
  // The loop does not stop at the first free slot, so every stale id is cleared in one pass.
  for (std::int32_t& id : v19e1->WingmanSlots) {
    if (id != 0 && !System->ObjectManager.FindById(id)) id = 0;
    if (id == 0) free = true;
  }
  if (!free) return;
  CubObjBase_CL* unit = System->ObjectFactory.CreateObject(kReinforcement, Pose, Angles, 0);
  if (!unit) return;
  unit->SetScenario(System->Director.Executant.LoadObjectScenario(kReinforcementScenario),
                    kReinforcementScenario);
  // Runs before the placement, so SetPosition below has the last word on where the unit starts.
  unit->Update();
  CubPose ahead;
  // 30000 ahead of the player, turned by heading only, so the player's pitch does not shift the
  // point.
  ahead.z = -30000;
  CubAngles heading{0, player.Angles.heading, 0};
  CubCommonCalc_CL::RotateVector(&ahead, &heading);
  // It drops in from 20000 above.
  unit->SetPosition(CubPose{player.Pose.x + ahead.x, Pose.y - 20000, player.Pose.z + ahead.z});
  unit->SavePreviousPose();
  System->SoundManager.PlaySe(12, 0, 255, -1);
}

CubBoundingBox CubBulletItem_CL::GetBoundingBox() {
  // A square of 6000 around the origin, from 2000 above it to 2000 below.
  return CubBoundingBox::Upright(-3000, -3000, 6000, 6000, 2000, 4000);
}
