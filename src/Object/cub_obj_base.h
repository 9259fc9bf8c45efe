// Base class of every object in the world: pose and angles, the model-point
// table its class builds, visibility and removal, hit points, side and id, its
// own scenario list, route list and joint manager, and the 42 virtual
// operations through which managers, the factory and other objects drive it.
//
// Objects are created only by the factory, owned and deleted only by the
// object manager; everybody else flags them with Remove.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>

#include "Object/cub_types.h"

class CubSystemManager_CL;

class CubObjBase_CL {
 public:
  static constexpr int kLodPoints = 20;
  static constexpr int kThreatBearings = 15;
  static constexpr int kConditionalDepth = 64;
  // Objects that script words may make in a row (see ScriptChainDepth).
  static constexpr std::int32_t kScriptChainLimit = 32;
  static constexpr std::uint32_t kSmokeScreenMessage = 134217728;

  CubObjBase_CL();
  virtual ~CubObjBase_CL();  // slot 4
  CubObjBase_CL(const CubObjBase_CL&) = delete;
  CubObjBase_CL& operator=(const CubObjBase_CL&) = delete;

  // ---- virtual operations, in slot order ----
  virtual void TransformModel(std::uint8_t far_flag);                                // 0
  virtual void BuildModel(std::uint8_t /*far_flag*/) {}                              // 1
  virtual void OnCollide(CubObjBase_CL* /*other*/, std::int32_t /*side*/, CubPose /*push*/) {}  // 2
  virtual bool ExecuteScenarioCommand(CubScenarioCommand* command);                  // 3
  virtual void Init(CubSystemManager_CL* system, CubPose pose, CubAngles angles);    // 5
  virtual std::uint8_t GetCollisionClass() { return kCollisionNone; }                // 6
  virtual std::int32_t GetTypeId() { return 0; }                                     // 7
  virtual void Update();                                                             // 8
  virtual void Draw() {}                                                             // 9
  virtual bool Collide(CubObjBase_CL* other);                                        // 10
  virtual void OnKeysPressed(std::uint32_t) {}                                       // 11
  virtual void OnKeysHeld(std::uint32_t) {}                                          // 12
  virtual void OnKeysReleased(std::uint32_t) {}                                      // 13
  virtual void OnAnalogInput(std::uint8_t /*injected*/, std::int32_t /*x*/, std::int32_t /*y*/,
                             std::uint8_t /*flags*/) {}                              // 14
  virtual void OnMessage(std::uint32_t message);                                     // 15
  virtual void SpawnChild(std::int32_t type_id, std::int32_t scenario_number);       // 16
  virtual void TakeDamage(std::uint32_t amount, CubObjBase_CL* attacker);            // 17
  virtual void OnDestroyed(CubObjBase_CL* /*attacker*/) {}                           // 18
  virtual void SetHitPoints(std::uint32_t value) { HitPoints = value; }              // 19
  virtual bool IsPointVisible(const CubPose& point);                                 // 20
  virtual bool IsPointVisible(const CubModelPoint& point);                           // 20
  virtual void SetPosition(const CubPose& vector);                                   // 21
  virtual void MoveBy(const CubPose& vector);                                        // 22
  virtual void SetModelOffset(const CubPose& vector);                                // 23
  virtual void AddModelOffset(const CubPose& vector);                                // 24
  virtual CubPose GetModelOffset();                                                  // 25
  virtual void SetScale(double scale);                                               // 26
  virtual CubBoundingBox GetBoundingBox();                                           // 27
  virtual void AppendWaypoint(const CubWaypoint& waypoint);                          // 28
  virtual void SetWaypointAhead(std::int32_t heading);                               // 29
  virtual void AdvanceWaypoints();                                                   // 30
  virtual void PushWaypoint(const CubWaypoint& waypoint);                            // 31
  virtual void InsertWaypoint(const CubWaypoint& waypoint);                          // 32
  virtual CubAngles GetAimAngles() { return Angles; }                                // 33
  virtual void PostUpdate() {}                                                       // 34
  virtual void AimCorrection(std::uint8_t sway, std::int32_t weapon_type, CubAngles* angles,
                             std::int32_t distance);                                 // 35
  virtual bool ReturnTrue(std::int32_t, std::int32_t, std::int32_t, std::int32_t) { return true; }  // 36
  virtual std::int32_t GetHudCategory();                                             // 37
  virtual CubAngles GetSightAngles() { return Angles; }                              // 38
  virtual std::uint8_t GetSkillLevel() { return SkillLevel; }                        // 39
  virtual void SetAttackTarget(const CubPose& /*point*/, std::int32_t /*frames*/) {}  // 40
  virtual void SavePreviousPose() { PreviousPose = Pose; }                           // 41

  // ---- non-virtual operations ----
  void Show() { Visible = KeptVisibility = 1; }
  void Hide() { Visible = KeptVisibility = 0; }
  bool IsVisible() const { return Visible == 1; }
  void HideForOneFrame();
  void Remove();
  bool IsRemoved() const { return RemoveFlag != 0; }
  CubPose GetPose() const { return Pose; }
  void GetPose(CubPose* out) const { *out = Pose; }
  // Start-of-frame position minus the current one: minus this frame's motion.
  CubPose GetFrameDisplacement() const;
  CubAngles GetAngles() const { return Angles; }
  void GetAngles(CubAngles* out) const { *out = Angles; }
  void SetAngles(const CubAngles& angles);
  void AddAngles(const CubAngles& delta);
  CubAngles GetWorldAngles() const;
  void SetJointAngles(const CubAngles& angles);
  CubPose GetPointWorld(std::int32_t index) const;
  // Adds the point to the LOD list, so it is transformed at any distance from
  // the camera: every point the game logic reads must be, or a replay seen
  // through another camera goes its own way.
  void KeepPointCurrent(std::int32_t index);
  CubPose GetOffsetPointWorld() const;
  void SetMirrorX(std::uint8_t flag);
  void SetAttached(std::uint8_t flag) { Attached = flag; }
  bool IsAttached() const { return Attached != 0; }
  void SetParent(CubObjBase_CL* parent) { Parent = parent; }
  CubObjBase_CL* GetParent() const { return Parent; }
  CubObjBase_CL* GetRootParent() const;
  void AttachJointManager(CubJointManager_CL* manager);
  CubJointManager_CL* GetJointManager() const { return JointManager; }
  CubSpeakMessage_CL* GetSpeechBubble() const { return SpeechBubble; }
  std::uint32_t GetHitPoints() const { return HitPoints; }
  // The display name as text: the 16-byte field need not end in a zero.
  std::string NameText() const { return std::string(Name, strnlen(Name, sizeof Name)); }
  void SetInputEnabled(std::uint8_t on) { InputEnabled = on; }
  bool IsInputEnabled() const { return InputEnabled != 0; }
  std::int32_t GetBoxHeight() { return GetBoundingBox().height; }
  // Pushes this unit out of the other object (or onto the ground) and tells it
  // through OnCollide; with no_move it only proposes the push. True when it
  // responded.
  bool ResolveCollision(CubObjBase_CL* other, std::uint8_t no_move);
  void ClearScenario();
  void SetScenario(CubScenarioCommand* list, std::int32_t parameter);

  // ---- geometry helpers ----
  // Turns a vector from world into view axes by the negated angles, in place;
  // the angles are wrapped into 0..35999 in the caller's record first. This is
  // the camera's turn: an offset in a unit's own frame goes into the world with
  // CubCommonCalc_CL::RotateVector, never with this one.
  static void RotateVector(CubPose* vector, CubAngles* angles);
  // The point `distance` ahead of the nose, whatever the heading, pitch and
  // bank: (0, 0, -distance) turned into the world by the object's angles.
  CubPose PointAhead(std::int32_t distance) const;
  // The world point of an offset in this object's own frame (turned by its
  // heading, pitch and bank).
  CubPose PointInOwnFrame(CubPose offset) const;
  // Hypot2D(Hypot2D(dx, dy), dz).
  static std::int32_t Distance3D(const CubPose& a, const CubPose& b);
  // Angles that look from `from` to `to` (roll 0); a unit given them faces
  // away from `to`, as units face their own -z. A unit at `self` faces a
  // point with DirectionTo(point, self).
  static void DirectionTo(const CubPose& from, const CubPose& to, CubAngles* out);
  // Angles that turn something at `at` to face `point` (its own -z pointing
  // there): DirectionTo(point, at).
  static CubAngles FacingAngles(const CubPose& at, const CubPose& point) {
    CubAngles out;
    DirectionTo(point, at, &out);
    return out;
  }

  // ---- searches ----
  // Raises the pitch by the drop of a shell over the distance.
  static void AddBallisticElevation(std::int32_t* pitch, std::uint32_t distance,
                                    std::uint32_t speed, std::uint32_t max_fall,
                                    std::uint32_t fall_step);
  // Each search nulls its `count` entries (32 for the grid search) first.
  void FindTargets(std::int32_t angle_limit, std::uint32_t range, CubObjBase_CL** out,
                   std::uint8_t filter, std::uint8_t count);
  void FindTargetsInRing(std::int32_t angle_limit, std::uint32_t min_distance,
                         std::uint32_t depth, CubObjBase_CL** out, std::uint8_t filter,
                         std::uint8_t count);
  void FindTargetsInGrid(std::uint32_t range, CubObjBase_CL** out);
  void FindSquadUnits(std::uint32_t range, CubObjBase_CL** out, std::uint32_t count);

  // ---- transform and projection ----
  void ProjectToScreen(CubPose* record);
  void ProjectPoints(const CubPose& camera, const CubAngles& camera_angles, double zoom,
                     CubModelPoint* points, std::uint32_t count);
  void ProjectModel();
  // The origin into the pose's screen x, screen y, depth and distance.
  void ProjectOrigin();
  void ProjectLodPoints(const CubPose& camera, const CubAngles& camera_angles, double zoom);
  // Every 15th frame the previous pose catches up; its projection follows the camera each frame.
  void ProjectPreviousPose();
  // Calls f with each model point of the LOD list, up to its -1 end.
  template <class F>
  void ForEachLodPoint(F f) {
    if (!ModelPoints) return;
    for (std::int32_t index : LodPoints) {
      if (index < 0) break;
      if (static_cast<std::uint32_t>(index) < ModelPointCount) f(ModelPoints[index]);
    }
  }

  // ---- fields, in the order of the record ----
  std::uint8_t RemoveFlag = 0;
  std::uint8_t InputEnabled = 0;
  std::uint8_t ModelDirty = 0;
  std::int8_t MirrorFactor = 1;
  CubAngles JointAngles;
  CubAngles Angles;
  CubSystemManager_CL* System = nullptr;
  CubJointManager_CL* JointManager = nullptr;
  CubObjBase_CL* Parent = nullptr;
  CubPose SpawnPose;
  CubPose Pose;
  CubPose ModelOffset;  // x, y, z used
  CubModelPoint* ModelPoints = nullptr;
  std::uint32_t ModelPointCount = 0;
  std::uint8_t Visible = 0;
  std::uint8_t Attached = 0;
  std::uint8_t SkillLevel = 1;
  std::uint8_t KeptVisibility = 0;
  std::int32_t HideFrame = 0;
  std::uint8_t ConditionalFlags[kConditionalDepth] = {1};
  std::int32_t ConditionalDepth = 0;
  double Scale = 1.0;
  CubScenarioCommand* ScenarioList = nullptr;
  CubScenarioCommand* ScenarioCurrent = nullptr;
  // A command may clear or replace the list it belongs to (a DEAD whose
  // destruction clears the scenario): while the pass runs, the list being
  // read is only unhooked, and freed when the pass ends.
  std::uint8_t InScenarioPass = 0;
  std::uint32_t ScenarioGeneration = 0;
  CubScenarioCommand* RetiredScenario = nullptr;
  CubSpeakMessage_CL* SpeechBubble = nullptr;
  std::int32_t HudCategory = 0;
  std::uint32_t Age = 0;
  std::int32_t InvulnerableCountdown = 0;
  std::int32_t DrawDistance = 0;
  std::int32_t FadeBand = 0;
  std::int32_t DetailDistance = 0;
  std::uint32_t HitPoints = 0;
  std::int32_t ObjectId = -1;
  std::int32_t OwnerId = 0;
  std::int32_t OwnerType = 0;
  CubPose StartOfFramePose;
  std::uint8_t Side = 0;
  std::uint8_t DerivedByte1 = 0;
  std::uint8_t AirFlag = 0;
  std::uint8_t DerivedByte2 = 0;
  std::int32_t LastSpottedFrame = 0;
  CubPose PreviousPose;
  CubWaypoint* RouteList = nullptr;
  std::int32_t ThreatCount = 0;
  std::int32_t ThreatBearings[kThreatBearings] = {};
  std::int32_t StructureContactAge = 0;
  char Name[16] = {};
  std::uint8_t FireCooldown = 0;
  std::uint8_t LockCountdown = 37;
  std::uint8_t MissileWarning = 0;
  std::uint8_t AimedAt = 0;
  std::uint8_t NotTargetable = 0;
  // The maps draw no sensor arc for it and the support panel leaves it out.
  std::uint8_t NoMapSensorArc = 0;
  std::uint8_t TargetFilter = 0;
  std::uint8_t EcmFlag = 0;
  std::uint8_t JammedCountdown = 0;
  std::uint8_t LodListFlag = 0;
  std::uint8_t AlwaysVisible = 0;
  std::uint8_t DerivedByte3 = 0;
  std::uint8_t ContactCode = 0;
  std::uint8_t StackedFlag = 0;
  std::int32_t FlagWord = 0;
  std::int32_t ScenarioParameter = 0;
  std::int32_t LodPoints[kLodPoints];
  // How many makers in a row stand behind this object: ADDJ parts count for
  // good, SPWN children only within the frame of ScriptChainFrame. A script
  // that names itself would otherwise recurse or spawn without end.
  std::int32_t ScriptChainDepth = 0;
  std::int32_t ScriptChainFrame = 0;
  // 1 keeps the unit off the DLS panel; its marker is the player's plain
  // yellow box, in the remote view only. The full-screen map shows it as
  // any other unit, zones included.
  std::uint8_t HiddenFromLink = 0;
  // Set the first time the DLS panel shows the unit as a contact.
  std::uint8_t ContactShown = 0;

  // The chain depth of an object that this one's script makes to run object
  // script `script`; fatal, naming the script, past kScriptChainLimit.
  std::int32_t NextScriptChainDepth(bool part, std::int32_t script);
  void SetScriptChain(std::int32_t depth);

 protected:
  // Runs the commands due at this age; false when one of them (GOTO) ends the frame.
  bool RunScenarioPass();
  bool RunScenarioCommands();
};

// The object's bounding box moved to its position: world coordinates.
CubBoundingBox CubWorldBox(CubObjBase_CL* object);
