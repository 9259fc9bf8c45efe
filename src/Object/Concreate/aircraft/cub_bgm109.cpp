/*
 * Flies a one-hit missile along its route and turns it into an explosion when it is hit, touches
 * something or meets the ground. Update plays the engine loops, runs the base pass, stores the
 * angles and tests the ground. UpdatePosture banks by comparing the heading with those stored
 * angles, then steers the pitch by the kind of the first waypoint. DiveFlag links the phases:
 * UpdatePosture raises it during the pop-up, and PhysicsStep then allows the higher speed.
 * StartDying makes the effects, reports the loss and removes the object in one call.
 */
#include "Object/Concreate/aircraft/cub_bgm109.h"

#include <algorithm>
#include <cstring>

#include "Control/cub_scene_state.h"
#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/cub_geometry.h"
#include "kit/kit.h"

namespace {

constexpr CubBankRule kBank{4000, 4000, 500, 400, true};
constexpr CubTerrainBand kBand{8000, 12000, -200, -100, -10};
constexpr CubEngineLoop kLoops[2] = {
    {52, 0, 9000, 100000, 70},
    {53, 18000, 9000, 100000, 150},
};

}  // namespace

void CubBgm109_CL::BuildModel(std::uint8_t /*far_flag*/) {
  Mesh.Build(CubAircraftModels::kBgm109, *this);
}

void CubBgm109_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                          const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  // With a single hit point, the 100 of kSelfDamage is more than enough to end it on contact.
  SetHitPoints(1);
  DrawDistance = 336000;
  FadeBand = 6000;
  DetailDistance = 336000;
  EngagementRange = 0;
  SetStateFlags(2);
  SetSensorRanges(0, 0, 0);
  SetAimJoints(0, 0);
  AirFlag = 1;
  NoMapSensorArc = 1;
  std::strncpy(Name, "BGM-109", sizeof Name - 1);
  HudCategory = 2;
  PreviousBankTarget = 0;
  DiveFlag = 0;
  // Starts equal to the current angles, so the first bank calculation sees no turn.
  SavedAngles = Angles;
  // Paired with the decrement in StartDying; the two must stay in balance.
  ++system->Director.EnemyAliveCount;
  Mesh.Build(CubAircraftModels::kBgm109, *this);
  Mesh.AddFaces(CubAircraftModels::kBgm109, *this);
}

CubBoundingBox CubBgm109_CL::GetBoundingBox() {
  return CubBoundingBox::Upright(-600, -800, 1200, 1600, 480, 960);
}

void CubBgm109_CL::Update() {
  // While frozen or in the ending scene only the base pass runs: no engine sound, no ground
  // strike, no second model pass, and SavedAngles keeps its old value.
  if (Frozen == 1 || System->Director.GetState() == CubSceneState::Ending) {
    CubGameObject_CL::Update();
    return;
  }
  if (HitPoints != 0) {
    for (const CubEngineLoop& loop : kLoops) {
      CubSoundRequest r;
      r.sound = loop.sound;
      r.mode = 1;
      r.source = Pose;
      r.angles = Angles;
      GetVelocity(&r.velocity.x, &r.velocity.y, &r.velocity.z);
      r.coneOffset = loop.coneOffset;
      r.coneHalfAngle = loop.coneHalfAngle;
      r.audibleDistance = loop.audible;
      r.sender = ObjectId;
      r.volume = loop.volume;
      r.frequency = -1;
      System->SoundManager.PlaySeAt(r);
    }
  }
  CubGameObject_CL::Update();
  // Stored after the base pass, so a later UpdatePosture measures the heading change from this
  // point.
  SavedAngles = Angles;
  // Only a real ground strikes it: without one there is nothing to credit.
  if (CubGround_CL* ground = System->ObjectManager.GetGround();
      ground && !IsRemoved() && Pose.y >= ground->HeightAt(Pose.x, Pose.y, Pose.z))
    TakeDamage(kSelfDamage, ground);
  // A second pass of the model: the age runs two a frame.
  CubObj3d_CL::Update();
}

bool CubBgm109_CL::Collide(CubObjBase_CL* other) {
  // The other object is hit first, while the missile still exists; the missile then takes its own
  // damage with that object as the source.
  other->TakeDamage(kContactDamage, this);
  CubGameObject_CL::TakeDamage(kSelfDamage, other);
  return false;
}

void CubBgm109_CL::DrawSide(CubModelQuad* quad) {
  const std::int32_t word = quad->textureIndex;
  if (!(word & CubAircraftModels::kTwoSided)) {
    CubObj3d_CL::DrawQuad(quad);
    return;
  }
  // The word without its flag is the table index of the front picture, and the next entry is the
  // back. With n = 6, a quad seen from behind uses entry 7. Without a table the graph is -1.
  const std::int32_t n = word & ~CubAircraftModels::kTwoSided;
  CubPose p[3];
  for (int i = 0; i < 3; ++i) {
    p[i].screenX = quad->corners[i]->screenX;
    p[i].screenY = quad->corners[i]->screenY;
  }
  // The winding of the first three corners on screen tells which side faces the viewer, so the
  // screen positions must be current when this runs.
  const bool back = CubCommonCalc_CL::TestOrientationOnScreen(p[0], p[1], p[2]) == -1;
  DrawQuadWithGraph(quad, TextureTable ? TextureTable[back ? n + 1 : n] : -1);
}

void CubBgm109_CL::DrawQuad(CubModelQuad* quad) {
  // Under FLIR the side is drawn twice, first in green with the inverted blend at 255, then added
  // at 150. Otherwise it is drawn once in whatever blend mode is set.
  if (System->ObjectManager.IsFlirOn()) {
    SetDrawBright(0, 255, 0);
    SetDrawBlendMode(DX_BLENDMODE_INVSRC, 255);
    DrawSide(quad);
    SetDrawBlendMode(DX_BLENDMODE_ADD, 150);
  }
  DrawSide(quad);
}

void CubBgm109_CL::EnterWalk(CubAiSituation* sit, std::int32_t* countdown) {
  AircraftEnterWalkLong(sit, countdown);
}

void CubBgm109_CL::UpdateWalk(CubAiSituation* /*sit*/, std::int32_t* countdown) {
  // Gains 30 a call with no limit here; PhysicsStep holds the cap. From rest, 40 calls reach the
  // cruise cap of 1200.
  ForwardSpeed += 30;
  *countdown = 10;
}

void CubBgm109_CL::ChooseTactic(CubAiSituation* /*sit*/, std::uint8_t* mode,
                                std::int32_t* turn_limit) {
  *mode = 2;
  *turn_limit = 120;
}

void CubBgm109_CL::GetAimLimits(CubAiSituation* sit, std::int32_t* pitch_step,
                                std::int32_t* yaw_step, std::int32_t* up_limit,
                                std::int32_t* down_limit, std::int32_t* yaw_limit) {
  ZeroAimLimits(sit, pitch_step, yaw_step, up_limit, down_limit, yaw_limit);
}

void CubBgm109_CL::PhysicsStep(CubAiSituation* /*sit*/) {
  // Raising DiveFlag lifts the cap from 1200 to 2400; the speed itself still has to build up
  // through UpdateWalk.
  ForwardSpeed = std::min(ForwardSpeed, DiveFlag == 1 ? 2400 : 1200);
}

void CubBgm109_CL::ReviewTactic(CubAiSituation* sit) { AircraftRouteReviewTactic(sit); }

void CubBgm109_CL::UpdatePosture(CubAiSituation* /*sit*/) {
  if (HitPoints == 0) return;
  // The bank target is the heading change since SavedAngles times -100, so a difference of 30 asks
  // for -3000 before kBank is applied.
  BankStep(this, AngleDiff(SavedAngles.heading, Angles.heading) * -100, kBank, &PreviousBankTarget);
  // Waypoints of other kinds keep the missile in the terrain band. A kind 2 waypoint switches that
  // off, leaving the pitch to the pop-up and dive below. With no route neither runs.
  if (RouteList && RouteList->kind != 2) {
    TerrainBandStep(this, SavedAngles, 0, kBand);
  } else if (RouteList) {
    const CubPose w = At3(RouteList->x, RouteList->y, RouteList->z);
    const std::int32_t d = Distance3D(Pose, w);
    const CubAngles to = FacingAngles(Pose, w);
    const std::int32_t p = Angles.pitch;
    // Within range the pitch falls by 150 a call. From level, 27 calls bring it to 31950, and the
    // 28th finds it under 32000 and raises DiveFlag. The tests use the pitch read before the turn,
    // so that call still turns by 150. Speed is bled by 33 a call once the pitch is under 34000.
    if (DiveFlag == 0 && d < kPopUpRange) {
      if (p > 18000 && p < 32000) DiveFlag = 1;
      AddAngles(CubAngles{-150, 0, 0});
      if (p > 18000 && p < 34000) ForwardSpeed -= 33;
    } else if (DiveFlag == 1) {
      // Turns towards the target by at most 400 a call: a pitch error of 1000 takes 400, 400 and
      // 200.
      AddAngles(CubAngles{std::clamp(AngleDiff(p, to.pitch), -400, 400), 0, 0});
    }
  }
  std::int32_t p = CubCommonCalc_CL::NormalizeAngle(Angles.pitch);
  // Limits the tilt to 7000 on either side of level: 27500 becomes 29000 and 9000 becomes 7000.
  // The upper limit of 29000 lies below the 32000 that starts the dive, so the pop-up can still
  // reach it.
  if (p >= 18001 && p <= 28999) p = 29000;
  if (p >= 7001 && p <= 17999) p = 7000;
  Angles.pitch = p;
  ModelDirty = 1;
}

void CubBgm109_CL::StartDying(std::int32_t* /*dying_countdown*/, std::int32_t owner_id,
                              std::int32_t owner_type) {
  CubObjectFactory_CL& factory = System->ObjectFactory;
  if (auto* flash = dynamic_cast<CubCommonEffect_CL*>(factory.CreateObject(31015, Pose, Angles, 0))) {
    flash->ScaleStart = 30.0;
    flash->ScaleEnd = 7.0;
  }
  factory.CreateObject(32000, Pose, Angles, 0);
  const std::int32_t debris = 15 + GetRand(10);
  for (std::int32_t i = 0; i < debris; ++i) factory.CreateObject(31004, Pose, Angles, 0);
  for (int i = 0; i < 50; ++i) {
    CubAngles a;
    // Sparks spread up to 1500 either side of the missile's own direction, and fly at its speed
    // plus -750 to 50.
    a.pitch = Angles.pitch + GetRand(3000) - 1500;
    a.heading = Angles.heading + GetRand(3000) - 1500;
    auto* spark = dynamic_cast<CubCommonEffect_CL*>(factory.CreateObject(32014, Pose, a, 0));
    // The draws are part of the replay, taken whether or not a spark came.
    const std::int32_t life = 15 + GetRand(15);
    const std::int32_t speed = ForwardSpeed + GetRand(800) - 750;
    if (!spark) continue;
    spark->Life = life;
    spark->Speed = speed;
    spark->SpeedStep = -20;
    spark->Spin = 0;
    spark->ScaleStart = 0.8;
    spark->ScaleEnd = 0.5;
    spark->NightBoost = 1;
    spark->DrawDistance = 100000;
    spark->DetailDistance = 100000;
    spark->FadeBand = 6000;
  }
  factory.CreateObject(32000, Pose, Angles, 0);
  for (int i = 0; i < 5; ++i) {
    // Three separate statements fix the order of the draws; as call arguments they could be
    // evaluated in any order, which would change a replay.
    const std::int32_t dx = GetRand(700) - 350;
    const std::int32_t dy = GetRand(700) - 350;
    const std::int32_t dz = GetRand(700) - 350;
    factory.CreateObject(32001, At3(Pose.x + dx, Pose.y + dy, Pose.z + dz), Angles, 0);
  }
  AircraftSmokeClouds(this);
  const std::int32_t fragments = 8 + GetRand(8);
  for (std::int32_t i = 0; i < fragments; ++i) factory.CreateObject(33000, Pose, Angles, 0);
  PlayAircraftSound(this, 35, Angles, 36000, 180000, 400, ObjectId);
  // Mode 2 goes out for the same sounds and the same sender id that Update used with mode 1, so
  // the requests refer to the loops already playing.
  for (const CubEngineLoop& loop : kLoops) {
    CubSoundRequest r;
    r.sound = loop.sound;
    r.mode = 2;
    r.source = Pose;
    r.angles = Angles;
    r.coneHalfAngle = 36000;
    r.sender = ObjectId;
    r.volume = 255;
    r.frequency = -1;
    System->SoundManager.PlaySeAt(r);
  }
  System->Director.OnObjectDestroyed(this, owner_id, owner_type, 4);
  --System->Director.EnemyAliveCount;
  Remove();
}
