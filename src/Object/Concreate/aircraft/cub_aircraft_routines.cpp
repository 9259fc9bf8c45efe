/*
 * Gives the flying units their common per-frame steps and one-off bursts as free functions that
 * work on the aircraft passed in. Effects come from the object factory and sounds go out as
 * requests to the sound manager, both reached through the aircraft's System. Values that must last
 * between frames, such as the last bank target, the wing-tip ends and the dying countdown, stay
 * with the caller and come in by pointer. The number and order of the GetRand draws are part of a
 * replay, so edits must keep them. Angles are in hundredths of a degree, forward is -z and y grows
 * downward.
 */
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"

#include <algorithm>
#include <cstdlib>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/effects/cub_common_effect.h"
#include "Object/Concreate/effects/cub_expload_smoke_small.h"
#include "Object/Concreate/effects/cub_trace_line.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace {

}  // namespace

// The front cone reaches 140 degrees either side of the nose and the rear one 150 either side of
// the tail, so the two overlap from 30 to 140 degrees off the nose. The rear loop must stay last,
// because the engine sound functions overwrite the id at index 2.
const CubEngineLoop kJetEngineLoops[3] = {
    {90, 0, 36000, 270000, 255},
    {91, 0, 14000, 270000, 350},
    {kJetRearSound, 18000, 15000, 324000, 500},
};

namespace {

// The map's half width per tile, as the ground lays them out.
constexpr std::int32_t kTilesWithoutGround = 200;

CubObjBase_CL* Make(CubObjBase_CL* by, std::int32_t type, const CubPose& at,
                    const CubAngles& angles) {
  return by->System->ObjectFactory.CreateObject(type, at, angles, 0);
}

CubPose Offset(CubPose at, std::int32_t dx, std::int32_t dy, std::int32_t dz) {
  at.x += dx;
  at.y += dy;
  at.z += dz;
  return at;
}

// The falling wreck's trail of smoke; the size is an integer tenth on purpose
// (4 to 8), as the recorded flights have it.
void WreckSmoke(CubObjBase_CL* wreck) {
  const CubAngles a = wreck->Angles;
  // Age turns successive puffs differently: the heading steps by 36 degrees and repeats after ten
  // frames, the pitch steps by 24 and repeats after twenty.
  const CubAngles puff_angles{a.pitch + static_cast<std::int32_t>(wreck->Age % 20) * 2400,
                              a.heading + static_cast<std::int32_t>(wreck->Age % 10) * 3600,
                              a.roll};
  auto* puff = dynamic_cast<CubExploadSmokeSmall_CL*>(Make(wreck, 32002, wreck->Pose, puff_angles));
  // GetRand includes its upper bound, so the integer division gives 0 to 4, with 4 only for a draw
  // of exactly 40.
  const std::int32_t tenths = GetRand(40) / 10;  // drawn with or without a puff
  if (puff) {
    puff->Life = 52;
    puff->ScaleOffset = tenths + 4.0;
    puff->ScaleOffsetStep = 0.5;
    puff->Velocity[0] = 0;
    puff->Velocity[1] = 0;
    puff->Velocity[2] = 30;
  }
  // Four of the sixteen possible draws pass, so a blast with its sound comes on about one frame in
  // four.
  if (GetRand(15) <= 3) {
    Make(wreck, 31001, wreck->Pose, wreck->Angles);
    PlayAircraftSound(wreck, 34, wreck->Angles, 36000, 180000, 400, wreck->ObjectId);
  }
}

}  // namespace

void AircraftEnterWalkLong(CubAiSituation* /*sit*/, std::int32_t* countdown) { *countdown = 75; }

void AircraftEnterWalk(CubAiSituation* /*sit*/, std::int32_t* countdown) { *countdown = 15; }

void AircraftRouteReviewTactic(CubAiSituation* sit) {
  sit->tactic = CubGameObject_CL::kTacticRoute;
  sit->target = nullptr;
}

void ZeroAimLimits(CubAiSituation* /*sit*/, std::int32_t* pitch_step, std::int32_t* yaw_step,
                   std::int32_t* up_limit, std::int32_t* down_limit, std::int32_t* yaw_limit) {
  *pitch_step = *yaw_step = *up_limit = *down_limit = *yaw_limit = 0;
}

namespace {

// A request of one of the aircraft's engine loops, heard all round at full
// volume until the caller says otherwise.
CubSoundRequest LoopRequest(CubObjBase_CL* aircraft, std::int32_t sound, std::uint32_t mode) {
  CubSoundRequest r;
  r.sound = sound;
  r.mode = mode;
  r.source = aircraft->Pose;
  r.angles = aircraft->Angles;
  r.sender = aircraft->ObjectId;
  r.frequency = -1;
  r.coneHalfAngle = 36000;
  r.volume = 255;
  return r;
}

}  // namespace

void PlayEngineLoops(CubObjBase_CL* aircraft, const CubEngineLoop (&loops)[3], std::uint32_t mode) {
  // Only a game object is asked for its velocity; for anything else the request keeps its default.
  auto* unit = dynamic_cast<CubGameObject_CL*>(aircraft);
  for (const CubEngineLoop& loop : loops) {
    CubSoundRequest r = LoopRequest(aircraft, loop.sound, mode);
    // Stop requests skip the table's cone and volume and keep the all-round values from
    // LoopRequest.
    if (mode == 1) {
      if (unit) unit->GetVelocity(&r.velocity.x, &r.velocity.y, &r.velocity.z);
      r.coneOffset = loop.coneOffset;
      r.coneHalfAngle = loop.coneHalfAngle;
      r.audibleDistance = loop.audible;
      r.volume = loop.volume;
    }
    aircraft->System->SoundManager.PlaySeAt(r);
  }
}

void StopEngineLoopsAsListed(CubObjBase_CL* aircraft, const CubEngineLoop (&stops)[3]) {
  for (const CubEngineLoop& stop : stops) {
    CubSoundRequest r = LoopRequest(aircraft, stop.sound, 2);
    r.coneOffset = stop.coneOffset;
    r.coneHalfAngle = stop.coneHalfAngle;
    r.volume = stop.volume;
    aircraft->System->SoundManager.PlaySeAt(r);
  }
}

void AircraftEngineSounds(CubGameObject_CL* aircraft, std::int32_t rear_sound) {
  // A copy, so that another rear sound leaves the shared table unchanged.
  CubEngineLoop loops[3] = {kJetEngineLoops[0], kJetEngineLoops[1], kJetEngineLoops[2]};
  loops[2].sound = rear_sound;
  PlayEngineLoops(aircraft, loops, 1);
}

// Pass the same rear sound the jet was started with, because the stop requests name each loop by
// its sound id.
void AircraftStopEngineSounds(CubObjBase_CL* aircraft, std::int32_t rear_sound) {
  CubEngineLoop loops[3] = {kJetEngineLoops[0], kJetEngineLoops[1], kJetEngineLoops[2]};
  loops[2].sound = rear_sound;
  PlayEngineLoops(aircraft, loops, 2);
}

void PlaySoundFrom(CubObjBase_CL* sender, const CubPose& at, std::int32_t sound,
                   const CubAngles& angles, std::int32_t cone_half_angle, std::uint32_t audible,
                   std::uint32_t volume) {
  CubSoundRequest r;
  r.sound = sound;
  r.source = at;
  r.angles = angles;
  r.coneHalfAngle = cone_half_angle;
  r.audibleDistance = audible;
  r.sender = sender->ObjectId;
  r.volume = volume;
  r.frequency = -1;
  sender->System->SoundManager.PlaySeAt(r);
}

void PlayAircraftSound(CubObjBase_CL* at, std::int32_t sound, const CubAngles& angles,
                       std::int32_t cone_half_angle, std::uint32_t audible, std::uint32_t volume,
                       std::int32_t sender) {
  CubSoundRequest r;
  r.sound = sound;
  r.mode = 0;
  r.source = at->Pose;
  r.angles = angles;
  r.coneHalfAngle = cone_half_angle;
  r.audibleDistance = audible;
  r.sender = sender;
  r.volume = volume;
  r.frequency = -1;
  at->System->SoundManager.PlaySeAt(r);
}

void AircraftBigSmoke(CubObjBase_CL* aircraft, std::int32_t scatter) {
  for (int i = 0; i < 3; ++i) {
    // Each draw is a statement of its own, because C++ does not fix the order in which call
    // arguments are evaluated. A scatter of 150 draws 0 to 300 and so gives offsets from -150 to
    // 150.
    const std::int32_t dx = GetRand(2 * scatter) - scatter;
    const std::int32_t dy = GetRand(2 * scatter) - scatter;
    const std::int32_t dz = GetRand(2 * scatter) - scatter;
    Make(aircraft, 32001, Offset(aircraft->Pose, dx, dy, dz), aircraft->Angles);
  }
}

void AircraftSmokeClouds(CubObjBase_CL* aircraft) {
  const std::int32_t n = GetRand(3) + 6;
  for (std::int32_t i = 0; i < n; ++i) {
    const std::int32_t roll = GetRand(360) * 100;
    const std::int32_t dx = GetRand(2000) - 1000;
    const std::int32_t dy = GetRand(2000) - 1000;
    const std::int32_t dz = GetRand(2000) - 1000;
    auto* cloud = dynamic_cast<CubCommonEffect_CL*>(
        Make(aircraft, 38001, Offset(aircraft->Pose, dx, dy, dz), CubAngles{36000, 36000, roll}));
    // The draws are part of the replay, taken whether or not a cloud came.
    const std::int32_t speed = GetRand(50);
    const std::int32_t scale_start = GetRand(5) + 10;
    const std::int32_t scale_end = GetRand(20) + 40;
    const std::int32_t life = GetRand(6) + 25;
    if (!cloud) continue;
    cloud->Speed = speed;
    cloud->SpeedStep = 0;
    cloud->Spin = 0;
    cloud->ScaleStart = scale_start;
    cloud->ScaleEnd = scale_end;
    cloud->Life = life;
  }
}

// Throws 8 to 14 fragments and 20 to 40 pieces of debris. Unlike AircraftDowningBurst it reports
// no kill and leaves the dying countdown alone.
void AircraftCrashBurst(CubObjBase_CL* aircraft, const CubEngineLoop (&stopped)[3]) {
  const CubPose at = aircraft->Pose;
  const CubAngles angles = aircraft->Angles;
  // The mark is made with zero angles, so the attitude of the wreck does not carry over to it.
  if (CubObjBase_CL* mark = Make(aircraft, 31014, at, CubAngles{})) mark->SetScale(10.0);
  Make(aircraft, 33001, at, angles);
  Make(aircraft, 31015, at, angles);
  Make(aircraft, 32000, at, angles);
  AircraftBigSmoke(aircraft, 150);
  AircraftSmokeClouds(aircraft);
  const std::int32_t fragments = GetRand(6) + 8;
  for (std::int32_t i = 0; i < fragments; ++i) Make(aircraft, 33000, at, angles);
  const std::int32_t debris = GetRand(20) + 20;
  for (std::int32_t i = 0; i < debris; ++i) Make(aircraft, 31004, at, angles);
  PlayAircraftSound(aircraft, 35, angles, 36000, 180000, 400, aircraft->ObjectId);
  PlayEngineLoops(aircraft, stopped, 2);
}

void AircraftDowningBurst(CubGameObject_CL* aircraft, std::int32_t* dying_countdown,
                          std::int32_t owner_id, std::int32_t owner_type,
                          const CubEngineLoop (&stopped)[3]) {
  *dying_countdown = 100;
  const CubPose at = aircraft->Pose;
  const CubAngles angles = aircraft->Angles;
  if (auto* flash = dynamic_cast<CubCommonEffect_CL*>(Make(aircraft, 31015, at, angles))) {
    flash->ScaleStart = 10.0;
    flash->ScaleEnd = 5.0;
  }
  Make(aircraft, 32000, at, angles);
  const std::int32_t debris = GetRand(10) + 15;
  for (std::int32_t i = 0; i < debris; ++i) Make(aircraft, 31004, at, angles);
  Make(aircraft, 32000, at, angles);
  AircraftBigSmoke(aircraft, 250);
  AircraftSmokeClouds(aircraft);
  const std::int32_t fragments = GetRand(8) + 8;
  for (std::int32_t i = 0; i < fragments; ++i) Make(aircraft, 33000, at, angles);
  PlayAircraftSound(aircraft, 35, angles, 36000, 180000, 400, aircraft->ObjectId);
  PlayEngineLoops(aircraft, stopped, 2);
  aircraft->System->Director.OnObjectDestroyed(aircraft, owner_id, owner_type, 4);
}

// The countdown is rewritten on each call, so it cannot run out while this step keeps being
// called; the wreck's end has to be decided elsewhere.
void JetDyingStep(CubGameObject_CL* aircraft, std::int32_t* dying_countdown) {
  *dying_countdown = 100;
  const std::int32_t pitch = aircraft->Angles.pitch;
  // Pitch grows as the nose drops. From level it gains 30 a call and stops at 8910, just past 89
  // degrees down, after 297 calls; the roll completes a turn every 36000 / 2400 = 15 calls.
  aircraft->AddAngles(CubAngles{pitch < 8900 || pitch > 29000 ? 30 : 0, 0, 2400});
  WreckSmoke(aircraft);
}

void AircraftWreckDyingStep(CubGameObject_CL* aircraft, std::int32_t* dying_countdown) {
  const std::int32_t pitch = aircraft->Angles.pitch;
  aircraft->AddAngles(CubAngles{pitch < 8900 || pitch > 29000 ? 40 : 0, 0, 50});
  WreckSmoke(aircraft);
  // In the air a countdown of 2 or less is put back to 2, so it can reach zero only once OnGround
  // is set.
  if (aircraft->OnGround == 0 && *dying_countdown <= 2) *dying_countdown = 2;
}

void F2PhysicsStep(CubGameObject_CL* aircraft) {
  if (aircraft->ForwardSpeed > 0) aircraft->ForwardSpeed = std::max(aircraft->ForwardSpeed - 2, 0);
  // A climb decays by 80 a call and the sink rate is capped at 80: -200 becomes -120, -40, 40 and
  // then 80.
  aircraft->VerticalSpeed = std::min(aircraft->VerticalSpeed + 80, 80);
}

// The tips are offsets in the aircraft's own axes; each is rotated by its angles and added to its
// pose. The kept points must hold last frame's tips, so call ResetWingTipTrail on frames without a
// trail, or the next segment would stretch back to where the last trail ended.
void WingTipTrail(CubObjBase_CL* aircraft, const CubPose& plus_x_tip, const CubPose& minus_x_tip,
                  CubPose* kept_plus_x, CubPose* kept_minus_x, std::int32_t life) {
  const CubPose* tips[2] = {&plus_x_tip, &minus_x_tip};
  CubPose* kept[2] = {kept_plus_x, kept_minus_x};
  for (int k = 0; k < 2; ++k) {
    CubPose tip = *tips[k];
    CubAngles angles = aircraft->Angles;
    CubCommonCalc_CL::RotateVector(&tip, &angles);
    tip = Offset(aircraft->Pose, tip.x, tip.y, tip.z);
    if (auto* trail = dynamic_cast<CubTraceLine_CL*>(Make(aircraft, 31008, tip, aircraft->Angles))) {
      trail->SetEnds(*kept[k]);
      trail->SetLife(life);
    }
    // Stored even when no segment was created, so that the next one starts from this frame's tip.
    kept[k]->x = tip.x;
    kept[k]->y = tip.y;
    kept[k]->z = tip.z;
  }
}

void ResetWingTipTrail(CubObjBase_CL* aircraft, CubPose* kept_plus_x, CubPose* kept_minus_x) {
  *kept_plus_x = aircraft->Pose;
  *kept_minus_x = aircraft->Pose;
}

// Limits the target, steps the roll towards it and snaps small rolls to level. With a limit of
// 4000, a target of 5000 is replaced by the rule's `beyond` value and the result is true. The
// previous target may be null; the averaged old rule then counts it as 0.
bool BankStep(CubObjBase_CL* aircraft, std::int32_t target, const CubBankRule& rule,
              std::int32_t* previous_target) {
  bool beyond = false;
  if (target > rule.limit) {
    target = rule.beyond;
    beyond = true;
  } else if (target < -rule.limit) {
    target = -rule.beyond;
    beyond = true;
  }
  if (std::abs(target) <= rule.deadBand) target = 0;
  std::int32_t& roll = aircraft->Angles.roll;
  // Folds the roll to -18000..18000 so that the step takes the short way: 35900 counts as -100,
  // and a target of 3000 then adds 400 instead of subtracting.
  const std::int32_t folded = roll > 18000 ? roll - 36000 : roll;
  bool settle = target == 0;
  if (!rule.versioned || aircraft->System->LogicVersion >= 105) {
    roll += std::clamp(target - folded, -400, 400);
  } else if (rule.oldAveraged) {
    const std::int32_t mean = ((previous_target ? *previous_target : 0) + target) / 2;
    if (folded > mean) roll -= rule.oldStep;
    if (folded < mean) roll += rule.oldStep;
    // The averaged rule levels out on the mean, so a target that has just become 0 does not settle
    // until the previous one has faded too.
    settle = mean == 0;
  } else {
    roll += folded > target ? -rule.oldStep : rule.oldStep;
  }
  // Tests the roll from before the step. At 35800 the step of 200 gives 36000, which this line
  // turns into a plain 0.
  if (settle && std::abs(folded) <= 300) roll = 0;
  // Keeps the target after limiting and dead band, not the raw one passed in.
  if (previous_target) *previous_target = target;
  aircraft->ModelDirty = 1;
  return beyond;
}

// Compares the aircraft's present height with the ground at a point ahead, so that the nose starts
// to move before the slope is reached. Pitches below 18000 are nose down, those above are nose up.
void TerrainBandStep(CubObjBase_CL* aircraft, const CubAngles& look, std::int32_t offset,
                     const CubTerrainBand& band) {
  CubPose ahead;
  ahead.z = -20000;
  CubAngles turn = look;
  CubCommonCalc_CL::RotateVector(&ahead, &turn);
  const CubPose& p = aircraft->Pose;
  // With y growing downward, ground minus aircraft is the clearance, positive while above the
  // ground.
  const std::int32_t height =
      AircraftGroundHeight(aircraft->System, p.x + ahead.x, p.y + ahead.y, p.z + ahead.z) - p.y;
  const std::int32_t pitch = aircraft->Angles.pitch;
  std::int32_t change = 0;
  if (height < band.low + offset) {
    if (pitch < 18000) {
      change = band.climb;
    } else if (pitch >= 34500) {
      change = band.steepClimb;
    } else {
      return;  // already 15 degrees or more nose up
    }
  } else if (height < band.high + offset) {
    // Inside the band a nose that is already up is left as it is.
    if (pitch < 18000) change = band.hold;
  } else if (pitch > 18000 || pitch <= 500) {
    // Too high: the nose goes down by half a degree a call until it is more than 5 degrees down.
    change = 50;
  }
  aircraft->AddAngles(CubAngles{change, 0, 0});
}

std::int32_t AircraftGroundHeight(CubSystemManager_CL* system, std::int32_t x, std::int32_t y,
                                  std::int32_t z) {
  const CubGround_CL* ground = system ? system->ObjectManager.GetGround() : nullptr;
  return ground ? ground->HeightAt(x, y, z) : 0;
}

void AircraftMapTiles(CubSystemManager_CL* system, std::int32_t* width, std::int32_t* depth) {
  *width = *depth = kTilesWithoutGround;
  const CubGround_CL* ground = system ? system->ObjectManager.GetGround() : nullptr;
  if (!ground || ground->MapWidth == 0 || ground->MapHeight == 0) return;
  *width = static_cast<std::int32_t>(ground->MapWidth);
  *depth = static_cast<std::int32_t>(ground->MapHeight);
}

void PushAircraftWaypoint(CubObjBase_CL* aircraft, std::int32_t x, std::int32_t y, std::int32_t z) {
  CubWaypoint w;
  w.x = x;
  w.y = y;
  w.z = z;
  w.kind = 0;
  w.sequence = 99;
  w.radius = 10000;
  w.timeout = 0;
  aircraft->PushWaypoint(w);
}

// The qualified call bypasses virtual dispatch; a Draw override that calls this function would
// otherwise call itself without end.
void PlainModelDraw(CubObj3d_CL* object) { object->CubObj3d_CL::Draw(); }

void FlirDrawQuad(CubObj3d_CL* object, CubModelQuad* quad) {
  // Blend mode and brightness are DxLib drawing state that applies to later draws, so they are set
  // before the quad is drawn.
  if (object->System->ObjectManager.IsFlirOn()) {
    SetDrawBlendMode(DX_BLENDMODE_INVSRC, 255);
    SetDrawBright(0, 255, 0);
  }
  object->CubObj3d_CL::DrawQuad(quad);
}
