/*
 * Runs a transport helicopter that flies its route, comes down at waypoints of kind 1 and lays a
 * resupply zone at intervals while it stands there. The walk state is flight and the stand state
 * is descent and time on the ground; their enter, update and exit methods set speeds, rotor
 * motions and radio calls. ReviewTactic may put a detour at the head of RouteList, the list the
 * states also read to decide whether to stay down. Update does the per-frame effects around the
 * base update, and the dying methods take over once it is shot down.
 */
#include "Object/Concreate/ch47j/cub_ch47j_body.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/helicopters/cub_helicopter_models.h"
#include "Object/Concreate/helicopters/cub_helicopter_routines.h"
#include "Object/Concreate/weapons/cub_resuplly.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

namespace {

constexpr const char kSource[] = "Object/Concreate/ch47j/cub_ch47j_body";
constexpr CubHelicopter::BankRule kBank{true, true, 400, false};
constexpr std::int32_t kUnlimited = INT_MAX;
constexpr std::int32_t kHardModeFlag = 8;

}  // namespace

void CubCh47jBody_CL::BuildModel(std::uint8_t /*far_flag*/) {
  CubHelicopter::LoadModelPoints(this, CubHelicopterModels::kCh47jBody, Points);
}

CubBoundingBox CubCh47jBody_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-1440, -1440, 2880, 2880, 160, 880);
}

bool CubCh47jBody_CL::InsideMapAt(std::int32_t x, std::int32_t z) const {
  const CubGround_CL* ground = System->ObjectManager.GetGround();
  // With no ground object each position counts as inside, so Init3d sets InsideMap and the entry
  // call in Update stays silent.
  if (!ground) return true;
  // Half the map's side, in 64 bits: 100 tiles give 153600 each way from the ground's own
  // position, edges included.
  const std::int64_t half_x = static_cast<std::int64_t>(ground->MapWidth) * 3072 / 2;
  const std::int64_t half_z = static_cast<std::int64_t>(ground->MapHeight) * 3072 / 2;
  const std::int64_t dx = static_cast<std::int64_t>(x) - ground->Pose.x;
  const std::int64_t dz = static_cast<std::int64_t>(z) - ground->Pose.z;
  return dx >= -half_x && dx <= half_x && dz >= -half_z && dz <= half_z;
}

void CubCh47jBody_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(1050);
  DrawDistance = 112000;
  FadeBand = 6000;
  DetailDistance = 112000;
  SetStateFlags(2);
  SetSensorRanges(30000, 36000, 1000);
  SetAimJoints(0, 0);
  AirFlag = 1;
  FlagWord = 0;
  std::memset(Name, 0, sizeof Name);
  std::strncpy(Name, "CH47J", sizeof Name - 1);
  HudCategory = 2;
  for (std::int32_t& p : LodPoints) p = -1;
  LodPoints[0] = 109;
  LodPoints[1] = 117;
  ++system->Director.FriendlyAliveCount;
  InsideMap = InsideMapAt(pose.x, pose.z) ? 1 : 0;
  // Update banks by the change of heading since the last frame, so the first frame must start from
  // the present angles.
  PreviousAngles = Angles;
  BuildModel(0);
  CubHelicopter::AddFlatQuads(this, CubHelicopterModels::kCh47jBody.faces, Points, Quads);
}

void CubCh47jBody_CL::SetStocks() {
  // Levels above 10 count as 10, which keeps the sums below from going negative. Level 5 gives
  // 2250 hit points, 200 rounds, 65 rockets, 16 missiles, 38 flares, 3 special and 50000 boost.
  const std::int32_t d = std::min<std::int32_t>(GetSkillLevel(), 10);
  Stocks.hitPoints = std::max(3000 - 150 * d, 0);
  Stocks.gunRounds = std::max(240 - 8 * d, 0);
  Stocks.rockets = std::max(90 - 5 * d, 0);
  Stocks.missiles = std::max(26 - 2 * d, 0);
  Stocks.flares = std::max(48 - 2 * d, 0);
  Stocks.special = std::max(4 - d / 3, 0);
  Stocks.boost = 10000 * d;
  // Must come after the sums, as it overrides three of them; the other stocks stay limited at the
  // lowest levels.
  if (d <= 1) Stocks.hitPoints = Stocks.gunRounds = Stocks.boost = kUnlimited;
}

void CubCh47jBody_CL::Update() {
  CubGameDirector_CL& director = System->Director;
  // No resupply in the hard mode, but the tutorial's.
  if (director.HiddenFlags[kHardModeFlag] != 0 && director.MissionNumber > 0) {
    Remove();
    CubGameObject_CL::Update();
    return;
  }
  if (JointManager) {
    // The two rotors turn in opposite directions, and go on turning while the machine is frozen,
    // since this stands before the Frozen test.
    JointManager->AddJointAngles(1, CubAngles{0, kRotorTurn, 0});
    JointManager->AddJointAngles(2, CubAngles{0, -kRotorTurn, 0});
  }
  if (Frozen != 1) {
    CubHelicopter::RotorWash(this, 3, 1, 4000);
    if (Age == kStockAge) SetStocks();
    if (TransitMode == 0) {
      CubHelicopter::HeatHaze(this, 109, 117);
      // InsideMap is not cleared again here, so a machine that starts outside announces its entry
      // once, however often it crosses the edge.
      if (InsideMap == 0 && InsideMapAt(Pose.x, Pose.z)) {
        InsideMap = 1;
        System->SoundManager.QueueRadioMessage(32, ObjectId, 0, 0);
      }
    }
    if (!IsRemoved()) {
      CubSoundRequest r;
      r.sound = kEngineSound;
      r.mode = 1;
      r.source = Pose;
      r.angles = Angles;
      GetVelocity(&r.velocity.x, &r.velocity.y, &r.velocity.z);
      r.coneHalfAngle = 36000;
      r.audibleDistance = 125999;
      r.sender = ObjectId;
      r.volume = 300;
      System->SoundManager.PlaySeAt(r);
    }
    if (HitPoints > 0) {
      // The division is in whole numbers: at speed 300 the factor is -15, so a turn of 10 gives
      // -150, and below speed 20 the factor is 0 and turning asks for no bank.
      const std::int32_t t = AngleDiff(PreviousAngles.heading, Angles.heading) * (ForwardSpeed / -20);
      CubHelicopter::Bank(this, t, kBank);
    }
  }
  // Taken before the base update, so that next frame's difference includes the turning done in it.
  PreviousAngles = Angles;
  CubGameObject_CL::Update();
  // A slide lasts for one update; OnCollide has to set it again while the contact goes on.
  SlideStep = CubPose{};
}

void CubCh47jBody_CL::OnMessage(std::uint32_t message) {
  if (message == 0) {
    TransitMode = 1;
    // Raises the height UpdateWalk climbs to from 8000 to 18000 above the ground.
    ExtraHeight = 10000;
  } else if (message == kFreezeMessage || message == kWireViewMessage) {
    CubGameObject_CL::OnMessage(message);
  }
}

// Come down on a machine, it would stand on that machine's roof and lay its
// zones in the air, out of reach of any machine on the ground: it moves off
// along its length and sets down beside it. A wreck falls where it falls.
void CubCh47jBody_CL::OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) {
  if (side != 1 || !other || other->GetCollisionClass() != kCollisionUnit || DyingCountdown != 0 ||
      HitPoints == 0) {
    CubGameObject_CL::OnCollide(other, side, push);
    return;
  }
  CubPose ahead{0, 0, -kSlideOff};
  CubAngles heading{0, Angles.heading, 0};
  CubCommonCalc_CL::RotateVector(&ahead, &heading);
  // The dot product tells which end the other machine is at: positive means ahead, and the slide
  // goes backwards. With ahead at (0, -k) and the machine at z -500, along is 500k and SlideStep.z
  // becomes +k. The base handler is not called on this path, so its push is left out.
  const std::int64_t along = (static_cast<std::int64_t>(other->Pose.x) - Pose.x) * ahead.x +
                             (static_cast<std::int64_t>(other->Pose.z) - Pose.z) * ahead.z;
  // Back the way it came (towards its landing spot) unless the machine is behind it.
  const std::int32_t sign = along >= 0 ? -1 : 1;
  SlideStep = CubPose{sign * ahead.x, 0, sign * ahead.z};
}

void CubCh47jBody_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  if (ForwardSpeed > 0) ForwardSpeed = std::max(ForwardSpeed - 5, 0);
  // y grows downwards, so this is the fall, gaining 10 a step up to 300. UpdateWalk's lift of 15
  // works against it.
  VerticalSpeed = std::min(VerticalSpeed + 10, 300);
}

void CubCh47jBody_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  ForwardSpeed = std::min(ForwardSpeed + 10, 300);
  const bool ending = System->Director.SceneState == 7;
  const std::int32_t ground = ending ? 0 : AircraftGroundHeight(System, Pose.x, Pose.y, Pose.z);
  // Height is ground minus y. Below the wanted height the lift of 15 beats the fall of 10 for a
  // net climb of 5 a frame; above it the machine sinks back.
  if (ground - Pose.y < 8000 + ExtraHeight) VerticalSpeed -= 15;
  VerticalSpeed = std::max(VerticalSpeed, -60);
  // Refilled until the tactic turns to hold, so only then can the countdown run out and the flight
  // end.
  if (sit->tactic != kTacticHold) *countdown = 10;
}

void CubCh47jBody_CL::UpdateStand(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  // A steady sink rate replaces whatever speed the fall has built up.
  if (OnGround == 0) VerticalSpeed = 60;
  if (OnGround == 0 && (SlideStep.x != 0 || SlideStep.z != 0)) MoveBy(SlideStep);
  // Keeps it down for as long as the landing waypoint heads the route.
  if (RouteList && RouteList->kind == 1) *countdown = 5;
  if (OnGround == 0 || Age % 60 != 0) return;
  CubObjBase_CL* zone = System->ObjectFactory.CreateObject(CubResuplly_CL::kTypeId, Pose, Angles, 0);
  if (auto* r = dynamic_cast<CubResuplly_CL*>(zone)) r->SourceId = ObjectId;
}

bool CubCh47jBody_CL::PlayerListening() const {
  const CubObjBase_CL* player = System->ObjectManager.GetPlayer();
  return player && player->IsInputEnabled() && System->Camera.IsFollow();
}

void CubCh47jBody_CL::InstallMotion(std::int32_t number) {
  if (JointManager) JointManager->SetMotionScript(System->Director.Executant.LoadJointScenario(number));
}

void CubCh47jBody_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  InstallMotion(kTakeOffMotion);
  *countdown = 75;
  // Spoken on leaving, when an ordinary waypoint past sequence 2 comes next. This call and the one
  // in ExitWalk each clear the other's flag, so they alternate, and a hop without a new start call
  // stays silent.
  if (TransitMode != 0 || !RouteList || RouteList->kind != 0 || RouteList->sequence <= 2 ||
      DoneCallDone != 0 || !PlayerListening())
    return;
  DoneCallDone = 1;
  StartCallDone = 0;
  System->SoundManager.QueueRadioMessage(38, ObjectId, 0, 0);
}

void CubCh47jBody_CL::ExitWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  InstallMotion(kLandingMotion);
  if (!RouteList || RouteList->kind != 1 || StartCallDone != 0 || !PlayerListening() ||
      HitPoints == 0)
    return;
  StartCallDone = 1;
  DoneCallDone = 0;
  System->SoundManager.QueueRadioMessage(36, ObjectId, 0, 0);
}

void CubCh47jBody_CL::ChooseTactic(CubAiSituation* /*sit*/, std::uint8_t* mode,
                                   std::int32_t* turn_limit) {
  *mode = OnGround ? 0 : 2;
  *turn_limit = 200;
  // Height here is measured from y 0, not from the ground below: at y -2000 the turn limit is 0,
  // so it does not swing round close to the ground, while at -3000 it keeps 200.
  if (Pose.y >= -2666) *mode = 0, *turn_limit = 0;
}

// Turns the machine away from its landing waypoint when a unit of side 1 is closer than
// kHotZoneReach on the level. It acts only in the hold tactic before the stand state, and returns
// true if it added a detour.
bool CubCh47jBody_CL::CheckLandingZone(CubAiSituation* sit) {
  const CubWaypoint* zone = RouteList;
  if (!zone || zone->kind != 1 || sit->tactic != kTacticHold || MoveState == kStateStand)
    return false;
  for (CubUnitListNode* n = System->ObjectManager.Units.first; n; n = n->next) {
    const CubObjBase_CL* unit = n->object;
    if (!unit || unit->Side != 1) continue;
    const std::int64_t dx = static_cast<std::int64_t>(unit->Pose.x) - zone->x;
    const std::int64_t dz = static_cast<std::int64_t>(unit->Pose.z) - zone->z;
    // Squares need 64 bits: an offset of 100000 already gives 10000000000.
    if (dx * dx + dz * dz >= static_cast<std::int64_t>(kHotZoneReach) * kHotZoneReach) continue;
    System->Director.MedalStats[CubMedalStat::SupplyHeliKeptWaiting] = 1;
    sit->tactic = kTacticRoute;
    // ReviewTactic skips its next 150 checks, which gives the detour time to be flown before the
    // zone is judged again.
    LzCooldown = 150;
    // Overfly the zone by 30000 and come back to it.
    CubPose beyond = At3(0, 0, -kHotZoneReach);
    CubAngles turn = Angles;
    CubCommonCalc_CL::RotateVector(&beyond, &turn);
    auto* detour = new (std::nothrow) CubWaypoint();
    if (!detour)
      System->FatalValue("メモリアロケーションに失敗しました。(CH47J)", kSource, 1338, kTypeId);
    detour->x = zone->x + beyond.x;
    detour->y = zone->y;
    detour->z = zone->z + beyond.z;
    detour->kind = 0;
    detour->sequence = 0;
    detour->radius = 10000;
    detour->timeout = 0;
    // The landing waypoint stays next in line, so the route leads back to it after the detour.
    detour->next = RouteList;
    RouteList = detour;
    System->SoundManager.QueueRadioMessage(34, ObjectId, 0, 0);
    return true;
  }
  return false;
}

// The cooldown is counted here, and the zone is not checked on the call that brings it to 0. An
// empty route sets hold only at the very start; later the tactic is left as it was.
void CubCh47jBody_CL::ReviewTactic(CubAiSituation* sit) {
  if (TransitMode != 0) return;
  if (LzCooldown > 0) {
    --LzCooldown;
    return;
  }
  if (!RouteList) {
    if (Age <= 1) sit->tactic = kTacticHold;
    return;
  }
  CheckLandingZone(sit);
}

void CubCh47jBody_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                 std::int32_t owner_type) {
  *dying_countdown = 12;
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(31015, Pose, Angles, 0);
  factory.CreateObject(32000, Pose, Angles, 0);
  for (int i = 0; i < 3; ++i) {
    CubPose at = Pose;
    at.x += GetRand(500) - 250;
    at.y += GetRand(500) - 250;
    at.z += GetRand(500) - 250;
    factory.CreateObject(32001, at, Angles, 0);
  }
  AircraftSmokeClouds(this);
  factory.CreateOnGround(31007, Pose, Angles);
  // GetRand includes its upper bound, so there are 3 to 7 fragments.
  const std::int32_t fragments = 3 + GetRand(4);
  for (std::int32_t i = 0; i < fragments; ++i) factory.CreateObject(33000, Pose, Angles, 0);
  PlayAircraftSound(this, 35, Angles, 36000, 180000, 400, ObjectId);
  const std::int32_t engine = kEngineSound;
  CubHelicopter::StopLoops(this, &engine, 1, true);
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::Aircraft);
}

void CubCh47jBody_CL::DyingStep(std::int32_t* dying_countdown) {
  const bool airborne = OnGround == 0;
  if (airborne) {
    // The spin quickens as forward speed is lost: 100 a frame at speed 300, 850 at 150 and 1600 at
    // a standstill.
    AddAngles(CubAngles{0, (300 - ForwardSpeed) * 1500 / 300 + 100, 0});
  } else {
    AddAngles(CubAngles{0, 200, -400});
  }
  if (Age % 4 == 0) {
    CubPose at = Pose;
    at.x += GetRand(1200) - 600;
    at.y += GetRand(1200) - 600;
    at.z += GetRand(1200) - 600;
    System->ObjectFactory.CreateObject(31001, at, Angles, 0);
    CubHelicopter::Blast(this, 34, at);
  }
  if (GetRand(5) == 1) System->ObjectFactory.CreateObject(31004, Pose, Angles, 0);
  // The countdown is refilled in the air, so it runs out only after the wreck is on the ground.
  if (airborne) *dying_countdown = 12;
}

void CubCh47jBody_CL::FinishDying() {
  CubHelicopter::CrashBurst(this, 3, 2, 20);
  const std::int32_t engine = kEngineSound;
  // Update goes on asking for the engine loop until the object is removed, even while it is dying,
  // so the stop in StartDying is repeated.
  CubHelicopter::StopLoops(this, &engine, 1, true);
  // Matches the increment in Init3d.
  --System->Director.FriendlyAliveCount;
}
