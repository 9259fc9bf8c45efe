#include "Object/cub_stand_in.h"

#include <cstring>

#include "Object/Concreate/weapons/cub_bullet04.h"

#include <algorithm>
#include <cstdint>
#include <type_traits>

#include "Control/cub_common_calc.h"
#include "Control/cub_game_director.h"
#include "Control/cub_object_factory.h"
#include "Control/cub_sound_manager.h"
#include "Control/cub_system_manager.h"
#include "Object/cub_joint_manager.h"
#include "kit/kit.h"

namespace {

constexpr std::uint32_t kFlatColourBase = 0x10000000;

// Size and colours of a look. Sizes are world units at the case's scale,
// except where `modelUnits` says the class's own scale sizes the thing.
struct LookStyle {
  std::int32_t halfX, height, halfZ;
  bool centred;     // the box is centred on the position, else it stands on it
  bool modelUnits;  // the sizes are model units, multiplied by the scale
  std::uint8_t colours[3];  // colour table: top, front and back, sides and bottom
  std::int32_t radius;      // of the disc, as a billboard
};

// Enemies are red, friends olive, whatever the look's own colours.
constexpr std::uint8_t kFriendColours[3] = {143, 145, 147};
constexpr std::uint8_t kEnemyColours[3] = {48, 50, 52};

const LookStyle& StyleOf(CubStandInLook look) {
  static constexpr LookStyle kStyles[] = {
      {0, 0, 0, false, false, {0, 0, 0}, 0},                 // None
      {300, 1000, 400, false, false, {143, 145, 147}, 500},  // Unit
      {800, 400, 1000, true, false, {143, 145, 147}, 800},   // Aircraft
      {1500, 2000, 1200, false, false, {87, 85, 84}, 1500},  // Building
      {500, 300, 500, false, false, {98, 96, 95}, 300},      // Prop
      {150, 300, 150, true, false, {54, 55, 56}, 150},       // Effect
      {30, 60, 150, true, false, {31, 33, 35}, 40},          // Projectile
      {100, 200, 100, true, false, {5, 7, 8}, 100},          // Part
      {200, 200, 20, true, false, {24, 25, 26}, 200},        // Panel
      {400, 2, 400, false, true, {9, 9, 10}, 400},           // Shadow
      {3000, 600, 3000, true, false, {1, 2, 3}, 3000},       // Cloud
  };
  return kStyles[static_cast<std::size_t>(look)];
}

bool SideColoured(CubStandInLook look) {
  return look == CubStandInLook::Unit || look == CubStandInLook::Aircraft;
}

unsigned int TableColour(const CubSystemManager_CL& system, std::uint8_t index) {
  const std::uint8_t* rgb = system.ColorTable[index];
  return GetColor(rgb[0], rgb[1], rgb[2]);
}

// Corners of each face in drawing order; corner i has +x when bit 0 is set,
// the bottom when bit 1 is set and +z when bit 2 is set.
constexpr int kFaceCorners[6][4] = {
    {0, 1, 5, 4},  // top
    {0, 1, 3, 2},  // front (-z)
    {4, 5, 7, 6},  // back
    {0, 4, 6, 2},  // left
    {1, 5, 7, 3},  // right
    {2, 3, 7, 6},  // bottom
};
constexpr int kFaceColour[6] = {0, 1, 1, 2, 2, 2};

}  // namespace

// ---- the box ----

template <class Base>
void CubStandInBoxOf<Base>::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                                   const int* texture_table) {
  Base::Init3d(system, pose, angles, texture_table);
  std::uint32_t attach_count = 0;
  for (const CubStandInAttachPoint& a : this->StandIn.attachPoints)
    attach_count = std::max(attach_count, static_cast<std::uint32_t>(a.index) + 1);
  CornerBase = attach_count;
  Points.assign(attach_count + 8, CubModelPoint{});
  if (this->StandIn.facts.look == CubStandInLook::None) return;
  for (int f = 0; f < 6; ++f) {
    CubModelQuad& face = Faces[f];
    for (int k = 0; k < 4; ++k) face.corners[k] = &Points[CornerBase + kFaceCorners[f][k]];
    face.textureIndex = 0;
    this->AddQuad(&face);
  }
  BuildModel(0);
  this->ModelDirty = 1;
}

template <class Base>
void CubStandInBoxOf<Base>::BuildModel(std::uint8_t /*far_flag*/) {
  const CubStandInState& st = this->StandIn;
  const CubStandInLook look = st.facts.look;
  if (look == CubStandInLook::None) {
    this->ModelPoints = nullptr;
    this->ModelPointCount = 0;
    return;
  }
  // Built before Init3d (no faces wired yet): make room for the points.
  if (Points.size() != CornerBase + 8) Points.assign(CornerBase + 8, CubModelPoint{});
  const LookStyle& style = StyleOf(look);
  double half_x = style.halfX, height = style.height, half_z = style.halfZ;
  if (!style.modelUnits && st.nominalScale > 0.0) {
    half_x /= st.nominalScale;
    height /= st.nominalScale;
    half_z /= st.nominalScale;
  }
  // A driven unit sits on its box's centre: the search looks from there, and
  // a position on the ground would see nothing but the ground.
  const bool centred = style.centred || std::is_base_of_v<CubGameObject_CL, Base>;
  const double top = centred ? -height / 2 : -height;
  const double bottom = centred ? height / 2 : 0.0;
  for (int i = 0; i < 8; ++i) {
    CubModelPoint& p = Points[CornerBase + i];
    p.x = static_cast<std::int32_t>((i & 1) ? half_x : -half_x);
    p.y = static_cast<std::int32_t>((i & 2) ? bottom : top);
    p.z = static_cast<std::int32_t>((i & 4) ? half_z : -half_z);
  }
  for (std::uint32_t i = 0; i < CornerBase; ++i) Points[i] = CubModelPoint{};
  const double middle = (top + bottom) / 2;
  for (const CubStandInAttachPoint& a : st.attachPoints) {
    CubModelPoint& p = Points[static_cast<std::size_t>(a.index)];
    p.x = static_cast<std::int32_t>(a.x * half_x);
    p.y = static_cast<std::int32_t>(middle + a.y * height / 2);
    p.z = static_cast<std::int32_t>(a.z * half_z);
  }
  this->ModelPoints = Points.data();
  this->ModelPointCount = static_cast<std::uint32_t>(Points.size());

  const std::uint8_t* colours = style.colours;
  if (SideColoured(look)) colours = this->Side == 1 ? kEnemyColours : kFriendColours;
  for (int f = 0; f < 6; ++f) Faces[f].colorWord = kFlatColourBase + colours[kFaceColour[f]];
}

template <class Base>
void CubStandInBoxOf<Base>::DrawQuad(CubModelQuad* quad) {
  if (quad->textureIndex == 0) {
    this->DrawModelQuad(quad);
  } else {
    Base::DrawQuad(quad);
  }
}

template class CubStandInBoxOf<CubObj3d_CL>;
template class CubStandInBoxOf<CubGameObject_CL>;

// ---- the unit ----

void CubStandInUnit_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                               const int* texture_table) {
  CubStandInBoxOf<CubGameObject_CL>::Init3d(system, pose, angles, texture_table);
  const CubStandInLook look = StandIn.facts.look;
  // Sites only turn to watch; vehicles and aircraft drive, shoot and weave
  // when aimed at, which also keeps them drawing from the generator.
  SetStateFlags(look == CubStandInLook::Building ? kAbilityAim
                                                 : kAbilityWalk | kAbilityFire | kAbilityWeave);
  // The assembly's size classes set their own ranges after this.
  SetSensorRanges(kSensorRange, 6000, kSensorRange);
  if (look == CubStandInLook::Aircraft) AirFlag = 1;
}

void CubStandInUnit_CL::Update() {
  // The search passes over anything without hit points, searcher or sought,
  // so a unit the factory left without any gets some; one whose settings
  // stopped it (no ability bits) stays out of the fight.
  if (Age == 0 && HitPoints == 0 && AbilityBits != 0) SetHitPoints(kHitPoints);
  CubStandInBoxOf<CubGameObject_CL>::Update();
}

void CubStandInUnit_CL::UpdateWalk(CubAiSituation* sit, std::int32_t* countdown) {
  // Near enough: let friction stop it rather than ram the target.
  if (sit->target && sit->targetDistance < kStandOff) return;
  CubGameObject_CL::UpdateWalk(sit, countdown);
}

void CubStandInUnit_CL::PhysicsStep(CubAiSituation* sit) {
  CubGameObject_CL::PhysicsStep(sit);
  // An aircraft stand-in keeps its height: it has no flight model to hold it up.
  if (StandIn.facts.look == CubStandInLook::Aircraft) VerticalSpeed = 0;
}

bool CubStandInUnit_CL::Fire(CubAiSituation* sit, std::int32_t* fire_delay) {
  if (!System || sit->targetDistance > kFireRange) return false;
  const std::int32_t round = kDefaultRound;
  CubAngles aim = GetAimAngles();
  AimCorrection(0, round, &aim, static_cast<std::int32_t>(sit->targetDistance));
  CubPose muzzle = Pose;
  muzzle.y -= StyleOf(StandIn.facts.look).height * 3 / 4;

  CubObjBase_CL* shot = System->ObjectFactory.CreateObject(round, muzzle, aim, 0);
  shot->OwnerId = ObjectId;
  shot->OwnerType = GetTypeId();
  // The howitzer lobs its shell.
  if (auto* shell = dynamic_cast<CubBullet04_CL*>(shot)) shell->FallSpeed = kHowitzerLob;

  CubSoundRequest request;
  request.sound = kGunSound;
  request.source = muzzle;
  request.angles = aim;
  request.velocity.x = LateralSpeed;
  request.velocity.y = VerticalSpeed;
  request.velocity.z = ForwardSpeed;
  request.coneHalfAngle = 16000;
  request.audibleDistance = 100000;
  request.sender = ObjectId;
  request.volume = 200;
  System->SoundManager.PlaySeAt(request);

  // A ragged rhythm, so that two guns do not fire in lockstep.
  *fire_delay = 40 + GetRand(20);
  return true;
}

// ---- the disc ----

void CubStandInBillbord_CL::Draw() {
  const CubStandInLook look = StandIn.facts.look;
  if (look == CubStandInLook::None || Visible != 1 || !IsPointVisible(Pose)) return;
  const LookStyle& style = StyleOf(look);

  double size = style.radius;
  if (StandIn.nominalScale > 0.0) size = size * Scale / StandIn.nominalScale;
  const std::int32_t depth = Pose.depth < 100 ? 100 : Pose.depth;
  const int radius = std::max(
      1, static_cast<int>(System->Camera.GetZoom() * CubCommonCalc_CL::ScreenScale(size, depth)));
  DrawCircle(Pose.screenX, Pose.screenY, radius, TableColour(*System, style.colours[0]), 1);
}

// ---- lookup ----

void CubStandInModelRoot_CL::Update() {
  CubStandIn_CL::Update();
  if (JointManager) {
    JointManager->StepMotionScript();
    JointManager->UpdateJoints();
  }
}

CubStandInState* CubStandInStateOf(CubObjBase_CL* object) {
  if (auto* o = dynamic_cast<CubStandInUnit_CL*>(object)) {
    o->StandIn.sensorRanges[0] = static_cast<std::int32_t>(o->ConeRange);
    o->StandIn.sensorRanges[1] = static_cast<std::int32_t>(o->ConeHalfAngle);
    o->StandIn.sensorRanges[2] = static_cast<std::int32_t>(o->AllRoundRange);
    return &o->StandIn;
  }
  if (auto* o = dynamic_cast<CubStandIn_CL*>(object)) return &o->StandIn;
  if (auto* o = dynamic_cast<CubStandInBillbord_CL*>(object)) return &o->StandIn;
  if (auto* o = dynamic_cast<CubStandInPlayer_CL*>(object)) return &o->StandIn;
  return nullptr;
}
