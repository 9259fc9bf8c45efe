/*
 * Runs a walking machine that fights as an enemy or as the player's wingman, from its torso.
 * Init3d has to come first: it builds the points, links the quads to them and clears the variant,
 * roller feet and steering latch, so these can be set only afterwards. Update then does the
 * first-frame set-up, counts the timers down and hands over to the base class. The tactic methods
 * write the tactic, bearings and aim errors into the shared situation record, and the movement and
 * firing methods read it. FinishDying gives back the alive count that Init3d took.
 */
#include "Object/Concreate/walkers/v19e1/cub_v19e1_body.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/player/cub_player_v19e1.h"
#include "Object/Concreate/tanks/cub_tank_routines.h"
#include "Object/Concreate/walkers/v19e1/cub_v19e1_models.h"
#include "Object/Concreate/weapons/cub_bullet01.h"
#include "Object/Concreate/weapons/cub_bullet02.h"
#include "Object/Concreate/weapons/cub_bullet_item.h"
#include "Object/cub_geometry.h"
#include "Object/cub_joint_manager.h"
#include "Object/cub_machine_motions.h"
#include "Object/cub_walker.h"
#include "kit/kit.h"

namespace {

// Motions of the V19E1 (600 and 601 are the player's V19E1's too).
constexpr std::int32_t kMotionStand = CubV19e1Motion::kStand;
constexpr std::int32_t kMotionDying = CubV19e1Motion::kDying;
constexpr std::int32_t kMotionWalk = CubV19e1Motion::kWalk;
constexpr std::int32_t kMotionDash = CubV19e1Motion::kDash;

// Joint paths.
constexpr std::uint32_t kGunPath = 1;
// Only the first arm fires in Cannon; UpdatePosture turns both arms with the gun.
constexpr std::uint32_t kArmPath = 2, kMirroredArmPath = 3;
constexpr std::uint32_t kLauncherPath = 4;
constexpr std::uint32_t kUpperLegs[4] = {5, 6, 7, 8};
// A joint's path is its parent's path times ten plus a digit: upper leg 5 carries shin 51, which
// carries foot 511. These are the feet under upper legs 5 and 7.
constexpr std::uint32_t kBoxFeet[2] = {511, 711};

constexpr std::int32_t kGunMuzzle = 34;
constexpr std::int32_t kArmMuzzle = 24;
constexpr std::int32_t kLaunchPoint = 24;
constexpr std::int32_t kSolePoint = 19;
constexpr std::int32_t kSlotQuads[2] = {67, 68};

// Objects it makes.
constexpr std::int32_t kHeavyRound = 40000;
constexpr std::int32_t kShell = 40001;
constexpr std::int32_t kMissile = 40010;
constexpr std::int32_t kSmokeVolume = 40021;
constexpr std::int32_t kAmmunition = 40214;
constexpr std::int32_t kBurningFragment = 33000;
constexpr std::int32_t kLastingFire = 33001;
constexpr std::int32_t kDebris = 31004;
constexpr std::int32_t kDust = 31006;
constexpr std::int32_t kShockWave = 31007;
constexpr std::int32_t kMuzzleFlash = 31009;
constexpr std::int32_t kGunSmoke = 31010;
constexpr std::int32_t kImpactMark = 31014;
constexpr std::int32_t kHitFlash = 31015;
constexpr std::int32_t kFlash = 32000;
constexpr std::int32_t kBigSmoke = 32001;
constexpr std::int32_t kSmokeCurtain = 32008;
constexpr std::int32_t kMuzzleBlast = 32012;
constexpr std::int32_t kSmokePuff = 38001;
constexpr std::int32_t kBlastPuff = 38002;
constexpr std::int32_t kDogFighter = 9990;

constexpr std::int32_t kEngineLoop = 49;
constexpr std::int32_t kDashLoop = 65;

constexpr std::uint32_t kPaletteBase = 0x10000000;

// Works on a copy, so the caller's pose stays as it was.
CubPose Plus(CubPose p, std::int32_t x, std::int32_t y, std::int32_t z) {
  p.x += x;
  p.y += y;
  p.z += z;
  return p;
}

// Gives null when there is no joint manager, no joint at the path or no part on it. The firing
// methods then fall back on the body's own Pose.
CubObjBase_CL* PartOn(CubJointManager_CL* j, std::uint32_t path) {
  const CubJointNode* node = j ? j->FindJoint(path) : nullptr;
  return node ? node->part : nullptr;
}

std::int32_t Norm(std::int32_t a) { return CubCommonCalc_CL::NormalizeAngle(a); }

// Stops at zero instead of swinging past it: 120 with a step of 50 goes to 70, 20 and then 0, and
// negative values mirror this.
std::int32_t TowardsZero(std::int32_t v, std::int32_t step) {
  if (v > step) return v - step;
  if (v < -step) return v + step;
  return 0;
}

// A world-angle direction of a part with the body's pitch and heading on top.
CubAngles PartDirection(const CubObjBase_CL* part, const CubAngles& body) {
  // With no part the angles start at zero, so the result is simply the body's pitch and heading.
  // Roll is taken from the part alone.
  CubAngles a = part ? part->GetWorldAngles() : CubAngles{};
  a.pitch = Norm(a.pitch + body.pitch);
  a.heading = Norm(a.heading + body.heading);
  return a;
}

// Null when the factory made nothing or made some other type, so each caller tests the result
// before it sets speeds or scales.
CubCommonEffect_CL* Effect(CubObjBase_CL* made) { return dynamic_cast<CubCommonEffect_CL*>(made); }

}  // namespace

// ---- object base slots ----

std::int32_t CubV19e1Body_CL::GetTypeId() {
  // The id follows the machine's state: side 0 is 51, the other sides are 23, or 24 once the
  // roller feet are set. It can therefore change after SetMachineFlag.
  if (Side == 0) return 51;
  return RollerFeetFlag ? 24 : 23;
}

// Init3d clears this flag, so the call has effect only when it comes after Init3d. Other flags are
// ignored.
void CubV19e1Body_CL::SetMachineFlag(CubMachineFlag flag) {
  if (flag == CubMachineFlag::RollerFeet) RollerFeetFlag = 1;
}

// Copies the model's points into this object's own array. Near, it writes all of them; far away,
// only those in LodPoints, and the rest keep what they last held.
void CubV19e1Body_CL::BuildModel(std::uint8_t far_flag) {
  const CubPartModel& model = CubV19e1Models::kBody;
  auto write = [&](std::size_t i) {
    Points[i] = CubModelPoint{};
    Points[i].x = model.points[i].x;
    Points[i].y = model.points[i].y;
    Points[i].z = model.points[i].z;
  };
  if (far_flag) {
    // The list ends at the first -1. Indices outside the array are skipped, so a bad entry can't
    // write past Points.
    for (std::int32_t index : LodPoints) {
      if (index == -1) break;
      if (index >= 0 && index < kPointCount) write(static_cast<std::size_t>(index));
    }
  } else {
    for (std::size_t i = 0; i < kPointCount; ++i) write(i);
  }
  ModelPoints = Points;
  ModelPointCount = kPointCount;
}

void CubV19e1Body_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                             const int* texture_table) {
  // The parts hang on the body's points from the assembly on.
  BuildModel(0);
  // The side is kept across the base class's Init3d and put back, because IsFriendly and
  // everything chosen from it below must see the side the caller gave.
  const std::uint8_t side = Side;
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  Side = side;
  const bool friendly = IsFriendly();
  SetHitPoints(450);
  DrawDistance = 56000;
  FadeBand = 6000;
  DetailDistance = 56000;
  EngagementRange = friendly ? 120000 : 80000;
  SetStateFlags(friendly ? 36 : 34);
  // The last range grows with skill: level 5 gives (5 + 15) * 1000 = 20000.
  SetSensorRanges(70000, 1500, (static_cast<std::uint32_t>(SkillLevel) + 15) * 1000);
  SetAimJoints(kGunPath, 0);
  SetSlopeLimits(0.3, 1.0);
  if (friendly) {
    ++System->Director.FriendlyAliveCount;
    SkillLevel = 10;
  } else {
    ++System->Director.EnemyAliveCount;
  }
  // Clearing the whole buffer and copying at most one byte less than its size keeps the name
  // terminated.
  std::memset(Name, 0, sizeof Name);
  std::strncpy(Name, friendly ? "V19E1" : "KERV", sizeof Name - 1);
  HudCategory = 2;
  SpeedBonus = friendly ? 120 : 0;
  MissilesLeft = friendly ? 4 : 2;
  FlagWord = friendly ? 47 : 0;
  const CubPartModel& model = CubV19e1Models::kBody;
  for (std::size_t f = 0; f < kQuadCount; ++f) {
    const CubPartFace& face = model.faces[f];
    // The corners are pointers into Points, so when BuildModel rewrites the points the quads
    // follow without being linked again. For the same reason the points must stay at their address
    // while the quads are in use.
    for (int k = 0; k < 4; ++k) Quads[f].corners[k] = &Points[face.corners[k]];
    Quads[f].colorWord = kPaletteBase + static_cast<std::uint32_t>(face.palette);
    Quads[f].textureIndex = face.texture;
    AddQuad(&Quads[f]);
  }
  // From here on the per-machine state starts afresh. A caller that wants another SizeVariant has
  // to set it after Init3d, which is why FirstFrame and not this method reads it for the missile
  // load.
  SmokeCharges = 1;
  MissileReload = 0;
  SteerLatchFresh = 0;
  SteerLatchMode = 0;
  SteerLatchTurn = 0;
  SteerLatchLimit = 0;
  SteerLatchCount = 0;
  RollerFeetFlag = 0;
  SizeVariant = 0;
  LookAroundOn = 1;
}

// ---- wingman slots and formation ----

std::span<std::int32_t> CubV19e1Body_CL::WingmanSlotsOf(CubObjBase_CL* player) {
  // Only the player's own V19E1 has slots.
  auto* v19e1 = dynamic_cast<CubPlayerV19e1_CL*>(player);
  // A null player fails the cast too. The empty span lets ClaimSlot and GetFormationPoint run
  // their loops zero times without a special case.
  if (!v19e1) return {};
  return std::span<std::int32_t>(v19e1->WingmanSlots);
}

// Zero marks a free slot, so an id must not be zero. Takes the first free one and returns its
// index, or -1 when all are taken or the span is empty.
std::int32_t CubV19e1Body_CL::ClaimSlot(std::span<std::int32_t> slots, std::int32_t id) {
  for (std::size_t i = 0; i < slots.size() && i < kWingmanSlots; ++i) {
    if (slots[i] == 0) {
      slots[i] = id;
      return static_cast<std::int32_t>(i);
    }
  }
  return -1;
}

// Gives the place of slot i before it is turned to the player's heading. Even slots go to +x and
// odd ones to -x, and k counts the pairs: slots 0 and 1 have k = 1, slots 2 and 3 have k = 2. In
// type 0, slot 3 stands at x = -36000, z = 36000. Types 2 and 3 use i + 1 instead, a slanted line
// and a column. An unknown type leaves a zero offset and returns false.
bool CubV19e1Body_CL::FormationOffset(std::int32_t i, std::int32_t type, CubPose* out) {
  const std::int32_t k = i / 2 + 1;
  const std::int32_t s = i % 2 == 0 ? 1 : -1;
  *out = CubPose{};
  switch (type) {
    case 0:
      out->x = s * k * 18000;
      out->z = k * 18000;
      return true;
    case 1:
      out->x = s * k * 17000;
      out->z = -20000;
      return true;
    case 2:
      out->x = -(i + 1) * 15000;
      out->z = (i + 1) * 15000;
      return true;
    case 3:
      out->z = (i + 1) * 20000;
      return true;
    default:
      return false;
  }
}

// Falls back on the machine's own Pose when there is no player, no slot with its id or an unknown
// type, so it then has nowhere to go. Otherwise it turns the slot's offset by the player's
// heading, adds it to the player's x and z and takes the player's height.
void CubV19e1Body_CL::GetFormationPoint(CubPose* out, std::int32_t type) {
  *out = Pose;
  CubObjBase_CL* player = System ? System->ObjectManager.GetPlayer() : nullptr;
  const std::span<std::int32_t> slots = WingmanSlotsOf(player);
  std::int32_t slot = -1;
  for (std::size_t i = 0; i < slots.size(); ++i)
    if (slots[i] == ObjectId) slot = static_cast<std::int32_t>(i);
  CubPose offset;
  if (!player || slot < 0 || !FormationOffset(slot, type, &offset)) return;
  CubAngles turn{0, player->Angles.heading, 0};
  CubCommonCalc_CL::RotateVector(&offset, &turn);
  out->x = player->Pose.x + offset.x;
  out->y = player->Pose.y;
  out->z = player->Pose.z + offset.z;
  // Far from its point, it aims where the point will be once it gets there:
  // the point moves on with the player's motion for the frames the machine
  // needs at its speed. Standing still it takes the point as it is.
  const std::int32_t far = Hypot2D(out->x - Pose.x, out->z - Pose.z);
  if (far <= 20000 || ForwardSpeed <= 0) return;
  const CubPose back = player->GetFrameDisplacement();
  // The test above also keeps this division from a zero speed. At 30000 away with speed 300 it
  // looks 100 frames ahead; the displacement points against the motion, so -200 a frame moves the
  // point by +20000.
  const std::int64_t frames = far / ForwardSpeed;
  out->x = CubWrap(out->x - back.x * frames);
  out->z = CubWrap(out->z - back.z * frames);
}

void CubV19e1Body_CL::AdvanceWaypoints() {
  CubObjBase_CL::AdvanceWaypoints();
  if (!IsFriendly() || !RouteList || !System) return;
  CubObjBase_CL* player = System->ObjectManager.GetPlayer();
  if (!player) return;
  // Only the first waypoint of kind 4 is moved, and its height is left alone. From sequence 254 up
  // it sits on the player; below that it sits on the formation point.
  for (CubWaypoint* w = RouteList; w; w = w->next) {
    if (w->kind != 4) continue;
    if (w->sequence >= 254) {
      w->x = player->Pose.x;
      w->z = player->Pose.z;
    } else {
      CubPose p;
      GetFormationPoint(&p, w->formation);
      w->x = p.x;
      w->z = p.z;
    }
    break;
  }
}

// ---- the frame ----

void CubV19e1Body_CL::FirstFrame() {
  CubWalker::StartMotion(this, kMotionStand);
  // Overrides the load that Init3d gave, since the variant was still 0 then.
  if (SizeVariant == 50) MissilesLeft = 10;
  if (!IsFriendly()) return;
  CubObjBase_CL* player = System->ObjectManager.GetPlayer();
  if (player) {
    // The slot has to be claimed before GetFormationPoint below, which finds the machine by its id
    // in the slots. With all slots taken it gets its own Pose back and stays where it was placed.
    const std::int32_t slot = ClaimSlot(WingmanSlotsOf(player), ObjectId);
    if (slot >= 0) ShowSlotPictures(slot);
  }
  CubPose at;
  GetFormationPoint(&at, 0);
  SetPosition(at);
}

// Shows the slot's own pair of textures, in missions 18 to 23 only: slot 0 gets 231 and 232, slot
// 1 gets 233 and 234.
void CubV19e1Body_CL::ShowSlotPictures(std::int32_t slot) {
  const std::int32_t mission = System->Director.MissionNumber;
  if (slot < 0 || slot >= kWingmanSlots || mission < 18 || mission > 23) return;
  Quads[kSlotQuads[0]].textureIndex = 231 + 2 * slot;
  Quads[kSlotQuads[1]].textureIndex = 232 + 2 * slot;
}

void CubV19e1Body_CL::Update() {
  // 1.
  if (Age == 0) FirstFrame();
  // 2.
  CubAngles tilt;
  System->CommonCalc.GetGroundTilt(Pose, Angles, &tilt);
  Angles = tilt;
  // 3. The big one lays a smoke curtain while it has a target.
  if (SizeVariant == 48 && TargetId != 0 && Age % 225 <= 75)
    System->ObjectFactory.CreateObject(kSmokeCurtain, Pose, Angles, 0);
  // 4.
  SmokeCharge();
  // 5.
  if (MissileReload > 0) --MissileReload;
  // While this count runs, ChooseTactic can hold the heading it latched.
  if (SteerLatchCount > 0) --SteerLatchCount;
  // 6.
  CubGameObject_CL::Update();
}

// A skilled machine of variant 0 may launch its smoke while it stands, with a better chance under
// a missile warning than when merely aimed at. Init3d gives one charge and a launch spends it.
void CubV19e1Body_CL::SmokeCharge() {
  if (SkillLevel < 7 || SizeVariant != 0 || SmokeCharges == 0 || MoveState != kStateStand) return;
  bool launch = false;
  if (MissileWarning) {
    launch = GetRand(35) == 0;
  } else if (AimedAt) {
    launch = GetRand(100) == 0;
  }
  if (!launch) return;
  --SmokeCharges;
  for (std::int32_t side : {-1, 1}) {
    CubPose v{};
    v.x = side * 1700;
    v.z = -3000;
    CubAngles turn{0, Angles.heading, 0};
    CubCommonCalc_CL::RotateVector(&v, &turn);
    // The two clouds head 225 degrees to either side of the machine's heading, the same as 135
    // degrees the other way round, so they part from each other.
    const CubAngles a{0, Norm(Angles.heading - side * 22500), 0};
    System->ObjectFactory.CreateObject(kSmokeVolume, Plus(Pose, v.x, v.y, v.z), a, 0);
  }
  CubWalker::SoundAtSelf(this, 61, 0, 36000, 50000, 255);
}

// ---- movement ----

void CubV19e1Body_CL::Loop(std::int32_t sound) {
  // A removed machine must not start a loop again.
  if (IsRemoved()) return;
  CubPose v;
  GetVelocity(&v.x, &v.y, &v.z);
  CubWalker::SoundAt(this, sound, 1, Pose, v, 0, 36000, 50000, 255);
}

void CubV19e1Body_CL::Stop(std::int32_t sound) {
  CubWalker::SoundAt(this, sound, 2, Pose, CubPose{}, 0, 36000, 0, 255);
}

// Looks at the head of the route only. Sequences from 254 up are the ones AdvanceWaypoints puts
// right on the player.
bool CubV19e1Body_CL::OnPriorityNode() const { return RouteList && RouteList->sequence >= 254; }

void CubV19e1Body_CL::EnterStand(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::StartMotion(this, kMotionStand);
  Loop(kEngineLoop);
}

void CubV19e1Body_CL::EnterWalk(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::StartMotion(this, kMotionWalk);
  SetModelOffset(CubPose{});
}

void CubV19e1Body_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // With a target this near and no route to follow, it leaves before the speed, the countdown, the
  // dust and the sounds are touched.
  if (sit->target && sit->targetDistance < 15000 && sit->tactic != kTacticRoute) return;
  // From standing the speed goes 30, then 55. A machine coming out of a dash is cut to 55 at once.
  ForwardSpeed = std::min(ForwardSpeed + 30, 55);
  // The countdown is renewed only while there is somewhere to go and dashing isn't the better
  // choice: no dash ability, a target within 30 degrees or a slope in the way.
  if ((sit->target || sit->tactic == kTacticRoute) && sit->tactic != kTacticHold &&
      (!(AbilityBits & kAbilityDash) || sit->targetAspect <= 3000 || SlopeLimited))
    *countdown = 10;
  if (OnGround && std::int64_t{Pose.distance} < std::int64_t{DrawDistance} && Age % 6 == 0)
    System->ObjectFactory.CreateObject(kDust, Plus(Pose, 0, 600, 0), Angles, 0);
  if (Age % 9 == 4 && !IsRemoved()) CubWalker::SoundAtSelf(this, 63, 0, 36000, 50000, 255);
  Loop(kEngineLoop);
}

void CubV19e1Body_CL::EnterDash(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  // In the air no dash motion starts, and the countdown is set to its last frame.
  if (!OnGround) {
    *countdown = 1;
    return;
  }
  CubWalker::StartMotion(this, kMotionDash);
}

void CubV19e1Body_CL::ExitDash(CubAiSituation* /*sit*/, std::int32_t* /*countdown*/) {
  CubWalker::ExitDash(this);
}

void CubV19e1Body_CL::UpdateDash(CubAiSituation* sit, std::int32_t* countdown) {
  std::int64_t stand_off = 15000;
  if (IsFriendly()) {
    CubObjBase_CL* player = System->ObjectManager.GetPlayer();
    if (OnPriorityNode()) {
      stand_off = 30000;
    } else if (player && sit->tactic == kTacticEngage && sit->target) {
      // An engaged wingman keeps at least as far from the target as the player is, so it doesn't
      // push in ahead, but no nearer than 15000.
      stand_off = std::max<std::int64_t>(Distance3D(player->Pose, sit->target->Pose), 15000);
    }
  }
  const std::int64_t d = sit->targetDistance;
  // Fighting at stand-off range needs the target within 60 degrees of the aim and no weave or side
  // step running; otherwise the machine just speeds up by 30 a frame.
  if (sit->tactic == kTacticEngage && sit->target && std::abs(sit->yawError) <= 6000 &&
      WeaveCountdown == 0 && SideStepCountdown == 0 && d <= stand_off + 10000) {
    // With a stand-off of 15000 it loses 17 a frame below 8000 and 7 a frame from there to 15000.
    // Up to 25000 it keeps its speed and only slides. Slowing can go on into backing away.
    if (d < stand_off - 7000) ForwardSpeed -= 10;
    if (d < stand_off) ForwardSpeed -= 7;
    LateralSpeed += sit->yawError > 0 ? 15 : -15;
  } else {
    ForwardSpeed += 30;
  }
  // The bonus raises the cap to 470 for a wingman, or to 570 while ReviewTactic lets it catch up.
  const std::int32_t cap = 350 + SpeedBonus;
  ForwardSpeed = std::clamp(ForwardSpeed, -cap, cap);
  LateralSpeed = std::clamp(LateralSpeed, -250, 250);
  if (sit->target && sit->tactic != kTacticHold && (AbilityBits & kAbilityDash)) *countdown = 18;
  if (std::int64_t{Pose.distance} < std::int64_t{DrawDistance} && Age % 2 == 0)
    System->ObjectFactory.CreateObject(kDust, Plus(Pose, 0, 600, 0), Angles, 0);
  Loop(kDashLoop);
  Loop(kEngineLoop);
}

void CubV19e1Body_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  // The lateral form is needed because UpdateDash builds up LateralSpeed as well as ForwardSpeed.
  CubWalker::GroundPhysicsStepLateral(this);
}

void CubV19e1Body_CL::UpdatePosture(CubAiSituation* /*sit*/) {
  CubJointManager_CL* j = JointManager;
  const std::int32_t cap = 350 + SpeedBonus;
  // Init3d names the gun as the aim joint, so the arms have to copy its angles here to point the
  // same way.
  if (j) {
    const CubAngles gun = j->GetJointAngles(kGunPath);
    j->SetJointAngles(kArmPath, gun);
    j->SetJointAngles(kMirroredArmPath, gun);
  }
  if (MoveState == kStateDash && HitPoints > 0) {
    // Speeds become lean angles: the full side speed of 250 gives 1500, or 15 degrees, and half
    // the forward cap gives 750. The leg poses below are built from these two.
    const std::int32_t a = LateralSpeed * 1500 / 250;
    const std::int32_t b = std::abs(ForwardSpeed) * 1500 / cap;
    // The lean is added to Angles, which Update sets anew from the ground tilt in each frame.
    Angles.pitch = Norm(Angles.pitch + b);
    if (!j) return;
    const bool right = LateralSpeed > 0;
    const CubAngles legs[4] = {
        {0, right ? 7000 : 2 * a + 7000, 33500 - b},
        {0, right ? 2 * a + 29000 : 29000, b + 2500},
        {0, a + 32500, b + 33500},
        {0, a + 3500, 2500 - 2 * b},
    };
    for (int i = 0; i < 4; ++i) {
      j->SetJointAngles(kUpperLegs[i], legs[i]);
      // The roller turns back whatever roll the leg above it takes, so it
      // stays flat on the ground at any speed, also slowing or sliding
      // round a target.
      const std::uint32_t shin = kUpperLegs[i] * 10 + 1;
      // For upper leg 6 this gives shin 61 and foot 611.
      const std::uint32_t foot = shin * 10 + 1;
      CubAngles f = j->GetJointAngles(foot);
      f.roll = Norm(-legs[i].roll - j->GetJointAngles(shin).roll);
      j->SetJointAngles(foot, f);
    }
  } else {
    Angles.pitch = Norm(Angles.pitch + ForwardSpeed * 1000 / cap);
  }
}

// Larger y is lower, so the bottom is the lowest of the two soles, but at least 150 times the
// scale. Missing feet are passed over, and the box still has a bottom.
CubBoundingBox CubV19e1Body_CL::GetBoundingBox() {
  const double s = Scale;
  std::int32_t bottom = static_cast<std::int32_t>(150 * s);
  for (std::uint32_t path : kBoxFeet) {
    if (CubObjBase_CL* foot = PartOn(JointManager, path))
      bottom = std::max(bottom, foot->GetPointWorld(kSolePoint).y - Pose.y);
  }
  const auto half = static_cast<std::int32_t>(-140 * s);
  const auto size = static_cast<std::int32_t>(280 * s);
  return CubBoundingBox::Upright(half, half, size, size, bottom,
                                 static_cast<std::int32_t>(300 * s));
}

// ---- tactics ----

bool CubV19e1Body_CL::CanEngage(CubObjBase_CL* object) {
  // Enemies may engage anything; a wingman refuses this one type. A null object is accepted, so
  // callers have to test for it themselves.
  return !(IsFriendly() && object && object->GetTypeId() == kDogFighter);
}

void CubV19e1Body_CL::ReviewTactic(CubAiSituation* sit) {
  // 1.
  CubWalker::DashRule(this, sit, RollerFeetFlag != 0);
  // 2. Close and on aim, it stops to shoot.
  if (sit->tactic == kTacticEngage && sit->target && sit->targetDistance < 15000 &&
      std::abs(sit->yawError) < 1000 && MoveState == kStateWalk)
    sit->tactic = kTacticHold;
  // Enemies stop here, so the route rules and the lead on the target below are for wingmen only.
  if (!IsFriendly()) return;
  // 3. The wingman keeps with its route, or with the player.
  if (!OnPriorityNode()) {
    const CubWaypoint* w = RouteList;
    // Without a route the distance stays 0, which counts as being in place.
    std::int64_t d = 0;
    if (w) {
      CubPose at{};
      at.x = w->x;
      at.y = w->y;
      at.z = w->z;
      d = Distance3D(Pose, at);
    }
    const bool target_within_70000 = sit->target && sit->targetDistance <= 70000;
    if (System->ObjectManager.GetPlayer()) {
      SpeedBonus = 120;
      // The order matters: being over 20000 from its point sends it back first, and the next test
      // may overrule that. The bonus was reset to 120 just above, so the extra speed lasts only
      // while it is over 30000 away.
      if (d > 20000) {
        sit->tactic = kTacticRoute;
        if (d > 30000) SpeedBonus = 220;
      } else if (target_within_70000) {
        sit->tactic = kTacticEngage;
      }
      // A target within 20000 is worth leaving the route for, unless the machine has strayed over
      // 50000 from its point.
      if (sit->target && sit->targetDistance <= 20000 && sit->tactic == kTacticRoute && d <= 50000)
        sit->tactic = kTacticEngage;
    }
    // Once near its point with nothing to shoot at, it stops instead of circling the waypoint.
    if (w && d <= 20000 && sit->tactic == kTacticRoute && !target_within_70000)
      sit->tactic = kTacticHold;
    if (sit->tactic == kTacticHold) ForwardSpeed = TowardsZero(ForwardSpeed, 50);
  }
  // 4. It leads its target.
  if (sit->target) {
    // The lead is one frame for each 3500 of distance, so a target at 35000 is aimed at ten frames
    // ahead. The displacement is subtracted because it points against the motion.
    const std::int32_t k = static_cast<std::int32_t>(sit->targetDistance / 3500);
    const CubPose back = sit->target->GetFrameDisplacement();
    const CubPose aim = Plus(sit->target->Pose, -back.x * k, 0, -back.z * k);
    const CubAngles dir = FacingAngles(Pose, aim);
    sit->yawError = AngleDiff(sit->aimHeading, dir.heading);
    sit->pitchError = AngleDiff(sit->aimPitch, dir.pitch);
  }
}

void CubV19e1Body_CL::ChooseTactic(CubAiSituation* sit, std::uint8_t* mode,
                                   std::int32_t* turn_limit) {
  // 1. A latch holds the heading.
  if (SteerLatchCount > 0 && SteerLatchFresh == 0) {
    // All three bearings get the same value, so whichever one the mode steers by, the heading is
    // held.
    sit->targetAspect = sit->targetBearing = sit->waypointBearing = SteerLatchTurn;
    *turn_limit = SteerLatchLimit;
    *mode = SteerLatchMode;
    return;
  }
  // Only a dashing machine changes its mode by distance and variant. The limits are strict, so a
  // distance of exactly 10000 for variant 46 keeps mode 2.
  const bool dashing = MoveState == kStateDash;
  *turn_limit = dashing ? 300 : 100;
  *mode = 2;
  bool last_group = false;
  if (dashing) {
    const std::uint32_t d = sit->targetDistance;
    if (SizeVariant == 46) {
      if (d > 10000 && d < 20000) *mode = 4;
      if (d < 10000) *mode = 3;
    } else if (SizeVariant == 49 || SizeVariant == 50) {
      if (d > 50000 && d < 60000) *mode = 4;
      if (d < 50000) *mode = 6;
    } else {
      last_group = true;
      if (d > 25000 && d < 30000) *mode = 5;
      // It may turn at 600 instead of 300 when close and engaged, except with the target within 40
      // degrees of straight behind.
      if (d < 25000 && sit->tactic == kTacticEngage &&
          (sit->targetAspect < 14000 || sit->targetAspect > 22000)) {
        *turn_limit = 600;
        *mode = 2;
      }
    }
  }
  // 4. The wingman keeps out of the player's line of fire.
  CubObjBase_CL* player = System->ObjectManager.GetPlayer();
  if (last_group && IsFriendly() && !OnPriorityNode() && player) {
    const std::int32_t big_d = Distance3D(player->Pose, Pose);
    const CubAngles from_player = FacingAngles(player->Pose, Pose);
    const CubAngles to_player = FacingAngles(Pose, player->Pose);
    // r tells how far the wingman stands from the player's line of sight, c how far the player is
    // from the wingman's own heading.
    const std::int32_t r = AngleDiff(player->Angles.heading, from_player.heading);
    const std::int32_t c = AngleDiff(Angles.heading, to_player.heading);
    bool turn = false;
    std::int32_t t = 0;
    // The forbidden zone is narrow far out and wide close in: 15 degrees to 40000, 30 to 25000 and
    // 80 to 20000.
    if ((big_d <= 40000 && std::abs(r) < 1500) || (std::abs(r) < 3000 && big_d <= 25000) ||
        (std::abs(r) < 8000 && big_d <= 20000)) {
      turn = true;
      // Steers at a right angle to the line between the two, to the side picked by r, which is the
      // shortest way out.
      t = r > 0 ? c - 9000 : c + 9000;
    } else if (big_d <= 20000 && std::abs(c) < 3500) {
      // Outside the line of fire, it still turns aside when the player is close and within 35
      // degrees ahead, so the two don't run into each other.
      turn = true;
      t = c > 0 ? c - 9000 : c + 9000;
    }
    if (turn) {
      // Ahead of the player c lies near a half turn: c -/+ 9000 must wrap, or
      // the driver's clamp turns the wrong way, into the line of fire.
      t = AngleDiff(0, t);
      sit->targetAspect = sit->targetBearing = sit->waypointBearing = t;
      *turn_limit = 1000;
      *mode = 2;
      // The latch is armed with a turn of 0. While turning goes on, Fresh stays 1 and keeps the
      // latch from acting. The first pass without a turn clears it, and from then on the machine
      // runs straight until the count is used up, instead of swinging back into the line of fire.
      SteerLatchMode = 2;
      SteerLatchTurn = 0;
      SteerLatchLimit = 1000;
      SteerLatchCount = 15;
      SteerLatchFresh = 1;
      return;
    }
  }
  // 5.
  SteerLatchFresh = 0;
  if (sit->tactic == kTacticRoute) {
    *mode = 2;
  } else if (!IsLineClear(sit) && GetRand(20) == 0) {
    *mode = 1;
    // With the line to the target blocked it changes mode at random, and this count runs along
    // with the change.
    TacticHoldCountdown = 15;
  }
}

void CubV19e1Body_CL::GetAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step,
                                   std::int32_t* yaw_step, std::int32_t* up_limit,
                                   std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = 200;
  *yaw_step = 0;
  *up_limit = 2500;
  *down_limit = 1000;
  *yaw_limit = 0;
}

// ---- firing ----

bool CubV19e1Body_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  // Picks the weapon by variant, side, skill and distance. False means no shot was fired and the
  // delay is untouched.
  CubObjBase_CL* target = sit->target;
  if (sit->targetDistance > EngagementRange || SizeVariant == 46 || !target) return false;
  // 255 is the one answer that lets it shoot.
  if (System->ObjectManager.CheckLineOfSight(Pose, target->Pose) != 255) return false;
  const bool loaded = MissileReload == 0 && MissilesLeft > 0;
  const std::uint32_t d = sit->targetDistance;
  const bool odd_skill = SkillLevel % 2 == 1;
  // Variant 47 has only the cannon and 48 only the heavy gun. Variant 49, and variant 0 with odd
  // skill, use missiles beyond 40000 and the cannon otherwise.
  if (SizeVariant == 47) {
    if (!Cannon(sit, fire_delay)) return false;
  } else if (SizeVariant == 48) {
    HeavyGun(sit, fire_delay);
  } else if (SizeVariant == 49 || (SizeVariant == 0 && odd_skill)) {
    if (loaded && d > 40000) {
      Missile(sit, fire_delay);
    } else if (!Cannon(sit, fire_delay)) {
      return false;
    }
  } else if (SizeVariant == 50) {
    // Variant 50 has nothing but missiles and holds its fire at 20000 or nearer.
    if (!(loaded && d > 20000)) return false;
    Missile(sit, fire_delay);
  } else if (!IsFriendly()) {
    HeavyGun(sit, fire_delay);
  } else if (loaded && (d > 70000 || (target->AirFlag && !target->MissileWarning))) {
    Missile(sit, fire_delay);
  } else {
    HeavyGun(sit, fire_delay);
  }
  if (*fire_delay == 0) *fire_delay = 1;
  return true;
}

// The delay is 15 for a wingman. For an enemy it falls with skill: level 4 gives 7 * 1.5 + 30, cut
// to 40, and level 10 gives 31.
void CubV19e1Body_CL::HeavyGun(CubAiSituation* sit, std::int32_t* fire_delay) {
  CubObjBase_CL* gun = PartOn(JointManager, kGunPath);
  CubAngles a = PartDirection(gun, Angles);
  AimCorrection(SkillLevel, kHeavyRound, &a, static_cast<std::int32_t>(sit->targetDistance));
  if (IsFriendly()) a.pitch = Norm(a.pitch - 100);
  const CubPose muzzle = gun ? gun->GetPointWorld(kGunMuzzle) : Pose;
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(kMuzzleFlash, muzzle, a, 0);
  factory.CreateObject(kGunSmoke, muzzle, a, 0);
  if (auto* b = dynamic_cast<CubBullet01_CL*>(factory.CreateObject(kHeavyRound, muzzle, a, 0))) {
    // The round takes over the machine's own speeds, so a shot fired on the move doesn't fall
    // behind it.
    b->Steps.fallSpeed = VerticalSpeed;
    b->Steps.extraForward = ForwardSpeed;
    b->Steps.extraSide = LateralSpeed;
  }
  if (CubCommonEffect_CL* blast = Effect(factory.CreateObject(kMuzzleBlast, muzzle, a, 0)))
    blast->Speed = ForwardSpeed;
  CubPose v;
  GetVelocity(&v.x, &v.y, &v.z);
  CubWalker::SoundAt(this, 94, 0, muzzle, v, 0, 16000, 180000, 255);
  *fire_delay = IsFriendly() ? 15 : static_cast<std::int32_t>((11 - SkillLevel) * 1.5 + 30);
}

bool CubV19e1Body_CL::Cannon(CubAiSituation* sit, std::int32_t* fire_delay) {
  // Leaves before anything is made, so Fire can report that no shot was fired. Skill also sets the
  // delay: level 5 waits 6 frames, level 8 and up only 1.
  if (sit->targetDistance >= 56000) return false;
  CubObjBase_CL* arm = PartOn(JointManager, kArmPath);
  CubAngles a = PartDirection(arm, Angles);
  AimCorrection(SkillLevel, kShell, &a, static_cast<std::int32_t>(sit->targetDistance));
  const CubPose muzzle = arm ? arm->GetPointWorld(kArmMuzzle) : Pose;
  CubObjectFactory_CL& factory = System->ObjectFactory;
  factory.CreateObject(kMuzzleFlash, muzzle, a, 0);
  if (auto* b = dynamic_cast<CubBullet02_CL*>(factory.CreateObject(kShell, muzzle, a, 0))) {
    b->State.drift = VerticalSpeed;
    b->State.extraForward = ForwardSpeed;
    b->State.extraSide = LateralSpeed;
  }
  CubPose v;
  GetVelocity(&v.x, &v.y, &v.z);
  CubWalker::SoundAt(this, 29, 0, muzzle, v, 0, 16000, 144000, 255);
  *fire_delay = SkillLevel >= 8 ? 1 : 11 - SkillLevel;
  return true;
}

// Expects a target and at least one missile left with the reload at zero; Fire has tested all of
// these before it calls.
void CubV19e1Body_CL::Missile(CubAiSituation* sit, std::int32_t* fire_delay) {
  *fire_delay = 5;
  CubObjBase_CL* launcher = PartOn(JointManager, kLauncherPath);
  const CubAngles a = PartDirection(launcher, Angles);
  const CubPose at = launcher ? launcher->GetPointWorld(kLaunchPoint) : Pose;
  --MissilesLeft;
  // Variant 50 fires its ten missiles with a reload of 3 between them, then waits 250 - 10 *
  // skill, which is 200 at level 5, and is filled up again. The count is one byte, so a result
  // over 255 would wrap.
  if (SizeVariant == 50) {
    if (MissilesLeft > 0) {
      MissileReload = 3;
    } else {
      MissileReload = static_cast<std::uint8_t>(250 - 10 * SkillLevel);
      MissilesLeft = 10;
    }
  } else {
    // Level 5 waits 6 * 6 + 105 = 141. The load isn't filled up here, so these variants run out.
    MissileReload = static_cast<std::uint8_t>((11 - SkillLevel) * 6 + 105);
  }
  CubObjBase_CL* missile = System->ObjectFactory.CreateObject(kMissile, at, a, 0);
  if (auto* m = dynamic_cast<CubGameObject_CL*>(missile)) {
    m->ForwardSpeed = ForwardSpeed;
    m->TargetId = sit->target->ObjectId;
  }
  CubPose v;
  GetVelocity(&v.x, &v.y, &v.z);
  CubWalker::SoundAt(this, 33, 0, at, v, 0, 16000, 50000, 255);
}

// ---- damage and dying ----

void CubV19e1Body_CL::TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) {
  CubWalker::WalkerTakeDamage(this, amount, attacker);
}

// The kill is reported and the items are dropped here, at the start. The alive counts change only
// in FinishDying.
void CubV19e1Body_CL::StartDying(std::int32_t* dying_countdown, std::int32_t owner_id,
                                 std::int32_t owner_type) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (CubCommonEffect_CL* flash = Effect(factory.CreateObject(kHitFlash, Pose, Angles, 0))) {
    flash->ScaleStart = 5.0;
    flash->ScaleEnd = 3.0;
  }
  factory.CreateObject(kFlash, Pose, Angles, 0);
  const std::int32_t debris = 15 + GetRand(10);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(kDebris, Pose, Angles, 0);
  factory.CreateOnGround(kShockWave, Pose, Angles);
  *dying_countdown = 30;
  CubWalker::StartMotion(this, kMotionDying);
  SetModelOffset(CubPose{});
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, CubKillClass::WalkingMachine);
  Stop(kEngineLoop);
  Stop(kDashLoop);
  DropItems();
}

// One roll decides whether anything drops at all; only then is each item given its own random
// grade. Variants not in the table, 0 among them, drop nothing.
void CubV19e1Body_CL::DropItems() {
  struct Drop {
    std::uint8_t size;
    std::int32_t chance, count;
  };
  static constexpr Drop kDrops[] = {{46, 5, 1}, {47, 10, 2}, {48, 20, 3}, {49, 30, 4}, {50, 100, 5}};
  const Drop* drop = nullptr;
  for (const Drop& d : kDrops)
    if (d.size == SizeVariant) drop = &d;
  if (!drop || GetRand(100) > drop->chance) return;
  auto item = [&]() {
    return dynamic_cast<CubBulletItem_CL*>(
        System->ObjectFactory.CreateObject(kAmmunition, Pose, Angles, 0));
  };
  for (std::int32_t n = 0; n < drop->count; ++n) {
    CubBulletItem_CL* made = item();
    const std::int32_t r = GetRand(100);
    // Low grades are the common ones: a roll of 45 gives grade 0, 80 gives 2 and 97 gives 4.
    const std::uint8_t kind = r <= 50 ? 0 : r <= 70 ? 1 : r <= 85 ? 2 : r <= 95 ? 3 : 4;
    if (made) made->Grade = kind;
  }
  // A V19E1 player may find its special ammunition among them.
  if (System->Director.MachineKind == 4 && GetRand(100) <= 50) {
    if (CubBulletItem_CL* made = item()) made->Grade = 5;
  }
}

void CubV19e1Body_CL::DyingStep(std::int32_t* dying_countdown) {
  // The countdown goes on by value, so this step can't change it.
  CubWalker::DyingStep(this, *dying_countdown);
}

void CubV19e1Body_CL::FinishDying() {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  // 1.
  if (CubObjBase_CL* mark = factory.CreateObject(kImpactMark, Pose, JointAngles, 0))
    mark->SetScale(10.0);
  factory.CreateObject(kLastingFire, Pose, Angles, 0);
  factory.CreateObject(kHitFlash, Pose, Angles, 0);
  factory.CreateObject(kFlash, Pose, Angles, 0);
  // 2.
  for (int i = 0; i < 3; ++i) {
    // Each cloud starts from a copy of Pose shifted by up to 150 on each axis, so the three don't
    // lie on one spot.
    CubPose at = Pose;
    at.x += GetRand(300) - 150;
    at.y += GetRand(300) - 150;
    at.z += GetRand(300) - 150;
    factory.CreateObject(kBigSmoke, at, Angles, 0);
  }
  // 3.
  factory.CreateObject(kShockWave, Plus(Pose, 0, 896, 0), Angles, 0);
  // 4.
  CubTankRoutines::SmokeCloudRing(factory, Pose, {6, 3, 1000, 50, 10, 5, 40, 20, 25, 6});
  // 5.
  const std::int32_t fragments = 4 + GetRand(2);
  for (std::int32_t i = 0; i < fragments; ++i)
    factory.CreateObject(kBurningFragment, Pose, Angles, 0);
  const std::int32_t debris = 20 + GetRand(20);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(kDebris, Pose, Angles, 0);
  // 6.
  BlastRing();
  // 7.
  CubWalker::SoundAtSelf(this, 35, 0, 36000, 180000, 400);
  Stop(kEngineLoop);
  Stop(kDashLoop);
  // 8.
  if (IsFriendly()) {
    // Has to match the side that Init3d counted, or the Director's numbers of living machines
    // drift.
    --System->Director.FriendlyAliveCount;
  } else {
    --System->Director.EnemyAliveCount;
  }
}

// Only the variants 48, 49 and 50 get an extra blast; the others leave without one.
void CubV19e1Body_CL::BlastRing() {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  auto scaled = [](CubCommonEffect_CL* e, double from, double to) {
    if (!e) return;
    e->ScaleStart = from;
    e->ScaleEnd = to;
  };
  if (SizeVariant == 48) {
    scaled(Effect(factory.CreateObject(kBlastPuff, Pose, {36000, 36000, GetRand(360) * 100}, 0)),
           30, 60);
    return;
  }
  if (SizeVariant != 49 && SizeVariant != 50) return;
  const bool largest = SizeVariant == 50;
  // Steps of 15 degrees make 24 puffs for variant 50, steps of 30 make 12 for variant 49.
  const std::int32_t step = largest ? 15 : 30;
  factory.CreateObject(kFlash, Pose, Angles, 0);
  std::int32_t heading = 0;
  for (std::int32_t a = 0; a < 360; a += step) {
    // The angle is turned into hundredths of a degree first. At 90 degrees the puff starts 1800
    // towards -x and its heading is 9000, so the ring lies evenly around Pose.
    const float rad = CubToRadians(a * 100);
    const CubPose at = Plus(Pose, -static_cast<std::int32_t>(1800.0f * std::sin(rad)), 0,
                            -static_cast<std::int32_t>(1800.0f * std::cos(rad)));
    heading = a * 100;
    CubCommonEffect_CL* e =
        Effect(factory.CreateObject(kSmokePuff, at, {0, heading, GetRand(360) * 100}, 0));
    if (!e) continue;
    e->Speed = largest ? 600 : 500;
    e->SpeedStep = -10;
    e->Spin = 0;
    scaled(e, largest ? 40 : 20, largest ? 60 : 30);
    e->Life = largest ? 25 : 20;
  }
  // The heading left over from the last step is used here: 34500 for variant 50 and 33000 for 49.
  scaled(Effect(factory.CreateObject(kBlastPuff, Pose, {0, heading, GetRand(360) * 100}, 0)),
         largest ? 150 : 80, largest ? 200 : 100);
}
