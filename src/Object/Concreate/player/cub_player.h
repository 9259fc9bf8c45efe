// Base of the player's machines, and the Type-12 as the player drives it: the
// frame's command mask and analog channels steer it, its own update walks,
// dashes, slides, jumps and boosts it over the terrain, keeps its ammunition,
// seeker and radar and follows its steer points. The object itself is
// invisible; its companion, the jointed Type-12 model, is what others see.
//
// The commands live in cub_player_commands.cpp, the update, movement, sensors
// and route in cub_player_update.cpp.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "Object/cub_game_object.h"

class CubGameGui_CL;
class CubGameGuiBase_CL;
class CubJointManager_CL;

// The player machine kinds chosen on the front end, and what each one is.
struct CubMachineKindInfo {
  std::int32_t kind = 0;
  const char* name = "";  // written into the object's name at Init3d
  const char* className = "";
  std::int32_t factoryType = 0;  // also what slot 77 answers
  std::uint32_t hitPoints = 0;
};

namespace CubMachineKind {
inline constexpr int kCount = 6;
inline constexpr CubMachineKindInfo kTable[kCount] = {
    {0, "TYPE-12", "CubPlayer_CL", 0, 1500},
    {1, "JAGD PANTHER", "CubPlayerJagdPanther_CL", 90000, 900},
    {2, "AH64D", "CubPlayerAh64d_CL", 90001, 600},
    {3, "CCV TYPE-82", "CubPlayerCcvType82_CL", 90002, 600},
    {4, "V19E1", "CubPlayerV19e1_CL", 90003, 1500},
    {5, "ZO-1", "CubPlayerVW1_CL", 90004, 1500},
};
// The row of a kind; kinds out of range read as the Type-12.
const CubMachineKindInfo& Info(std::int32_t kind);
}  // namespace CubMachineKind

// Ten selected unit ids per chunk; 0 is a free slot.
struct CubSelectedUnitChunk {
  std::uint8_t full = 0;
  std::int32_t ids[10] = {};
  CubSelectedUnitChunk* next = nullptr;
};

// The ammunition a machine starts with; rockets and missiles also as the
// hardest mode gives them.
struct CubAmmoLoad {
  std::int32_t gunRounds = 0;
  std::int32_t rockets = 0, rocketsHardest = 0;
  std::uint32_t mgHeat = 0;
  std::int32_t missiles = 0, missilesHardest = 0;
  std::int32_t flares = 0;
};

// The sensors' reach: a cone's range and half angle, and all round.
struct CubSensorRanges {
  std::uint32_t coneRange = 0;
  std::uint32_t coneHalfAngle = 0;
  std::uint32_t allRound = 0;
};

// A rectangle on the screen, in pixels.
struct CubScreenRect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;
};

class CubPlayer_CL : public CubGameObject_CL {
 public:
  static constexpr std::uint32_t kModelPointCount = 56;
  static constexpr std::int32_t kCompanionType = 9995;
  // The feet's model point near the sole, on which the companion stands.
  static constexpr std::int32_t kCompanionSolePoint = 8;
  static constexpr std::int32_t kCompanionTypeVW1 = 8998;
  static constexpr std::int32_t kVW1Machine = 90004;
  static constexpr std::int32_t kAh64dMachine = 90001;
  // Far outside the world: where the companion waits in the cockpit view.
  static constexpr std::int32_t kOutOfSight = 268435455;
  static constexpr CubAmmoLoad kType12Load{95, 120, 40, 80, 12, 4, 24};

  // Gears.
  static constexpr std::uint8_t kGearR2 = 0;
  static constexpr std::uint8_t kGearR1 = 1;
  static constexpr std::uint8_t kGearN = 2;
  static constexpr std::uint8_t kGearD1 = 3;
  static constexpr std::uint8_t kGearD2 = 4;

  // Weapons.
  static constexpr std::uint8_t kWeaponGun = 1;
  static constexpr std::uint8_t kWeaponMg = 2;
  static constexpr std::uint8_t kWeaponRockets = 3;
  static constexpr std::uint8_t kWeaponMissile = 4;
  static constexpr std::uint8_t kWeaponRadar = 5;
  // A salvo of the rocket pods, and how far each rocket's pitch and heading
  // leave the sight: GetRand(range) - low, in 1/100 degree.
  static constexpr int kRocketSalvo = 10;
  static constexpr std::int32_t kRocketPitchRange = 1200, kRocketPitchLow = 800;
  static constexpr std::int32_t kRocketHeadingRange = 2000, kRocketHeadingLow = 1060;

  // Hidden modes of the title screen that the machine reads.
  static constexpr int kNoDamageMode = 1;
  static constexpr int kDoubleArmourMode = 2;
  static constexpr int kUnlimitedAmmoMode = 4;
  static constexpr int kUnlimitedJumpMode = 5;
  static constexpr int kHardestMode = 8;

  CubPlayer_CL();
  ~CubPlayer_CL() override;  // 4

  // ---- slots of the object base and the unit base ----
  void BuildModel(std::uint8_t far_flag) override;                                 // 1
  void OnCollide(CubObjBase_CL* other, std::int32_t side, CubPose push) override;  // 2
  std::uint8_t GetCollisionClass() override { return kCollisionUnit; }             // 6
  std::int32_t GetTypeId() override { return 0; }                                  // 7
  void Update() override;                                                          // 8
  void Draw() override {}                                                          // 9
  void OnKeysPressed(std::uint32_t mask) override;                                 // 11
  void OnKeysHeld(std::uint32_t mask) override;                                    // 12
  void OnKeysReleased(std::uint32_t mask) override;                                // 13
  void OnAnalogInput(std::uint8_t injected, std::int32_t x, std::int32_t y,
                     std::uint8_t flags) override;                                 // 14
  void TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker) override;         // 17
  void OnDestroyed(CubObjBase_CL* attacker) override;                              // 18
  void SetHitPoints(std::uint32_t value) override;                                 // 19
  CubBoundingBox GetBoundingBox() override;                                        // 27
  void AppendWaypoint(const CubWaypoint& waypoint) override;                       // 28
  void AdvanceWaypoints() override;                                                // 30
  CubAngles GetSightAngles() override;                                             // 38
  void Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
              const int* texture_table) override;                                  // 46
  void PhysicsStep(CubAiSituation* /*sit*/) override {}                            // 68

  // ---- slots of the player machines ----
  virtual void Steer(std::uint32_t mask, std::uint8_t strong);  // 74
  virtual void BuildSightPoints();                              // 75
  virtual void RemoveWithCompanion();                           // 76
  // The machine's factory type: 0 Type-12, 90000 JagdPanther, 90001 AH-64D,
  // 90002 CCV Type-82, 90003 V19E1, 90004 ZO-1.
  virtual std::int32_t GetMachineKind() const { return 0; }  // 77
  // The model others see of a machine that builds its own; null for the
  // machines that wear the companion (the Type-12, the ZO-1).
  virtual CubObjBase_CL* GetBodyModel() const { return nullptr; }

  // ---- the remote view and the units selected on the DLS map ----
  // The friendly unit near the aim point that the view may switch to; 0 none.
  std::int32_t PickRemoteView();
  // The DLS map's zoom, turn and drag keys while the view is remote.
  void HandleMapKeys(std::uint32_t mask);
  void AddSelectedUnit(std::int32_t id);
  void ClearSelectedUnits();
  std::int32_t CountSelectedUnits() const;
  bool IsUnitSelected(const CubObjBase_CL* object) const;
  // The n-th selected unit; null when there is none or it is gone.
  CubObjBase_CL* GetSelectedUnit(std::int32_t n) const;
  // The rectangle between the drag start and the cursor; answers MapDragging.
  std::uint8_t GetDragRect(CubScreenRect* rect) const;

  // ---- fields, in the order of the record ----
  std::uint8_t BoostFrames = 0;
  std::uint8_t JumpImpulseFrames = 0;
  std::uint8_t ZoomedIn = 0;
  std::uint8_t MapDragging = 0;
  std::int32_t LandingSquat = 0;
  std::uint16_t DragStartX = 0;
  std::uint16_t DragStartY = 0;
  std::uint8_t TurningNow = 0;
  std::uint8_t DashingNow = 0;
  std::uint8_t IdleNow = 0;
  std::uint8_t IdleBefore = 0;
  std::uint8_t TurningBefore = 0;
  std::uint8_t DashingBefore = 0;
  std::uint8_t WalkingBefore = 0;
  std::uint8_t JumpingBefore = 0;
  std::uint8_t SlopeWalkFrames = 0;
  std::uint8_t StrideLevel = 0;
  std::uint8_t MgFlashDelay = 0;
  std::uint8_t AuxFlashDelay = 0;
  std::int32_t TurnInput = 0;
  std::int32_t TurnRate = 0;
  // The object's model; the base's ModelPoints pointer points here.
  CubModelPoint ModelPoints[kModelPointCount];
  CubWaypoint* SteerPoint = nullptr;
  CubObjBase_CL* Companion = nullptr;
  std::int32_t GunRounds = 0;
  std::int32_t Rockets = 0;
  std::uint32_t MgHeat = 0;
  std::int32_t Missiles = 0;
  std::int32_t Flares = 0;
  std::int32_t SpecialAmmo = 0;
  std::uint32_t JumpCharges = 0;
  std::uint32_t JumpRecharge = 0;
  std::int32_t SeekerTargetId = 0;
  std::int32_t RadarCandidateId = 0;
  std::int32_t RadarLockId = 0;
  std::int32_t RemoteViewId = 0;
  std::int32_t PendingRemoteViewId = 0;
  std::uint32_t SeekerLock = 0;
  std::uint32_t HeldBits = 0;
  std::int32_t VerticalSpeed = 0;  // y grows downwards: negative rises
  std::int32_t ForwardSpeed = 0;   // negative moves forward
  std::int32_t SlideSpeed = 0;     // positive slides left
  std::int32_t TurretYaw = 0;
  std::int32_t PadAccumX = 0;
  std::int32_t PadAccumY = 0;
  std::int32_t HitBearing = 0;
  std::int16_t CursorX = 320;
  std::int16_t CursorY = 240;
  std::uint8_t WalkingNow = 0;
  std::uint8_t InJump = 0;
  std::uint8_t TurretHold = 0;
  std::uint8_t Weapon = kWeaponGun;
  std::uint8_t FlirOn = 0;
  std::uint8_t MoveKeyThisFrame = 0;
  std::uint8_t Gear = kGearN;
  std::uint8_t SlideKeyHeld = 0;
  std::uint8_t RemoteViewDelay = 0;
  std::uint8_t SteerPointChosen = 0;
  std::uint8_t ShowBody = 0;
  std::uint8_t MotionOff = 0;
  char ViewMessage[19] = {};
  std::uint8_t ViewMessageFrames = 0;
  std::uint8_t RemoteViewBlocked = 0;
  std::uint32_t CoverCount = 0;
  std::int32_t MaxHitPoints = 1500;
  std::int32_t RadarRange = 160000;
  CubObjBase_CL* RadarLockObject = nullptr;
  CubObjBase_CL* RadarCandidate = nullptr;
  std::int32_t RadarCandidateOffset = 0;
  std::int32_t BodyMotion = 0;
  CubSelectedUnitChunk* SelectedUnits = nullptr;
  // The AH-64D's body tilt, which the camera writes every frame.
  std::int32_t TiltValue = 0;

 protected:
  // Sound by the camera: plain while the camera is free, nothing while a
  // replay view locks it.
  void PlayPlain(std::int32_t sound, std::uint8_t volume = 255, std::int32_t frequency = -1);
  // Plain at `plain_volume` while the camera is free, from the machine's pose
  // while a replay view locks it.
  void PlayPositional(std::int32_t sound, std::int32_t cone, std::uint32_t distance,
                      std::uint32_t volume, std::uint8_t plain_volume);
  // A request from the machine's pose whatever the camera (loops and stops).
  void RequestAtMachine(std::int32_t sound, std::uint32_t mode, std::uint32_t distance,
                        std::uint32_t volume);
  // A shock wave on the ground under the machine; at its own y without a ground.
  void ShockWaveUnder();
  // The hidden mode of the title screen.
  bool Mode(int flag) const;
  bool CameraLocked() const;
  bool InputOn(std::uint32_t mask) const;

  // Adds to the turret's yaw; what goes beyond 90 degrees either way is
  // returned, for the machine to turn instead.
  std::int32_t TurnTurret(std::int32_t delta);

  // The next and previous steer point keys.
  void SteerPointKeysPressed(std::uint32_t mask);
  // The jump key pressed in the own view: a jump, or the end of the boost.
  virtual void JumpKeyPressed();
  // Presses in the own view, before the gears: nothing for the Type-12.
  virtual void DoubleTapPressed(std::uint32_t /*mask*/) {}
  // While the keys are held, before the machine steers: nothing for the Type-12.
  virtual void BoostKeyHeld(std::uint32_t /*mask*/) {}
  // The sum of both speeds above which a bump into a unit sounds.
  virtual std::int32_t BumpSoundThreshold() const { return 68; }
  // The turn channel from keys builds up like a pad held over (to +-40); a
  // still or reversed axis starts again.
  void AccumulatePad(std::int32_t& x, std::int32_t& y, bool from_keys);

  // ---- key and channel steps the machines share (cub_player_commands.cpp) ----
  // The start of every machine's held keys: the mask kept, the slide key, the
  // DLS map's keys in a remote view. True while the machine's own view drives.
  bool KeysHeldInOwnView(std::uint32_t mask);
  // The gear keys, one step each, and the shift's tone.
  void GearKeysPressed(std::uint32_t mask);
  void FlirKeyPressed(std::uint32_t mask);
  // The wheel and the five select keys (0: that key chooses nothing); with
  // `skipSame` a choice of the weapon in hand is silent.
  struct WeaponKeys {
    std::uint8_t first = 0;
    std::uint8_t last = 0;
    std::uint8_t select[5] = {};
    bool skipSame = false;
  };
  void ChooseWeaponByKeys(std::uint32_t mask, const WeaponKeys& keys);
  // Whether a mouse move of `y` is long enough to dash (20 at the default speed 4).
  bool MouseMoveDashes(std::int32_t y) const;
  // The move channel: the DLS map's keys in a remote view, else the steering.
  void MoveChannel(std::int32_t x, std::int32_t y, std::uint8_t strong);
  // The cursor follows the turn channel, upside down where the pitch is reversed.
  void MoveCursor(std::int32_t x, std::int32_t y, bool from_keys);
  // With the slide key the turn channel steers; the outer gears dash.
  void SlideSteer(std::uint32_t mask);
  // The radar candidate becomes the lock.
  void LockRadarCandidate();

  // ---- steps of the update ----
  // True in a frame of slope walking.
  bool MoveStep();
  // The dash loop at `volume` above `dash_speed` (walking slower sideways);
  // stopped when the machine does not dash.
  void DashSound(std::uint8_t volume, std::int32_t dash_speed);
  void ProjectSteerPoint();
  void SensorScan();
  // The companion's burners, exhaust, motions and joint poses (not while
  // MotionOff, apart from burners and exhaust).
  void AnimateCompanion();
  void PlaceCompanion();
  // ---- posing steps the machines' bodies share (cub_player_animation.cpp) ----
  // Exhaust shimmer leaving `at` with the machine's speeds.
  void HeatHazeAt(const CubPose& at);
  // The motion a change of state starts (`dash_motion` for a new dash) and
  // the walk matching the slide.
  void StartBodyMotion(CubJointManager_CL& j, std::int32_t dash_motion);
  void StepStride();
  // The turn rate follows the turn input while the machine moves.
  void StepTurnRate();
  // The legs in the air once the jump's crouch is over; a slide of
  // `slide_full` rolls them fully.
  void PoseJumpLegs(CubJointManager_CL& j, float slide_full);

  // ---- the walking machines' frame (Type-12, JagdPanther, ZO-1) ----
  // From the burner to the turret's return: the lock, the views, the legs' pitch.
  void BeginWalkerFrame();
  // Zoom, the dash sound unless slope walking, the walk's side speed limit and
  // the steer point.
  void ZoomDashAndSteerPoint(bool slope_walking, std::uint8_t dash_volume,
                             std::int32_t dash_speed, std::int32_t walk_side_speed);
  // The sensors, the unit update and the walking and idling this frame ends with.
  void ScanAndSettle();

  // ---- steps the machines' frames share, each called in its machine's order ----
  // Moves v towards 0 by step, never past it.
  static std::int32_t TowardZero(std::int32_t v, std::int32_t step);
  // The speeds as a motion in the world, by the heading alone.
  CubPose HeadingMotion(std::int32_t side, std::int32_t vertical, std::int32_t forward) const;
  // The plane vector (x, z) set to `length` along its own heading, a whole
  // angle in hundredths: the speed caps keep the way the machine rolls or flies.
  static void CutToLength(std::int32_t* x, std::int32_t* z, std::int32_t length);
  // The radar's ranges while it is the weapon, the sight's otherwise.
  void SensorRangesByWeapon(const CubSensorRanges& radar, const CubSensorRanges& sight);
  // This frame's walking, dashing and idling start afresh; last frame's are kept.
  void ShiftMotionFlags();
  // The burner loop by the jump state, and the director's jump and turret counts.
  void JumpBurnerAndCounts();
  // The locked unit's previous pose follows it; a lock on a unit gone ends.
  void RefreshRadarLock();
  // The remote view's delay and the view message run down.
  void CountDownViews();
  // Pitch kept within `down` below and 36000 - `up` above the horizon.
  void LimitPitch(std::int32_t down, std::int32_t up);
  // A jump charge back every 450 frames on the ground; standing still adds `still_bonus`.
  void RechargeJumps(std::uint32_t still_bonus);
  // The zoom key's camera zoom, in steps, in the own view.
  void StepZoom();
  // The fire delay runs out first; then the machine gun cools by `step` to `full`.
  void CoolMachineGun(std::uint32_t step, std::uint32_t full);
  // The unit base's update, seeing where the upper body looks.
  void UpdateFacingTurret();
  void SettleIdle();
  // Dashing is walking while a slope slows the machine; the walking steps sound.
  void WalkAfterSlope();
  // Last frame's jump and turn kept; the model skips a frame the machine hides.
  void CloseFrame(CubObjBase_CL* model);
  // The gear's drive, as if its key were held.
  void SteerByGear();
  // Speeds decay: on the ground by `ground_step` (raising dust), in the air
  // sideways by `air_side_step` and beyond `air_limit` forward by `air_step`.
  void SlowDown(std::int32_t ground_step, std::int32_t air_side_step, std::int32_t air_limit,
                std::int32_t air_step);
  // The frame's motion; a slope too steep ahead stops it, a steep one makes it
  // walk at `slope_speed` at most (true then).
  bool WalkOverGround(CubPose* motion, std::int32_t slope_speed);
  // Seen from outside: the remote view, the shown body or a replay view's lock.
  bool SeenFromOutside() const;
  // The model on the machine, `drop` lower, the lower of its soles (point
  // `sole_point` of the foot joints) kept out of the ground; far away in the cockpit view.
  void PlaceModel(CubObjBase_CL* model, std::int32_t drop, std::int32_t sole_point);
  // Lifts the placed and updated model until the lowest sole of its feet
  // (point `sole_point` of the parts at joints `foot_paths`) is on the
  // ground, counting the feet at least `least_depth` below the model.
  void StandOnSoles(CubObjBase_CL* model, std::initializer_list<std::uint32_t> foot_paths,
                    std::int32_t sole_point, std::int32_t least_depth);

  // ---- the sight's scan over the units ----
  void BeginScan();
  // Friends always count; others only while spotted in the last 15 frames.
  bool SpottedLately(const CubObjBase_CL* unit) const;
  // A unit in the sight: aimed at within `offset` 50, the radar's candidate
  // and lock while `radar` takes it.
  void SeeUnit(CubObjBase_CL* unit, std::int32_t offset, std::int32_t depth, bool radar);
  // A lock ends as soon as its unit leaves the radar's reach or view.
  void EndScan();

  // ---- set-up the machines share ----
  // The load, or the hardest mode's; the unlimited mode refills the easy one.
  void LoadAmmo(const CubAmmoLoad& load, bool hardest);
  // The machine's HUD in place of the one before.
  void InstallHud(CubGameGuiBase_CL* hud);
  // A body model of its own; the companion the base made stays hidden.
  CubObjBase_CL* MakeBodyModel(std::int32_t type, CubPose at, CubAngles angles);
  // A model nobody else owns: it leaves the world and is freed.
  static void DeleteModel(CubObjBase_CL*& model);
  // Hit points doubled in the double armour mode.
  std::int32_t ArmouredHitPoints(std::int32_t hit_points) const;
  // How far the squat of a hard landing lowers the feet, -400..400.
  std::int32_t LandingSquatDepth() const;

  // ---- firing and flares (cub_player_weapons.cpp) ----
  virtual void FireHeld();
  void FirePressed();
  void DropFlare();
  // Where the muzzle effects start: point 3, or the gun's muzzle on the
  // companion while a replay view locks the camera.
  CubPose MuzzlePoint() const;
  // The owner fields of a projectile this machine launched.
  void OwnProjectile(CubObjBase_CL* projectile);
  // Point `point` of the part at `joint` of `model` while a replay view locks
  // the camera (when the part has it), else the machine's `own_point`.
  CubPose JointPointOr(const CubObjBase_CL* model, std::uint32_t joint, std::int32_t point,
                       std::int32_t own_point) const;
  // A machine-gun flash (when `delay` has run out; it then waits `frames`) and its smoke.
  // The flash carries the machine's motion of this frame times `carry`.
  void MgFlashAndSmoke(const CubPose& at, const CubAngles& angles, std::uint8_t& delay,
                       std::uint8_t frames, std::int32_t carry = 1);
  // The main gun's smoke and muzzle blast, the blast left behind by the machine's speed.
  void GunBlastAt(const CubPose& at, const CubAngles& angles);
  // A streak round that carries the machine's speeds.
  void LaunchStreakRound(std::int32_t type, const CubPose& at, const CubAngles& angles);
  // A missile from point 2, 0.6 degrees left of the aim, towards `target`.
  void LaunchMissile(std::int32_t type, std::int32_t pitch, std::int32_t target);
  // One rocket from the pods, from either side in turn (`side` keeps the turn).
  void LaunchPodRocket(std::uint8_t& side);

  // ---- zoom and the remote view (cub_player_remote_view.cpp) ----
  void ZoomKeysPressed(std::uint32_t mask);
  void RemoteViewKeysReleased(std::uint32_t mask);
  void RemoteViewTurn(std::int32_t x, std::int32_t y, std::uint8_t flags, std::uint32_t mask);
  void TakePendingRemoteView();
  // The unit becomes the view once RemoteViewDelay has run out.
  void ChooseRemoteView(std::int32_t id);
  void ReturnToOwnView();
  void CloseCommandMenu();
};

// The player machine behind an object; null for anything that is none.
CubPlayer_CL* CubPlayerOf(CubObjBase_CL* object);
const CubPlayer_CL* CubPlayerOf(const CubObjBase_CL* object);
// Slot 77 of a player machine; -1 for anything that is none.
std::int32_t CubMachineKindOf(const CubObjBase_CL* object);
// The unit a player machine looks through; 0 for anything that is none.
std::int32_t CubRemoteViewIdOf(const CubObjBase_CL* object);
// Whether a player machine shows the DLS map of its remote view (the frame
// input then scales the analog values by the DLS speed).
bool CubShowsDlsMap(const CubObjBase_CL* object, const CubGameGui_CL& gui);
