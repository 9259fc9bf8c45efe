/*
 * Steers a simple fighter by its heading alone and derives bank, speed and movement from that.
 * Each frame Update either turns it back towards the map's centre or lets Hunt choose a turn;
 * BankAndMove then compares the heading with PreviousAngles to see how hard it turned. Fighters
 * affect one another through Pursuers: a hunter adds to its target's count, and PostUpdate hands
 * the sum over for the next frame's decision.
 */
#include "Object/Concreate/aircraft/cub_f15c.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "Control/cub_system_manager.h"
#include "Object/Concreate/aircraft/cub_aircraft_routines.h"
#include "Object/Concreate/aircraft/cub_pass_jet.h"
#include "Object/cub_geometry.h"
#include "Object/cub_ground.h"
#include "kit/kit.h"

namespace {

constexpr std::int32_t kEngineSound = 53;
const CubPose kTipA = At3(-2100, 0, -60);
const CubPose kTipB = At3(2100, 0, -60);

CubObjBase_CL* Make(CubObjBase_CL* by, std::int32_t type, const CubPose& at, const CubAngles& angles) {
  return by->System->ObjectFactory.CreateObject(type, at, angles, 0);
}

}  // namespace

void CubF15c_CL::BuildModel(std::uint8_t /*far_flag*/) { Mesh.Build(CubAircraftModels::kF15c, *this); }

void CubF15c_CL::Init3d(CubSystemManager_CL* system, CubPose pose, CubAngles angles,
                        const int* texture_table) {
  CubObj3d_CL::Init3d(system, pose, angles, texture_table);
  std::strncpy(Name, "F15C", sizeof Name - 1);
  SetHitPoints(30);
  DrawDistance = 2800000;
  DetailDistance = 2800000;
  FadeBand = 6000;
  AirFlag = 1;
  NoMapSensorArc = 1;
  HiddenFromLink = 1;
  // Without this the first frame would measure its turn from heading 0 and bank for a turn never
  // flown.
  PreviousAngles = Angles;
  TipTrailA = TipTrailB = Pose;
  Mesh.Build(CubAircraftModels::kF15c, *this);
  Mesh.AddFaces(CubAircraftModels::kF15c, *this);
}

CubBoundingBox CubF15c_CL::GetBoundingBox() { return JetBoundingBox(); }

void CubF15c_CL::DrawQuad(CubModelQuad* quad) {
  if (System->ObjectManager.IsFlirOn()) {
    SetDrawBlendMode(DX_BLENDMODE_INVSRC, 255);
    SetDrawBright(0, 255, 0);
  }
  CubObj3d_CL::DrawQuad(quad);
}

bool CubF15c_CL::OutsideMap() {
  // Without a ground map the whole sky is the battle's.
  const CubGround_CL* ground = System->ObjectManager.GetGround();
  if (!ground) return false;
  // The map is centred on the origin, so these are half extents: a MapWidth of 100 gives 307050
  // either way. The product is taken in 64 bits.
  const std::int64_t w = std::int64_t{ground->MapWidth} * 3072 - 150;
  const std::int64_t h = std::int64_t{ground->MapHeight} * 3072 - 150;
  return std::llabs(Pose.x) > w || std::llabs(Pose.z) > h;
}

void CubF15c_CL::EngineSound(std::uint32_t mode) {
  CubSoundRequest r;
  r.sound = kEngineSound;
  r.mode = mode;
  r.source = Pose;
  r.angles = Angles;
  r.coneOffset = 18000;
  r.coneHalfAngle = 9000;
  r.sender = ObjectId;
  r.volume = 255;
  r.frequency = -1;
  if (mode == 1) {
    // Heard from between the camera and the fighter, so the far battle is audible.
    const CubPose& c = System->Camera.Position;
    // A fighter 300000 away along x is heard as if at 30000, inside the audible distance of 50000.
    // Height is drawn in further, to a thirtieth.
    r.source = At3(c.x + (Pose.x - c.x) / 10, c.y + (Pose.y - c.y) / 30, c.z + (Pose.z - c.z) / 10);
    r.audibleDistance = 50000;
  }
  System->SoundManager.PlaySeAt(r);
}

void CubF15c_CL::Hunt() {
  if (TargetId == 0) {
    CubObjBase_CL* found[32];
    FindTargets(3000, 300000, found, 0, 32);
    for (CubObjBase_CL* o : found) {
      if (!o) break;
      if (o->GetTypeId() == kTypeId && o->Side != Side) {
        TargetId = o->ObjectId;
        break;
      }
    }
  }
  bool held = false;
  std::int32_t b = 0;
  CubObjBase_CL* target = nullptr;
  if (TargetId != 0) {
    // The target is kept by id and looked up afresh each frame, so one that has gone gives null
    // and frees the slot for a new search.
    target = System->ObjectManager.FindById(TargetId);
    if (!target) {
      TargetId = 0;
    } else {
      const CubAngles to = FacingAngles(Pose, target->Pose);
      b = AngleDiff(Angles.heading, to.heading);
      // A target more than 120 degrees off the nose is dropped; the search resumes on the next
      // frame.
      if (std::abs(b) > 12000) {
        TargetId = 0;
      } else {
        held = true;
        ++target->ThreatCount;
        target->LastSpottedFrame = System->FrameCounter;
        if (auto* fighter = dynamic_cast<CubF15c_CL*>(target)) ++fighter->Pursuers;
      }
    }
  }
  // Being chased comes before attacking: the target stays marked, but the fighter neither turns
  // towards it nor fires. The frame that picks a manoeuvre makes no turn yet.
  if (PursuersLastFrame >= 1) {
    if (ManoeuvreCountdown == 0) {
      Manoeuvre = static_cast<std::uint8_t>(GetRand(3) + 1);
      ManoeuvreCountdown = GetRand(60) + 45;
    } else {
      --ManoeuvreCountdown;
      std::int32_t turn = 0;
      switch (Manoeuvre) {
        case 1: turn = 200; break;
        case 2: turn = -200; break;
        default:
          // A weave with a period of 90 frames: at countdown 60 the sine of 240 degrees gives a
          // turn of -216.
          turn = static_cast<std::int32_t>(
              250.0 * std::sin(4.0 * ManoeuvreCountdown * 3.14159265358979323846 / 180.0));
          break;
      }
      AddAngles(CubAngles{0, turn, 0});
    }
  } else if (held) {
    if (std::abs(b) < 300 && MissileCooldown == 0 && GetRand(50) == 0) {
      CubObjBase_CL* missile = Make(this, 40012, At3(Pose.x, Pose.y + 500, Pose.z), Angles);
      if (auto* m = dynamic_cast<CubGameObject_CL*>(missile)) m->TargetId = target->ObjectId;
      MissileCooldown = 120;
    }
    // The clamp turns by exactly b when little is left, so the nose does not swing past the
    // target.
    AddAngles(CubAngles{0, std::clamp(b, -150, 150), 0});
    ManoeuvreCountdown = 0;
  } else if (Speed > 2500) {
    // Without a target it circles in bursts. A turn of 100 costs 20 of speed a frame, so 3500
    // falls to 2500 in 50 frames; the countdown of 75 then has it fly straight and regain speed
    // before it turns again.
    if (ManoeuvreCountdown == 0) {
      AddAngles(CubAngles{0, -100, 0});
    } else {
      --ManoeuvreCountdown;
    }
  } else {
    ManoeuvreCountdown = 75;
  }
  EngineSound(1);
}

void CubF15c_CL::BankAndMove() {
  const std::int32_t t = AngleDiff(PreviousAngles.heading, Angles.heading);
  // A heading change of 30 asks for a bank of 3000 and gains speed; one of 150 asks for 15000, is
  // cut to 4000 and loses speed. The limit lies at 40 a frame.
  std::int32_t bank = -100 * t;
  bool hard = false;
  if (bank > 4000 || bank < -4000) {
    Speed -= 20;
    bank = bank > 0 ? 4000 : -4000;
    hard = true;
  } else {
    Speed += 30;
    // Keeps the trail start with the aircraft, so the next hard turn does not draw a streak from
    // where the last one ended.
    TipTrailA = TipTrailB = Pose;
  }
  if (std::abs(bank) <= 500) bank = 0;
  if (hard) WingTipTrail(this, kTipA, kTipB, &TipTrailA, &TipTrailB, 7);

  CubAngles a = Angles;
  const std::int32_t r = a.roll > 18000 ? a.roll - 36000 : a.roll;
  // With 100 left to roll, the first branch adds just that; the second adds its fixed 200 and
  // overshoots.
  if (System->LogicVersion >= 105) {
    a.roll += std::clamp(bank - r, -400, 400);
  } else {
    a.roll += r > bank ? -200 : 200;
  }
  if (bank == 0 && std::abs(r) <= 300) a.roll = 0;
  SetAngles(a);
  Speed = std::clamp(Speed, 2000, 3500);
  CubPose move = At3(0, 0, -Speed);
  CubAngles turn = Angles;
  CubCommonCalc_CL::RotateVector(&move, &turn);
  MoveBy(move);
}

void CubF15c_CL::Update() {
  if (!IsRemoved()) {
    if (MissileCooldown > 0) --MissileCooldown;
    if (OutsideMap()) {
      const CubAngles to = FacingAngles(Pose, CubPose{});
      AddAngles(CubAngles{0, std::clamp(AngleDiff(Angles.heading, to.heading), -100, 100), 0});
      EngineSound(2);
      Manoeuvre = 0;
      ManoeuvreCountdown = 0;
    } else {
      Hunt();
    }
    BankAndMove();
  }
  CubObj3d_CL::Update();
  // Saved last; taken before BankAndMove it would make every turn look like zero.
  PreviousAngles = Angles;
}

void CubF15c_CL::PostUpdate() {
  PursuersLastFrame = Pursuers;
  Pursuers = 0;
}

void CubF15c_CL::OnDestroyed(CubObjBase_CL* /*attacker*/) {
  Make(this, 31015, Pose, Angles);
  Make(this, 32000, Pose, Angles);
  AircraftBigSmoke(this, 150);
  const std::int32_t fires = GetRand(5) + 2;
  for (std::int32_t i = 0; i < fires; ++i) Make(this, 33000, Pose, Angles);
  // The loop is stopped while the fighter still exists; there is no falling stage, and it is
  // removed at once.
  EngineSound(2);
  Remove();
}
