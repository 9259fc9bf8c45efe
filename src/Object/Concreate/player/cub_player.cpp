/*
 * Sets up and tears down the player's machine and holds the helpers its kinds share for model
 * points, ammunition, HUD, sounds and type checks. Init3d runs the base set-up, resets the state,
 * installs a HUD, loads ammunition and creates the companion model; the destructor releases the
 * HUD and frees the companion. Hidden modes, read through Mode, change hit points and ammunition
 * on the way. The free functions at the end answer for objects that may not be player machines.
 */
#include "Object/Concreate/player/cub_player.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Control/Hud/cub_game_gui_player.h"
#include "Control/cub_input_bits.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_geometry.h"

namespace {

// Points 0..13 in the machine's own frame: muzzles, sights and the box of the
// body (y down, forward is -z).
constexpr std::int32_t kBodyPoints[14][3] = {
    {-400, -400, -100},  // rocket launch point
    {-400, 100, 2000},   // gun shells, the shell arc, machine-gun bullets
    {-400, -200, -2000}, // missile launch point
    {-400, -100, -400},  // gun smoke and machine-gun muzzle effects
    {400, 100, 2000},   {400, -100, -400}, {0, 50, 2000},    {0, 50, -400},
    {-400, 50, -400},   {400, 50, -400},   {-400, 50, 2000}, {400, 50, 2000},
    {0, -50, 2000},     {0, -400, -400},
};
// Rows of kBodyPoints. The sight arc takes points 20 to 55 and so ends exactly at
// kModelPointCount, 56; more steps need a larger array.
constexpr int kLodCount = 14;
constexpr int kSightFirst = 20;
constexpr int kSightSteps = 36;

}  // namespace

const CubMachineKindInfo& CubMachineKind::Info(std::int32_t kind) {
  if (kind < 0 || kind >= kCount) return kTable[0];
  return kTable[kind];
}

CubPlayer_CL::CubPlayer_CL() {
  // The array in this class hides the base's pointer of the same name, hence the qualified name on
  // the left.
  CubObjBase_CL::ModelPoints = ModelPoints;
  ModelPointCount = kModelPointCount;
}

CubPlayer_CL::~CubPlayer_CL() {
  if (System) System->Director.GameGui.ReleasePlayerHudOf(ObjectId);
  ClearSelectedUnits();
  DeleteModel(Companion);
}

bool CubPlayer_CL::Mode(int flag) const {
  return System && System->Director.HiddenFlags[flag] != 0;
}

bool CubPlayer_CL::CameraLocked() const { return System && System->Camera.IsLocked(); }

bool CubPlayer_CL::InputOn(std::uint32_t mask) const {
  return InputEnabled != 0 || (mask & CubInputBits::Injected) != 0;
}

void CubPlayer_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                          const int* texture_table) {
  // Has to come first: until System is set, Mode answers false, which would lose the hardest and
  // double armour settings, and InstallHud has no director to work with.
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  SetHitPoints(1500);
  SetStateFlags(0);

  InstallHud(new CubGameGuiPlayer_CL);

  RadarLockObject = nullptr;
  RadarCandidate = nullptr;
  RadarCandidateOffset = 0;
  TurningNow = DashingNow = IdleNow = IdleBefore = TurningBefore = 0;
  DashingBefore = WalkingBefore = JumpingBefore = SlopeWalkFrames = StrideLevel = 0;
  TurnInput = 0;
  TurnRate = 0;
  MotionOff = 0;

  for (int i = 0; i < kLodPoints; ++i) LodPoints[i] = i < kLodCount ? i : -1;

  VerticalSpeed = ForwardSpeed = SlideSpeed = 0;
  OnGround = 0;
  BoostFrames = JumpImpulseFrames = ZoomedIn = WalkingNow = InJump = TurretHold = 0;
  TurretYaw = 0;
  SetStateFlags(0);
  SetSensorRanges(90000, 2000, 35000);
  SetAimJoints(0, 0);

  SteerPoint = nullptr;
  LoadAmmo(kType12Load, Mode(kHardestMode));
  SpecialAmmo = 0;
  JumpCharges = 3;

  MapDragging = 0;
  LandingSquat = 0;
  DragStartX = DragStartY = 0;
  MgFlashDelay = 0;
  JumpRecharge = 0;
  SeekerTargetId = RadarCandidateId = RadarLockId = 0;
  RemoteViewId = PendingRemoteViewId = 0;
  SeekerLock = 0;
  HeldBits = 0;
  PadAccumX = PadAccumY = 0;
  HitBearing = 0;
  CursorX = 320;
  CursorY = 240;
  Weapon = kWeaponGun;
  FlirOn = 0;
  MoveKeyThisFrame = 0;
  Gear = kGearN;
  SlideKeyHeld = 0;
  RemoteViewDelay = 0;
  SteerPointChosen = 0;
  ShowBody = 0;
  std::memset(ViewMessage, 0, sizeof ViewMessage);
  ViewMessageFrames = 0;
  RemoteViewBlocked = 0;
  CoverCount = 0;
  RadarRange = 160000;
  BodyMotion = 0;

  // GetMachineKind is virtual, so a derived machine running this set-up gets the companion for its
  // own kind: 8998 for 90004, 9995 for the others.
  Companion = System->ObjectFactory.CreateObject(
      GetMachineKind() == kVW1Machine ? kCompanionTypeVW1 : kCompanionType, Pose, Angles, 0);

  std::memset(Name, 0, sizeof Name);
  // MachineKind is a row of the table, 0 to 5, while GetMachineKind answers factory types such as
  // 90001. The copy stops one byte short of the cleared array, so a long name is cut but still
  // ends in a zero.
  std::strncpy(Name, CubMachineKind::Info(System->Director.MachineKind).name, sizeof Name - 1);

  ClearSelectedUnits();
  // Doubled just as SetHitPoints doubled the current value, so both start at 1500, or at 3000 in
  // the double armour mode.
  MaxHitPoints = ArmouredHitPoints(1500);
}

// Doubles in 64 bits because a large value would wrap in 32: 0x80000000 would become 0. The mode
// doubles on each call, so callers pass the undoubled value.
void CubPlayer_CL::SetHitPoints(std::uint32_t value) {
  std::uint64_t n = value;
  if (Mode(kDoubleArmourMode)) n *= 2;
  HitPoints = static_cast<std::uint32_t>(std::min<std::uint64_t>(n, 0x7FFFFFFF));
}

void CubPlayer_CL::BuildModel(std::uint8_t /*far_flag*/) {
  for (int i = 0; i < kLodCount; ++i) {
    ModelPoints[i].x = kBodyPoints[i][0];
    ModelPoints[i].y = kBodyPoints[i][1];
    ModelPoints[i].z = kBodyPoints[i][2];
  }
  BuildSightPoints();
}

void CubPlayer_CL::BuildSightPoints() {
  // The predicted arc of a gun shell, from the gun's muzzle.
  CubPose at;
  at.x = ModelPoints[1].x;
  at.z = ModelPoints[1].z;
  // y grows downwards, so a machine that sank 30 this frame starts the arc 60 higher, twice the
  // frame's movement; on the ground the start lies 90 lower.
  at.y = ModelPoints[1].y + (OnGround ? 90 : 0) + 2 * StartOfFramePose.y - 2 * Pose.y;
  CubPose step;
  step.z = -3500;
  CubAngles gun{-229, -45, 0};
  CubCommonCalc_CL::RotateVector(&step, &gun);
  std::int32_t drop = 0;
  for (int i = 0; i < kSightSteps; ++i) {
    // The fall per step grows by 10 up to 200, reached at the 20th step. Over the 36 steps that
    // adds 2100 + 16 * 200 = 5300 to y on top of the straight line.
    drop = std::min(drop + 10, 200);
    at.x += step.x;
    at.y += step.y + drop;
    at.z += step.z;
    CubModelPoint& p = ModelPoints[kSightFirst + i];
    p.x = at.x;
    p.y = at.y;
    p.z = at.z;
  }
}

CubBoundingBox CubPlayer_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-180, -180, 360, 360, 800 + std::max(-300, LandingSquatDepth()),
                                 1000);
}

std::int32_t CubPlayer_CL::LandingSquatDepth() const {
  // LandingSquat counts in degrees, shifted here by half a turn: 0 gives 0, 90 gives -400 and 270
  // gives 400.
  return static_cast<std::int32_t>(400.0f * std::sin(CubToRadians((LandingSquat + 180) * 100)));
}

// ---- set-up the machines share ----

void CubPlayer_CL::LoadAmmo(const CubAmmoLoad& load, bool hardest) {
  GunRounds = load.gunRounds;
  // Only rockets and missiles depend on the mode: kType12Load gives 120 and 12, or 40 and 4 in the
  // hardest mode.
  Rockets = hardest ? load.rocketsHardest : load.rockets;
  MgHeat = load.mgHeat;
  Missiles = hardest ? load.missilesHardest : load.missiles;
  Flares = load.flares;
}

void CubPlayer_CL::InstallHud(CubGameGuiBase_CL* hud) {
  // The HUD before goes first: the new one loads its pictures in its place.
  CubGameGui_CL& gui = System->Director.GameGui;
  gui.ReleasePlayerHud();
  hud->Init(System);
  hud->OwnerId = ObjectId;
  gui.SetPlayerHud(hud, this);
}

CubObjBase_CL* CubPlayer_CL::MakeBodyModel(std::int32_t type, CubPose at, CubAngles angles) {
  CubObjBase_CL* body = System->ObjectFactory.CreateObject(type, at, angles, 0);
  if (Companion) Companion->Hide();
  return body;
}

void CubPlayer_CL::DeleteModel(CubObjBase_CL*& model) {
  // The object manager never registered it: nobody else frees it. Its parts
  // are flagged with it and go in the manager's next pass. A model that put
  // itself into this frame's draw list leaves it first.
  if (!model) return;
  model->Remove();
  if (model->System) model->System->DrawList.Forget(model);
  delete model;
  model = nullptr;
}

std::int32_t CubPlayer_CL::ArmouredHitPoints(std::int32_t hit_points) const {
  return Mode(kDoubleArmourMode) ? 2 * hit_points : hit_points;
}

// Only takes both out of the world; Companion keeps its pointer, and the destructor frees the
// model.
void CubPlayer_CL::RemoveWithCompanion() {
  if (Companion) Companion->Remove();
  Remove();
}

CubAngles CubPlayer_CL::GetSightAngles() {
  CubAngles a = Angles;
  // The sum isn't wrapped to a full turn: a heading of 35000 with a yaw of 2000 gives 37000.
  a.heading += TurretYaw;
  return a;
}

// ---- sounds ----

void CubPlayer_CL::PlayPlain(std::int32_t sound, std::uint8_t volume, std::int32_t frequency) {
  if (!System || CameraLocked()) return;
  System->SoundManager.PlaySe(sound, 0, volume, frequency);
}

void CubPlayer_CL::PlayPositional(std::int32_t sound, std::int32_t cone, std::uint32_t distance,
                                  std::uint32_t volume, std::uint8_t plain_volume) {
  if (!System) return;
  if (!CameraLocked()) {
    System->SoundManager.PlaySe(sound, 0, plain_volume, -1);
    return;
  }
  CubSoundRequest r;
  r.sound = sound;
  r.mode = 0;
  r.source = Pose;
  r.angles = Angles;
  r.coneHalfAngle = cone;
  r.audibleDistance = distance;
  r.sender = ObjectId;
  r.volume = volume;
  System->SoundManager.PlaySeAt(r);
}

void CubPlayer_CL::RequestAtMachine(std::int32_t sound, std::uint32_t mode,
                                    std::uint32_t distance, std::uint32_t volume) {
  if (!System) return;
  CubSoundRequest r;
  r.sound = sound;
  r.mode = mode;
  r.source = Pose;
  r.angles = Angles;
  r.coneHalfAngle = 36000;
  r.audibleDistance = distance;
  r.sender = ObjectId;
  r.volume = volume;
  System->SoundManager.PlaySeAt(r);
}

void CubPlayer_CL::ShockWaveUnder() {
  // y grows downwards, so the - 1 below puts the wave just above the ground.
  CubPose at = Pose;
  if (const CubGround_CL* ground = System->ObjectManager.GetGround())
    at.y = ground->HeightAt(Pose.x, Pose.y, Pose.z) - 1;
  System->ObjectFactory.CreateObject(31007, at, Angles, 0);
}

// ---- the checked way in ----

CubPlayer_CL* CubPlayerOf(CubObjBase_CL* object) { return dynamic_cast<CubPlayer_CL*>(object); }

const CubPlayer_CL* CubPlayerOf(const CubObjBase_CL* object) {
  return dynamic_cast<const CubPlayer_CL*>(object);
}

std::int32_t CubMachineKindOf(const CubObjBase_CL* object) {
  const CubPlayer_CL* player = CubPlayerOf(object);
  // -1 rather than 0 for a non-player, since 0 is the Type-12's own kind.
  return player ? player->GetMachineKind() : -1;
}

std::int32_t CubRemoteViewIdOf(const CubObjBase_CL* object) {
  const CubPlayer_CL* player = CubPlayerOf(object);
  // A player machine in its own view also answers 0, so the result can't tell it from an object
  // that is no player.
  return player ? player->RemoteViewId : 0;
}

bool CubShowsDlsMap(const CubObjBase_CL* object, const CubGameGui_CL& gui) {
  return CubRemoteViewIdOf(object) != 0 && gui.TacticalMapShown == 1;
}
